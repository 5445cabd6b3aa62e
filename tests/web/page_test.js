// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The real page in headless Chromium, driven as a person would: real keys and
// clicks, controls found by role and name as a screen reader finds them.
//   node page_test.js BUILD_DIR SCREENSHOT_DIR AXE_JS ANSWERS_JSON
// Serves BUILD_DIR/site over http, opens BUILD_DIR/ruxamo.html from file://.
// ANSWERS_JSON: {cases, expected}, typable cases and what the desktop program
// shows for each (scripts/check-web.sh writes it).
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { check_answers } = require('./answers.js');
const { Browser, Page } = require('./cdp.js');
const { menu_key_rows } = require('./menu_keys.js');
const { results16, unreadable_comma, read_out, field_ids, field_names, tab_order, places, scale, load_scale, run_tests, values, focused,
    box, fill, expect_box, close_box, views, check_view, print_figures } = require('./scenario.js');
const { serve } = require('./serve.js');

const [build, shots, axe_path, answers_path] = process.argv.slice(2).map((p) => path.resolve(p));
fs.mkdirSync(shots, { recursive: true });
const axe_source = fs.readFileSync(axe_path, 'utf8');
const answers = JSON.parse(fs.readFileSync(answers_path, 'utf8'));

const tests = [];
const test = (name, fn) => tests.push({ name, fn });

let browser, site, origin;

// ---- helpers on a page

// view: the screen and media to emulate (see views), a desktop's by default.
async function open(url = origin + '/', isolated = true, view = { width: 760, height: 420 }) {
    const page = await browser.new_page(isolated);
    await page.emulate(view);
    if (view.media) await page.send('Emulation.setEmulatedMedia', { features: Object.entries(view.media).map(([name, value]) => ({ name, value })) });
    if (view.standard) await page.send('Page.setFontSizes', { fontSizes: { standard: view.standard } });
    page.exceptions = [];
    page.requests = [];
    page.console = [];
    browser.on((method, params, session) => {
        if (session !== page.sessionId) return;
        if (method === 'Runtime.exceptionThrown') page.exceptions.push(params.exceptionDetails);
        if (method === 'Network.requestWillBeSent') page.requests.push(params.request.url);
        if (method === 'Log.entryAdded' && params.entry.level !== 'info' && params.entry.level !== 'verbose')
            page.console.push(params.entry.text);
        if (method === 'Runtime.consoleAPICalled' && params.type === 'error') page.console.push(JSON.stringify(params.args));
    });
    await page.goto(url);
    await page.ready();
    return page;
}

async function ax_nodes(page) {
    const { nodes } = await page.send('Accessibility.getFullAXTree');
    return nodes.filter((n) => !n.ignored).map((n) => ({
        role: n.role && n.role.value, name: n.name && n.name.value,
        description: n.description && n.description.value,
        props: Object.fromEntries((n.properties || []).map((p) => [p.name, p.value.value])),
    }));
}

// Every rule of axe-core but one: the four "<-Rà0" buttons carry the desktop's
// names ("Remettre à zéro : Hors-taxe", ...), which do not contain their
// visible text. That rule is replaced by the check that they are the only
// controls whose name differs from what they show.
async function audit(page, what) {
    await page.evaluate(axe_source + '\n;0');
    const mismatched = await page.evaluate(`[...document.querySelectorAll('button[aria-label], input[aria-label]')]
        .filter((e) => e.textContent && !e.getAttribute('aria-label').includes(e.textContent)).map((e) => e.id)`);
    assert.deepEqual(mismatched.filter((id) => !/^cmd_(hta|tva|mtv|ttc)$/.test(id)), [], 'names without their visible text');
    const result = await page.evaluate(`axe.run(document, { resultTypes: ['violations'],
            rules: { 'label-content-name-mismatch': { enabled: false } } }).then((r) =>
        r.violations.map((v) => v.id + ': ' + v.help + ' ' + v.nodes.map((n) => n.target.join(' ')).join(', ')))`);
    assert.deepEqual(result, [], 'axe-core violations with ' + what);
}

// ---- the tests

