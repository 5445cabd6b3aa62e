// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The real page in Debian's WebKitGTK, Safari's engine, on an X display:
// its MiniBrowser driven through plain W3C WebDriver (webdriver.js), the
// same scenarios as in Firefox, real keys and clicks, names and roles from
// WebKit's accessibility tree. Dark and the user's text size are the
// browser's own settings, the device pixel ratio GTK's window scale.
//   node webkit_test.js BUILD_DIR SCREENSHOT_DIR ANSWERS_JSON
// ANSWERS_JSON: {cases, expected}, as for page_test.js.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { results16, read_out, field_ids, field_names, load_scale, run_tests, values, fill, expect_box, close_box, views,
    check_view, check_places, shared_tests, print_figures } = require('./scenario.js');
const { serve } = require('./serve.js');
const { Driver, settings_file } = require('./webdriver.js');

const [build, shots, answers_path] = process.argv.slice(2).map((p) => path.resolve(p));
fs.mkdirSync(shots, { recursive: true });
const answers = JSON.parse(fs.readFileSync(answers_path, 'utf8'));
const shot = (name) => path.join(shots, `ruxamo-webkit-${name}.png`);
const settings_dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ruxamo-webkit-'));

let site, origin;
const drivers = new Map();

const desktop = { width: 760, height: 420 };

// A page in a MiniBrowser of its own, its viewport the view's size.
async function open(url = origin + '/', v = desktop) {
    const scale = v.scale || 1;
    if (!drivers.has(scale)) drivers.set(scale, await Driver.start(scale));
    const args = [];
    if (v.media && v.media['prefers-color-scheme'] === 'dark') args.push('--dark-mode');
    if (v.standard) args.push('--config=' + settings_file(settings_dir, { 'default-font-size': v.standard }));
    const page = await drivers.get(scale).new_page({ args });
    try {
        const [width, height] = await page.resize(v.width, v.height);
        assert.deepEqual([width, height], [v.width, v.height], 'the viewport');
        await page.goto(url);
        // The page lays itself out again once it sees the new width.
        await page.until(`document.querySelector('.window') && document.documentElement.clientWidth <= ${v.width}`);
        if (v.standard)
            assert.equal(await page.evaluate(`(() => { const e = document.createElement('span'); e.style.fontSize = 'medium';
                document.body.append(e); const size = parseFloat(getComputedStyle(e).fontSize); e.remove(); return size; })()`),
                v.standard, 'the user\'s text size');
    } catch (e) {
        await page.close();
        throw e;
    }
    return page;
}

const tests = [];
const test = (name, fn) => tests.push({ name, fn });

test('the window: title, the fourteen controls at their places scaled by WebKit\'s text height / 13, the menu; again with larger text', async () => {
    const heights = [];
    for (const v of [desktop, { width: 1600, height: 900, standard: 32 }]) {
        const page = await open(origin + '/', v);
        heights.push(await check_places(page, shot));
        await page.close();
    }
    assert.ok(heights[1] > heights[0] * 1.5, 'text heights ' + heights);
});

