// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Debian's Chromium, headless, driven through the DevTools protocol over a
// pipe (file descriptors 3 and 4): no package, no port, a fresh profile.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const chromium = process.env.RUXAMO_CHROMIUM || '/usr/bin/chromium';

// Polls `page`'s evaluate(expression) until it is truthy, every 25 ms for up to
// `timeout` ms; returns its value. Any driver's page with evaluate will do.
async function poll(page, expression, timeout = 10000) {
    const end = Date.now() + timeout;
    for (;;) {
        const value = await page.evaluate(expression).catch(() => undefined);
        if (value) return value;
        if (Date.now() > end) throw new Error('timed out: ' + expression);
        await new Promise((r) => setTimeout(r, 25));
    }
}

class Browser {
    static launch(extra = []) {
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ruxamo-chromium-'));
        const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--no-default-browser-check',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            '--disable-extensions', '--disable-features=Translate,MediaRouter,OptimizationHints',
            '--hide-scrollbars', '--mute-audio', '--remote-debugging-pipe',
            '--user-data-dir=' + profile, ...extra];
        // As root Chromium will not start without this; never otherwise.
        if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
        // A process group of its own, so that its helpers end with it.
        const proc = spawn(chromium, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
        return new Browser(proc, profile);
    }

    constructor(proc, profile) {
        this.proc = proc;
        this.profile = profile;
        this.next_id = 1;
        this.pending = new Map();
        this.listeners = [];
        this.stderr = '';
        proc.stderr.on('data', (d) => (this.stderr = (this.stderr + d).slice(-20000)));
        let buffer = '';
        proc.stdio[4].on('data', (chunk) => {
            buffer += chunk.toString('utf8');
            let end;
            while ((end = buffer.indexOf('\0')) >= 0) {
                const message = JSON.parse(buffer.slice(0, end));
                buffer = buffer.slice(end + 1);
                this.dispatch(message);
            }
        });
        this.exited = new Promise((resolve) => proc.on('exit', resolve));
        proc.on('exit', () => {
            for (const { reject, method } of this.pending.values())
                reject(new Error(`Chromium exited during ${method}\n${this.stderr}`));
            this.pending.clear();
        });
    }

    dispatch(message) {
        if (message.id !== undefined) {
            const waiting = this.pending.get(message.id);
            this.pending.delete(message.id);
            if (!waiting) return;
            if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
            else waiting.resolve(message.result);
            return;
        }
        for (const listener of [...this.listeners]) listener(message.method, message.params, message.sessionId);
    }

    send(method, params = {}, sessionId = undefined) {
        const id = this.next_id++;
        const message = { id, method, params };
        if (sessionId) message.sessionId = sessionId;
        return new Promise((resolve, reject) => {
            this.pending.set(id, { resolve, reject, method });
            this.proc.stdio[3].write(JSON.stringify(message) + '\0');
        });
    }

    on(listener) {
        this.listeners.push(listener);
        return () => (this.listeners = this.listeners.filter((l) => l !== listener));
    }

    // Resolves with the first event that the predicate accepts.
    wait_for(predicate, timeout = 10000, what = 'an event') {
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                off();
                reject(new Error('timed out waiting for ' + what));
            }, timeout);
            const off = this.on((method, params, session) => {
                if (!predicate(method, params, session)) return;
                clearTimeout(timer);
                off();
                resolve({ method, params, session });
            });
        });
    }

    // A new tab in a context of its own (no shared cache, cookies or workers).
    async new_page(isolated = true) {
        const context = isolated ? (await this.send('Target.createBrowserContext')).browserContextId : undefined;
        const { targetId } = await this.send('Target.createTarget', { url: 'about:blank', browserContextId: context });
        const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
        const page = new Page(this, targetId, sessionId, context);
        await page.send('Page.enable');
        await page.send('Runtime.enable');
        await page.send('Network.enable');
        await page.send('Log.enable');
        return page;
    }

    async close() {
        try {
            await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 3000))]);
        } catch (e) {
            // Already gone.
        }
        if (this.proc.exitCode === null) this.proc.kill('SIGKILL');
        await this.exited;
        try {
            process.kill(-this.proc.pid, 'SIGKILL');
        } catch (e) {
            // No helper left.
        }
        // Its helper processes may still be writing the profile for a moment.
        fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    }
}