test('the window: title, the fourteen controls at their places scaled by text height / 13, the menu', async () => {
    const page = await open();
    assert.equal(await page.evaluate('document.title'), 'Programme RUXAMO');
    for (const standard of [0, 24, 120]) {
        if (standard) {
            // The largest text's window is some 3,700 px wide: a screen where it fits.
            if (standard === 120) await page.emulate({ width: 4000, height: 1300 });
            await page.send('Page.setFontSizes', { fontSizes: { standard } });
            await page.until(`document.querySelector('.window').dataset.textHeight != ${height}`);
        }
        var height = Number(await page.evaluate("document.querySelector('.window').dataset.textHeight"));
        assert.ok(height >= 10 && height <= 120, 'text height ' + height);
        assert.equal(await page.evaluate("document.querySelector('.window').dataset.arrangement"), 'desktop');
        const measured = await page.evaluate(`(() => { const c = document.querySelector('.client').getBoundingClientRect();
            return Object.fromEntries([...document.querySelectorAll('.client > label, .client > input, .client > button')].map((e) => {
                const r = e.getBoundingClientRect();
                return [e.id, [r.left - c.left, r.top - c.top, r.width, r.height]]; })); })()`);
        assert.deepEqual(Object.keys(measured).sort(), Object.keys(places).sort());
        for (const [name, place] of Object.entries(places)) {
            const want = place.map((v) => scale(v, height));
            const got = measured[name];
            if (name.startsWith('lbl_')) {
                assert.deepEqual([got[0], got[1], got[3]], [want[0], want[1], want[3]], name);
                assert.ok(got[2] >= want[2], name + ' at least as wide as its place');
            } else {
                assert.deepEqual(got, want, name + ' at text height ' + height);
            }
        }
        await page.screenshot(path.join(shots, `ruxamo-web-window-${height}.png`));
        if (!standard) var first = height;
        if (standard === 24) var second = height;
    }
    // The last is beyond the heights placed at build time: the module places it.
    assert.ok(first < second && second < height && height > 72, `text heights ${first}, ${second}, ${height}`);
    const texts = await page.evaluate(`[...document.querySelectorAll('.client > label, .client > button'),
        ...document.querySelectorAll('.menubar button')].map((e) => e.innerHTML)`);
    assert.deepEqual(texts.slice(0, 10), ['<u>H</u>ors-taxe', '<u>T</u>VA (%)', '<u>M</u>ontant TVA', 'Montant TT<u>C</u>',
        'C<u>a</u>lculer', '&lt;-Rà0', '&lt;-Rà0', '&lt;-Rà0', '&lt;-Rà0', '<u>F</u>in']);
    assert.deepEqual(texts.slice(10), ['<u>F</u>ichier', '<u>Q</u>uitter', '<u>O</u>utils', 'Calculatrice de Windows',
        '<u>?</u>', '<u>U</u>tilisation', "Page de l'auteur", 'Page du programme', 'Message à l\'auteur', '<u>A</u> propos']);
    assert.deepEqual(await values(page), ['', '', '', '']);
    await page.close();
});

test('accessible names and roles: fields by their labels, reset buttons, the menubar pattern', async () => {
    const page = await open();
    const nodes = await ax_nodes(page);
    const named = (role) => nodes.filter((n) => n.role === role).map((n) => n.name);
    assert.deepEqual(named('textbox'), field_names);
    assert.deepEqual(named('button'), ['Calculer', ...field_names.map((f) => 'Remettre à zéro : ' + f), 'Fin']);
    assert.deepEqual(nodes.filter((n) => n.name && n.name.startsWith('Remettre')).map((n) => n.description),
        field_names.map((f) => 'Vide le champ ' + f));
    assert.deepEqual(named('menubar'), ['Menu principal']);
    assert.deepEqual(named('MenuItem').length ? named('MenuItem') : named('menuitem'), ['Fichier', 'Outils', '?']);
    const keys = nodes.filter((n) => n.props.keyshortcuts).map((n) => [n.name, n.props.keyshortcuts]);
    assert.deepEqual(keys, [['Fichier', 'Alt+F'], ['Outils', 'Alt+O'], ['?', 'Alt+?'], ['Hors-taxe', 'Alt+H'],
        ['TVA (%)', 'Alt+T'], ['Montant TVA', 'Alt+M'], ['Montant TTC', 'Alt+C'], ['Calculer', 'Alt+A']]);
    assert.equal(nodes.filter((n) => n.props.live === 'polite').length, 1, 'one live region');
    await audit(page, 'the window');
    await page.close();
});