test('names and roles in WebKit\'s accessibility tree: fields by their labels, the buttons, the menubar, the box; the fields\' keyboard', async () => {
    const page = await open();
    const named = async (selectors) => Promise.all(selectors.map(async (s) => {
        const { role, name } = await page.accessible(s);
        return role + ' ' + name;
    }));
    assert.deepEqual(await named(field_ids.map((id) => '#' + id)), field_names.map((f) => 'textbox ' + f));
    assert.deepEqual(await named(['#cmd_cal', '#cmd_hta', '#cmd_tva', '#cmd_mtv', '#cmd_ttc', '#cmd_end']),
        ['button Calculer', ...field_names.map((f) => 'button Remettre à zéro : ' + f), 'button Fin']);
    assert.deepEqual(await named(['.menubar', '#pdn_file', '#pdn_tools', '#pdn_hlp']),
        ['menubar Menu principal', 'menuitem Fichier', 'menuitem Outils', 'menuitem ?']);
    assert.deepEqual(await page.evaluate("document.getElementById('announce').getAttribute('aria-live')"), 'polite');
    // What Safari's on-screen keyboard is told: no correction, capitals, spelling or completion.
    assert.deepEqual(await page.evaluate(`[...document.querySelectorAll('.client > input')].map((e) =>
        [e.getAttribute('autocorrect'), e.getAttribute('autocapitalize'), e.spellcheck, e.autocomplete])`),
        Array(4).fill(['off', 'off', false, 'off']));
    await page.press('?', 1);
    assert.deepEqual(await named(['#mnu_quick', '#mnu_abt']), ['menuitem Utilisation', 'menuitem A propos']);
    await page.press('Escape');
    await page.press('Escape');
    await page.press('a', 1);
    await expect_box(page, 'Information', 'Renseigner DEUX valeurs...');
    assert.deepEqual(await named(['dialog[open]', 'dialog[open] button']), ['alertdialog Information', 'button OK']);
    await close_box(page);
    await page.close();
});

shared_tests(test, open, shot, 'file://' + path.join(build, 'ruxamo.html'), answers);

test('offline after the first load: the service worker serves the page once the server is gone', async () => {
    // A server of its own, stopped halfway.
    const own = await serve(path.join(build, 'site'));
    const page = await open(own.origin + '/');
    try {
        await page.until('navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller || true)');
        await page.until('caches.keys().then((k) => k.length === 1 && k[0].startsWith("ruxamo-"))');
        // The home screen's icon, which Safari takes in PNG.
        assert.deepEqual(await page.evaluate(`fetch(document.querySelector('link[rel=apple-touch-icon]').href)
            .then((r) => [r.ok, r.headers.get('Content-Type')])`), [true, 'image/png']);
        own.server.close();
        own.server.closeAllConnections();
        const asked = own.requests.length;
        await page.call('POST', '/refresh', {});
        await page.ready();
        assert.ok(await page.evaluate('!!navigator.serviceWorker.controller'), 'served by the service worker');
        assert.equal(own.requests.length, asked, 'nothing reached the server');
        await fill(page, ['100', '19.6', '', '']);
        await page.press('a', 1);
        assert.deepEqual(await values(page), results16);
        assert.equal(await page.until("document.getElementById('announce').textContent"), read_out);
        await page.screenshot(shot('offline'));
        assert.deepEqual(await page.page_errors(), []);
    } finally {
        await page.close();
        own.server.close();
    }
});

// The screens WebKitGTK can take: MiniBrowser's window is never narrower
// than 447 CSS px (its own bar), so the phones' widths are Chromium's and
// Firefox's; here one column at that width and with large text, and dark.
// No forced colours (WebKit has none) and no touch.
const webkit_views = [
    { name: 'narrow-447', width: 447, height: 740, scale: 2 },
    { name: 'text-200', width: 760, height: 420, standard: 32 },
    ...views.filter((v) => v.name === 'dark'),
    { name: 'dark-narrow', width: 447, height: 740, scale: 2, media: { 'prefers-color-scheme': 'dark' } },
];

test('other screens: every control on screen with no sideways scrolling, same Tab order, legible, visible', async () => {
    const figures = [];
    for (const v of webkit_views) {
        const page = await open(origin + '/', v);
        try {
            assert.equal(await page.evaluate('devicePixelRatio'), v.scale || 1, v.name + ': device pixel ratio');
            if (v.media) assert.equal(await page.evaluate(`matchMedia('(prefers-color-scheme: ${v.media['prefers-color-scheme']})').matches`), true, v.name);
            const f = await check_view(page, v, shots, 'ruxamo-webkit');
            if (f) figures.push(f);
        } finally {
            await page.close();
        }
    }
    print_figures(figures);
});

run_tests(tests, async () => {
    await load_scale(build);
    site = await serve(path.join(build, 'site'));
    origin = site.origin;
}, async () => {
    for (const d of drivers.values()) await d.close();
    site.server.close();
    fs.rmSync(settings_dir, { recursive: true, force: true });
});