const keys = {
    Tab: { code: 'Tab', vk: 9 },
    Enter: { code: 'Enter', vk: 13, text: '\r' },
    Escape: { code: 'Escape', vk: 27 },
    ArrowDown: { code: 'ArrowDown', vk: 40 },
    ArrowUp: { code: 'ArrowUp', vk: 38 },
    ArrowLeft: { code: 'ArrowLeft', vk: 37 },
    ArrowRight: { code: 'ArrowRight', vk: 39 },
    Home: { code: 'Home', vk: 36 },
    End: { code: 'End', vk: 35 },
    F10: { code: 'F10', vk: 121 },
    Delete: { code: 'Delete', vk: 46 },
    Backspace: { code: 'Backspace', vk: 8 },
    ' ': { code: 'Space', vk: 32, text: ' ' },
};

class Page {
    constructor(browser, targetId, sessionId, context) {
        Object.assign(this, { browser, targetId, sessionId, context });
    }

    send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

    wait_for(method, predicate = () => true, timeout = 10000) {
        return this.browser.wait_for((m, p, s) => s === this.sessionId && m === method && predicate(p), timeout, method);
    }

    async evaluate(expression) {
        const result = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true, userGesture: true });
        if (result.exceptionDetails)
            throw new Error('in page: ' + (result.exceptionDetails.exception?.description || result.exceptionDetails.text));
        return result.result.value;
    }

    until(expression, timeout = 10000) { return poll(this, expression, timeout); }

    async goto(url) {
        const loaded = this.wait_for('Page.loadEventFired', () => true, 20000);
        const { errorText } = await this.send('Page.navigate', { url });
        if (errorText) throw new Error(`navigate ${url}: ${errorText}`);
        await loaded;
    }

    async ready() { return this.until('window.ruxamo_ready === true'); }

    // A real key press; modifiers: 1 Alt, 2 Ctrl, 4 Meta, 8 Shift.
    async press(key, modifiers = 0) {
        if (!keys[key] && [...key].length !== 1) throw new Error('no such key: ' + key);
        const k = keys[key] || { code: /^[a-z]$/i.test(key) ? 'Key' + key.toUpperCase() : '', vk: key.toUpperCase().charCodeAt(0), text: key };
        const text = modifiers & 7 ? undefined : k.text;
        await this.send('Input.dispatchKeyEvent', {
            type: text ? 'keyDown' : 'rawKeyDown', modifiers, key, code: k.code,
            windowsVirtualKeyCode: k.vk, text, unmodifiedText: text,
        });
        await this.send('Input.dispatchKeyEvent', { type: 'keyUp', modifiers, key, code: k.code, windowsVirtualKeyCode: k.vk });
    }

    async type(text) {
        for (const ch of text) {
            await this.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch, unmodifiedText: ch });
            await this.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
        }
    }

    async click_at(x, y, button = 'left') {
        for (const type of ['mousePressed', 'mouseReleased'])
            await this.send('Input.dispatchMouseEvent', { type, x, y, button, clickCount: 1 });
    }

    // Clicks the middle of the element the selector finds, as a mouse does.
    async click(selector) {
        const box = await this.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
        await this.click_at(box[0], box[1]);
    }

    // A screen of this size and density; mobile and touch as a phone's.
    async emulate({ width, height, scale = 1, mobile = false, touch = false }) {
        await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile });
        await this.send('Emulation.setTouchEmulationEnabled', { enabled: touch, maxTouchPoints: touch ? 5 : 1 });
    }

    // A finger's tap on the middle of the element the selector finds, once
    // scrolled into view as a person would.
    async tap(selector) {
        const [x, y] = await this.evaluate(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
            e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
            const r = e.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
        await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
        await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }

    // Text as an on-screen keyboard gives it: no key events, just the text.
    insert_text(text) { return this.send('Input.insertText', { text }); }

    async screenshot(file) {
        const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
        fs.writeFileSync(file, Buffer.from(data, 'base64'));
    }

    async close() {
        await this.browser.send('Target.closeTarget', { targetId: this.targetId }).catch(() => {});
        if (this.context) await this.browser.send('Target.disposeBrowserContext', { browserContextId: this.context }).catch(() => {});
    }
}

module.exports = { Browser, Page, poll };