test('typing, Tab order, Alt letters; 100 and 19.6 give the four 16-character texts and their read-out', async () => {
    const page = await open();
    assert.equal(await focused(page), 'txt_hta');
    const order = [];
    for (let i = 0; i < tab_order.length; ++i) {
        order.push(await focused(page));
        await page.press('Tab');
    }
    assert.deepEqual(order, tab_order);
    await page.press('Tab', 8);
    assert.equal(await focused(page), 'cmd_end', 'Shift+Tab goes back');
    for (const [letter, id] of [['h', 'txt_hta'], ['t', 'txt_tva'], ['m', 'txt_mtv'], ['c', 'txt_ttc']]) {
        await page.press(letter, 1);
        assert.equal(await focused(page), id, 'Alt+' + letter);
    }
    await page.press('h', 1);
    await page.type('100');
    await page.press('Tab');
    await page.type('19.6');
    // Enter and Esc in the window trigger nothing.
    await page.press('Enter');
    await page.press('Escape');
    assert.deepEqual(await values(page), ['100', '19.6', '', '']);
    assert.equal(await box(page), null);
    // A right click leaves the field to the browser's own context menu.
    await page.evaluate(`window.addEventListener('contextmenu', (e) => (window.menu_left = !e.defaultPrevented && e.target.id))`);
    const field = await page.evaluate(`(() => { const r = document.getElementById('txt_hta').getBoundingClientRect();
        return [r.left + 5, r.top + 5]; })()`);
    for (const type of ['mousePressed', 'mouseReleased'])
        await page.send('Input.dispatchMouseEvent', { type, x: field[0], y: field[1], button: 'right', clickCount: 1 });
    assert.equal(await page.until('window.menu_left'), 'txt_hta');
    await page.press('t', 1);
    await page.press('a', 1);
    assert.deepEqual(await values(page), results16);
    assert.equal(await focused(page), 'txt_tva', 'Alt+A leaves the focus where it was');
    assert.equal(await page.until("document.getElementById('announce').textContent"), read_out);
    await page.screenshot(path.join(shots, 'ruxamo-web-results.png'));
    // Calculer right after a calculation: four values given.
    await page.click('#cmd_cal');
    await expect_box(page, 'Information', 'Renseigner DEUX valeurs seulement...');
    await close_box(page, 'Escape');
    assert.equal(await focused(page), 'cmd_cal', 'the focus is back on the opener');
    assert.deepEqual(await values(page), results16);
    assert.deepEqual(page.exceptions, []);
    await page.close();
});

test('refusals, the fault box and an unreadable field: a modal box, the fields keep their texts', async () => {
    const page = await open();
    const cases = [
        [['100', '', '', ''], 'Information', 'Renseigner DEUX valeurs...'],
        [['', '', '', ''], 'Information', 'Renseigner DEUX valeurs...'],
        [['100', '19.6', '', '119.6'], 'Information', 'Renseigner DEUX valeurs seulement...'],
        [['', '', '20', '20'], 'Information', 'Le montant TTC doit être supérieur au montant de la TVA...'],
        [['', '-100', '', '50'], 'ruxamo', 'Division flottante par zéro.'],
        [['1e5000', '20', '', ''], 'ruxamo', 'Débordement flottant.'],
        [['19,6', '100', '', ''], 'Information',
            unreadable_comma],
    ];
    for (const [texts, title, text] of cases) {
        await fill(page, texts);
        await page.press('a', 1);
        const b = await expect_box(page, title, text);
        assert.equal(b.role, 'alertdialog');
        if (text.startsWith('Division')) await page.screenshot(path.join(shots, 'ruxamo-web-fault.png'));
        // While the box is open the window takes no input.
        await page.press('h', 1);
        assert.ok(await box(page), 'Alt+H does not reach the window under the box');
        await close_box(page, title === 'ruxamo' ? 'Enter' : 'Escape');
        assert.equal(await focused(page), 'txt_ttc', 'the focus is back in the field');
        assert.deepEqual(await values(page), texts, 'the fields keep their texts');
    }
    // A box's name and text as a screen reader gets them.
    await page.press('a', 1);
    await page.until(`document.querySelector('dialog[open]') !== null`);
    const dialog = (await ax_nodes(page)).find((n) => n.role === 'alertdialog');
    assert.equal(dialog.name, 'Information');
    assert.ok(dialog.description.startsWith('Valeur illisible'), dialog.description);
    await audit(page, 'an information box open');
    await close_box(page);
    await page.close();
});

