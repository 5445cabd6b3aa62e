// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Debian's WebKitGTK, its MiniBrowser driven by WebKitWebDriver over plain W3C
// WebDriver (HTTP on loopback), no package: a driver process per device pixel
// ratio, a browser of its own for each page. Needs an X display (DISPLAY).
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');
const { poll } = require('./cdp.js');

const driver_binary = process.env.RUXAMO_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
// In the library's own folder, under the machine's multiarch name.
const minibrowser = process.env.RUXAMO_MINIBROWSER ||
    fs.readdirSync('/usr/lib').map((d) => `/usr/lib/${d}/webkit2gtk-4.1/MiniBrowser`).find((f) => fs.existsSync(f));

const free_port = () => new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
        const { port } = server.address();
        server.close(() => resolve(port));
    });
});

class Driver {
    // scale: GTK's window scale, the page's devicePixelRatio.
    static async start(scale = 1) {
        const port = await free_port();
        const env = { ...process.env, GDK_SCALE: String(scale), NO_AT_BRIDGE: '1' };
        const proc = spawn(driver_binary, ['--port=' + port, '--replace-on-new-session'], { stdio: ['ignore', 'pipe', 'pipe'], env, detached: true });
        const driver = new Driver(proc, `http://127.0.0.1:${port}`);
        for (let tries = 0; ; ++tries) {
            const ready = await driver.call('GET', '/status').then((s) => s.ready, () => false);
            if (ready) return driver;
            if (tries > 200 || proc.exitCode !== null) throw new Error('WebKitWebDriver did not start\n' + driver.log);
            await new Promise((r) => setTimeout(r, 25));
        }
    }

    constructor(proc, base) {
        this.proc = proc;
        this.base = base;
        this.log = '';
        for (const stream of [proc.stdout, proc.stderr]) stream.on('data', (d) => (this.log = (this.log + d).slice(-20000)));
        this.exited = new Promise((resolve) => proc.on('exit', resolve));
    }

    async call(method, where, body) {
        const response = await fetch(this.base + where, {
            method, headers: { 'Content-Type': 'application/json; charset=utf-8' }, body: body && JSON.stringify(body),
        });
        const { value } = await response.json();
        if (!response.ok) throw new Error(`${method} ${where}: ${value.error}: ${value.message}`);
        return value;
    }

    // A page in a new MiniBrowser; options.args are the browser's own.
    async new_page({ args = [] } = {}) {
        const { sessionId } = await this.call('POST', '/session', {
            capabilities: { alwaysMatch: { browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: minibrowser, args: ['--automation', ...args] } } },
        });
        return new Page(this, sessionId);
    }

    async close() {
        if (this.proc.exitCode === null) this.proc.kill('SIGTERM');
        await Promise.race([this.exited, new Promise((r) => setTimeout(r, 3000))]);
        try {
            process.kill(-this.proc.pid, 'SIGKILL');
        } catch (e) {
            // Nothing of it left.
        }
    }
}

// WebDriver's key values for the keys the scenarios press.
const keys = {
    Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', Backspace: '\uE003', Delete: '\uE017',
    ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
    Home: '\uE011', End: '\uE010', F10: '\uE03A',
    Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Meta: '\uE03D',
};
const key_value = (key) => {
    if (keys[key]) return keys[key];
    if ([...key].length !== 1) throw new Error('no such key: ' + key);
    return key;
};
const stroke = (value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }];

class Page {
    constructor(driver, id) {
        this.driver = driver;
        this.session = '/session/' + id;
        this.errors = [];
    }

    call(method, where, body) { return this.driver.call(method, this.session + where, body); }

    // The expression's value; a promise is awaited, as WebDriver's scripts are.
    evaluate(expression) { return this.call('POST', '/execute/sync', { script: `return (${expression});`, args: [] }); }

    until(expression, timeout = 10000) { return poll(this, expression, timeout); }

    // Loads url and waits for the window; uncaught errors from then on are kept in errors.
    async goto(url) {
        await this.call('POST', '/url', { url });
        await this.ready();
    }

    async ready() {
        await this.until('window.ruxamo_ready === true', 20000);
        await this.evaluate(`window.ruxamo_errors || (window.ruxamo_errors = [],
            addEventListener('error', (e) => window.ruxamo_errors.push(String(e.message))),
            addEventListener('unhandledrejection', (e) => window.ruxamo_errors.push(String(e.reason))), 0)`);
    }

    async page_errors() { return (await this.evaluate('window.ruxamo_errors')) || []; }

    keys(actions) { return this.call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] }); }

    // A real key press; modifiers: 1 Alt, 2 Ctrl, 4 Meta, 8 Shift, as in cdp.js.
    // With a modifier WebKitGTK's driver presses the character's key alone
    // ("/" for "?"): Shift is held too where a keyboard needs it, as a person does.
    press(key, modifiers = 0) {
        if (modifiers && /^[A-Z~!@#$%^&*()_+{}|:"<>?]$/.test(key)) modifiers |= 8;
        const held = [[1, 'Alt'], [2, 'Control'], [4, 'Meta'], [8, 'Shift']].filter(([bit]) => modifiers & bit).map(([, k]) => keys[k]);
        return this.keys([...held.map((value) => ({ type: 'keyDown', value })), ...stroke(key_value(key)),
            ...held.reverse().map((value) => ({ type: 'keyUp', value }))]);
    }

    type(text) { return this.keys([...text].flatMap((ch) => stroke(ch))); }

    async centre(selector) {
        return this.evaluate(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
            e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
            const r = e.getBoundingClientRect(); return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; })()`);
    }

    async click(selector) {
        const [x, y] = await this.centre(selector);
        await this.call('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
            { type: 'pointerMove', x, y, origin: 'viewport' }, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }] });
    }

    // WebKitGTK's driver takes touch actions and does nothing with them.
    tap() { throw new Error('no touch screen in WebKitGTK'); }

    insert_text(text) { return this.type(text); }

    // An element's role and accessible name, as the browser's accessibility tree gives them.
    async accessible(selector) {
        const found = await this.call('POST', '/element', { using: 'css selector', value: selector });
        const element = Object.values(found)[0];
        return { role: await this.call('GET', `/element/${element}/computedrole`), name: await this.call('GET', `/element/${element}/computedlabel`) };
    }

    // The window made to give the page this viewport (the browser's own bar
    // above it). The window manager answers in its own time, and may place it
    // more than once: asked again until the page has that size.
    async resize(width, height) {
        const fits = `innerWidth === ${width} && innerHeight === ${height}`;
        for (let tries = 0; tries < 5 && !(await this.evaluate(fits)); ++tries) {
            const [inner_width, inner_height, outer_width, outer_height] = await this.evaluate('[innerWidth, innerHeight, outerWidth, outerHeight]');
            await this.call('POST', '/window/rect', { width: width + outer_width - inner_width, height: height + outer_height - inner_height });
            await poll(this, fits, 2000).catch(() => {});
        }
        return this.evaluate('[innerWidth, innerHeight]');
    }

    // After two frames: WebKit's snapshot is of what was last painted.
    async screenshot(file) {
        await this.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
        fs.writeFileSync(file, Buffer.from(await this.call('GET', '/screenshot'), 'base64'));
    }

    close() { return this.call('DELETE', '').catch(() => {}); }
}

// A user's setting of WebKit's, given to MiniBrowser as its configuration file.
function settings_file(dir, settings) {
    const file = path.join(dir, `minibrowser-${Object.entries(settings).flat().join('-')}.ini`);
    fs.writeFileSync(file, '[websettings]\n' + Object.entries(settings).map(([k, v]) => `${k}=${v}\n`).join(''));
    return file;
}

module.exports = { Driver, Page, settings_file };