test('the four reset buttons: each empties its field only and says so, the focus stays', async () => {
    const page = await open();
    const full = ['1', '2', '3', '4'];
    for (let f = 0; f < 4; ++f) {
        await fill(page, full);
        const button = ['cmd_hta', 'cmd_tva', 'cmd_mtv', 'cmd_ttc'][f];
        await page.click('#' + button);
        const want = full.slice();
        want[f] = '';
        assert.deepEqual(await values(page), want);
        assert.equal(await focused(page), button);
        assert.equal(await page.until("document.getElementById('announce').textContent"), field_names[f] + ' vidé');
        // Again on the empty field: nothing else changes, and it is said again.
        await page.press(' ');
        assert.deepEqual(await values(page), want);
        assert.equal(await page.until(`document.getElementById('announce').textContent === ${JSON.stringify(field_names[f] + ' vidé')}
            && document.getElementById('announce').textContent`), field_names[f] + ' vidé');
    }
    await page.close();
});

test('the menu: keyboard pattern, usage and About boxes, the two pages in new tabs, the mail link, the calculator', async () => {
    await browser.send('Target.setDiscoverTargets', { discover: true });
    const page = await open();
    await page.press('t', 1);
    // Alt+F opens "Fichier" on "Quitter"; arrows go round the menu bar; Esc closes, then leaves it.
    await page.press('f', 1);
    assert.equal(await focused(page), 'mnu_quit');
    assert.equal(await page.evaluate("document.getElementById('pdn_file').getAttribute('aria-expanded')"), 'true');
    await page.press('ArrowRight');
    assert.equal(await focused(page), 'mnu_calc');
    await page.press('ArrowRight');
    assert.equal(await focused(page), 'mnu_quick');
    await page.press('ArrowDown');
    await page.press('ArrowDown');
    assert.equal(await focused(page), 'mnu_tva');
    await page.screenshot(path.join(shots, 'ruxamo-web-menu.png'));
    await audit(page, 'a menu open');
    await page.press('Escape');
    assert.equal(await focused(page), 'pdn_hlp');
    assert.equal(await page.evaluate("document.getElementById('pdn_hlp_menu').hidden"), true);
    await page.press('Escape');
    assert.equal(await focused(page), 'txt_tva', 'Esc leaves the menu bar for the control that had the focus');

    // Usage: three paragraphs, the last after an empty line.
    await page.press('?', 1);
    await page.press('u');
    await expect_box(page, 'Information', "Entrer deux valeurs, et deux seulement, pour calculer les autres.\n" +
        "Chaque bouton '<-Rà0' remet à zéro la valeur en face d'icelui.\n\nCopier - coller possible par clic droit");
    await page.screenshot(path.join(shots, 'ruxamo-web-usage.png'));
    await close_box(page);
    assert.equal(await focused(page), 'txt_tva');
    await page.press('?', 1);
    await page.press('End');
    await page.press('Enter');
    await expect_box(page, 'Information', "Programme RUXAMO\nVersion 2.20\nPar l'auteur de RUXAMO, pour tous ceux qui comptent la TVA.");
    await close_box(page);

    // The pages: a new tab that cannot reach this one.
    for (const [item, url] of [['mnu_hpg', 'https://auteur-ruxamo.example/'], ['mnu_tva', 'https://auteur-ruxamo.example/ruxamo']]) {
        const opened = page.wait_for('Page.windowOpen');
        const created = browser.wait_for((m, p) => m === 'Target.targetCreated' && p.targetInfo.type === 'page' &&
            p.targetInfo.openerId === page.targetId, 10000, 'a new tab');
        await page.press('?', 1);
        for (const letter of item === 'mnu_hpg' ? 'p' : 'pp') await page.press(letter);
        await page.press('Enter');
        const { params } = await opened;
        assert.equal(params.url, url);
        assert.ok(params.windowFeatures.includes('noopener'), 'opened with noopener');
        const tab = (await created).params.targetInfo;
        assert.equal(tab.canAccessOpener, false);
        await browser.send('Target.closeTarget', { targetId: tab.targetId });
        assert.equal(await focused(page), 'txt_tva');
    }

    // The mail link goes to the browser's mail handler; the page stays.
    const mail = page.wait_for('Page.frameRequestedNavigation');
    await page.press('?', 1);
    await page.press('m');
    await page.press('Enter');
    const { params: nav } = await mail;
    assert.equal(decodeURIComponent(nav.url), 'mailto:auteur@auteur-ruxamo.example?Subject=A propos de RUXAMO');
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await page.evaluate('window.ruxamo_ready === true && !window.ruxamo_over'), true, 'the window is still there');

    // "Calculatrice de Windows": no shell here, nothing happens.
    let events = 0;
    const off = browser.on((m, p, s) => {
        if (m === 'Page.windowOpen' || m === 'Page.frameRequestedNavigation' || (m === 'Target.targetCreated' && p.targetInfo.type === 'page')) ++events;
    });
    await page.press('o', 1);
    assert.equal(await focused(page), 'mnu_calc');
    await page.press('Enter');
    await new Promise((r) => setTimeout(r, 300));
    off();
    assert.equal(events, 0);
    assert.equal(await box(page), null);
    assert.equal(await focused(page), 'txt_tva');
    assert.deepEqual(page.exceptions, []);
    await page.close();
    await browser.send('Target.setDiscoverTargets', { discover: false });
});

test('the menubar\'s keyboard, row by row, by real keys', async () => {
    const page = await open();
    await menu_key_rows(page);
    assert.deepEqual(page.exceptions, []);
    await page.close();
});

test('the ways out: "Fin" and "Quitter" show the farewell, then the program is over and can start again', async () => {
    const page = await open();
    for (const way of ['Fin', 'Quitter']) {
        if (way === 'Fin') await page.click('#cmd_end');
        else {
            await page.press('f', 1);
            await page.press('Enter');
        }
        await expect_box(page, 'Information', "Merci d'utiliser le programme RUXAMO.\nA bientôt.");
        await page.screenshot(path.join(shots, 'ruxamo-web-farewell.png'));
        await close_box(page);
        assert.equal(await page.evaluate("document.querySelector('.window') === null && document.querySelector('.over').textContent"),
            'Le programme RUXAMO est terminé.');
        assert.equal(await page.evaluate('document.activeElement.textContent'), 'Relancer le programme');
        await page.screenshot(path.join(shots, 'ruxamo-web-over.png'));
        await audit(page, 'the program over');
        const loaded = page.wait_for('Page.loadEventFired');
        await page.press('Enter');
        await loaded;
        await page.ready();
        assert.deepEqual(await values(page), ['', '', '', '']);
    }
    await page.close();
});

test('a window of the installed app closes itself after the farewell', async () => {
    // An app window (display-mode standalone), as the installed app opens.
    const app = Browser.launch(['--app=' + origin + '/']);
    try {
        let targetId;
        for (let tries = 0; !targetId; ++tries) {
            if (tries > 200) throw new Error('no app window');
            await new Promise((r) => setTimeout(r, 50));
            const page = (await app.send('Target.getTargets')).targetInfos.find((t) => t.type === 'page' && t.url.startsWith(origin));
            if (page) targetId = page.targetId;
        }
        await app.send('Target.setDiscoverTargets', { discover: true });
        const { sessionId } = await app.send('Target.attachToTarget', { targetId, flatten: true });
        const page = new Page(app, targetId, sessionId);
        await page.ready();
        assert.equal(await page.evaluate("matchMedia('(display-mode: standalone)').matches"), true);
        const closed = app.wait_for((m, p) => m === 'Target.targetDestroyed' && p.targetId === targetId, 10000, 'the window to close');
        await page.click('#cmd_end');
        await expect_box(page, 'Information', "Merci d'utiliser le programme RUXAMO.\nA bientôt.");
        // The window may be gone before the key is released, and then the
        // browser may never answer for its session: the closing is what counts.
        await Promise.race([page.press('Enter').catch(() => {}), closed]);
        await closed;
    } finally {
        await app.close();
    }
});

test('offline after the first load, private: same origin only, no cookie, no storage but the cache', async () => {
    const page = await open();
    await page.until('navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller || true)');
    await page.until('caches.keys().then((k) => k.length === 1 && k[0].startsWith("ruxamo-"))');
    const csp = await page.evaluate("document.querySelector('meta[http-equiv=Content-Security-Policy]').content");
    assert.match(csp, /script-src 'self' 'sha256-[^']+' 'wasm-unsafe-eval';/);
    assert.doesNotMatch(csp, /unsafe-inline|'unsafe-eval'/);
    await page.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const loaded = page.wait_for('Page.loadEventFired');
    await page.send('Page.reload', { ignoreCache: false });
    await loaded;
    await page.ready();
    assert.ok(await page.evaluate('!!navigator.serviceWorker.controller'), 'served by the service worker');
    await fill(page, ['100', '19.6', '', '']);
    await page.press('a', 1);
    assert.deepEqual(await values(page), results16);
    await page.screenshot(path.join(shots, 'ruxamo-web-offline.png'));
    await page.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    const foreign = page.requests.filter((u) => new URL(u).origin !== origin && !u.startsWith('data:'));
    assert.deepEqual(foreign, [], 'requests to other origins');
    const sw_requests = site.requests.filter((u) => !/^\/(|index\.html|app\.js|ruxamo\.js|ruxamo\.wasm|style\.css|ruxamo\.webmanifest|ruxamo\.svg|ruxamo-192\.png|ruxamo-512\.png|sw\.js)(\?.*)?$/.test(u));
    assert.deepEqual(sw_requests, [], 'only the site\'s own files were asked for');
    const { cookies } = await page.send('Network.getCookies');
    assert.deepEqual(cookies, []);
    assert.deepEqual(await page.evaluate(`(async () => [document.cookie, localStorage.length, sessionStorage.length,
        (await indexedDB.databases()).length])()`), ['', 0, 0, 0]);
    const { usage, usageBreakdown } = await page.send('Storage.getUsageAndQuota', { origin });
    const used = usageBreakdown.filter((u) => u.usage > 0).map((u) => u.storageType);
    assert.ok(used.every((t) => t === 'cache_storage' || t === 'service_workers'), 'storage used: ' + used + ' ' + usage);
    assert.deepEqual(page.console, [], 'console errors, CSP reports among them');
    await page.close();
});

test('installable as an app: the manifest and no installability error', async () => {
    // Not in a context of its own: nothing installs from an incognito one.
    const page = await open(origin + '/', false);
    await page.until('navigator.serviceWorker.ready.then(() => true)');
    const manifest = await page.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.name, 'Programme RUXAMO');
    assert.equal(parsed.display, 'standalone');
    const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await page.close();
});

test('the single file from file://: the same window and answers, nothing fetched', async () => {
    const file = 'file://' + path.join(build, 'ruxamo.html');
    const page = await open(file);
    assert.equal(await page.evaluate('document.title'), 'Programme RUXAMO');
    await fill(page, ['100', '19.6', '', '']);
    await page.click('#cmd_cal');
    assert.deepEqual(await values(page), results16);
    assert.equal(await page.until("document.getElementById('announce').textContent"), read_out);
    await fill(page, ['', '-100', '', '50']);
    await page.press('a', 1);
    await expect_box(page, 'ruxamo', 'Division flottante par zéro.');
    await close_box(page);
    assert.deepEqual(page.requests.filter((u) => u !== file && !u.startsWith('data:')), []);
    assert.deepEqual(page.console, [], 'console errors, CSP reports among them');
    const csp = await page.evaluate("document.querySelector('meta[http-equiv=Content-Security-Policy]').content");
    assert.match(csp, /script-src 'sha256-[^']+' 'wasm-unsafe-eval';/);
    await page.screenshot(path.join(shots, 'ruxamo-web-file.png'));
    await audit(page, 'the single file');
    await page.close();
});

test(`the same answers as the desktop program: ${answers.cases.length} cases typed with real keys, read from the fields, the read-out or the box`, async () => {
    const page = await open();
    await check_answers(page, answers.cases, answers.expected);
    assert.deepEqual(page.exceptions, []);
    await page.close();
});

// ---- other screens: phones, tablets, large text, forced colours, dark

test('other screens: every control on screen with no sideways scrolling, same Tab order, legible, touchable, visible', async () => {
    const figures = [];
    for (const v of views) {
        const page = await open(origin + '/', true, v);
        const f = await check_view(page, v, shots);
        if (f) figures.push(f);
        await page.close();
    }
    print_figures(figures);
});

// ---- runner

run_tests(tests, async () => {
    await load_scale(build);
    site = await serve(path.join(build, 'site'));
    origin = site.origin;
    browser = Browser.launch();
}, async () => {
    await browser.close();
    site.server.close();
});
