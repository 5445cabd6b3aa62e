// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The real page in Debian's headless Firefox ESR, driven through WebDriver
// BiDi by puppeteer-core (from the npm registry): the same scenarios as in
// Chromium where Firefox can do them, real keys, taps and clicks. Touch, the
// user's text size, dark and forced colours are Firefox's own preferences,
// each set in a browser of its own.
//   node firefox_test.js BUILD_DIR SCREENSHOT_DIR PUPPETEER_CORE_DIR ANSWERS_JSON
// ANSWERS_JSON: {cases, expected}, as for page_test.js.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { check_answers } = require('./answers.js');
const { poll } = require('./cdp.js');
const { menu_key_rows } = require('./menu_keys.js');
const { results16, unreadable_comma, read_out, field_ids, field_names, tab_order, places, scale, load_scale, run_tests, values, focused,
    box, fill, expect_box, close_box, views, check_view } = require('./scenario.js');
const { serve } = require('./serve.js');

const [build, shots, puppeteer_dir, answers_path] = process.argv.slice(2).map((p) => path.resolve(p));
const puppeteer = require(puppeteer_dir);
const firefox = process.env.RUXAMO_FIREFOX || '/usr/bin/firefox-esr';
fs.mkdirSync(shots, { recursive: true });
const answers = JSON.parse(fs.readFileSync(answers_path, 'utf8'));

// A puppeteer page with the small driver interface the scenarios use.
class FirefoxPage {
    constructor(page) {
        this.page = page;
        this.errors = [];
        page.on('pageerror', (e) => this.errors.push(String(e)));
    }

    evaluate(expression) { return this.page.evaluate(expression); }

    until(expression, timeout = 10000) { return poll(this, expression, timeout); }

    // modifiers: 1 Alt, 2 Ctrl, 4 Meta, 8 Shift, as in cdp.js.
    async press(key, modifiers = 0) {
        const held = [[1, 'Alt'], [2, 'Control'], [4, 'Meta'], [8, 'Shift']].filter(([bit]) => modifiers & bit).map(([, k]) => k);
        for (const k of held) await this.page.keyboard.down(k);
        await this.page.keyboard.press(key);
        for (const k of held.reverse()) await this.page.keyboard.up(k);
    }

    type(text) { return this.page.keyboard.type(text); }

    async centre(selector) {
        return this.evaluate(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
            e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
            const r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
    }

    async click(selector) {
        const [x, y] = await this.centre(selector);
        await this.page.mouse.click(x, y);
    }

    async tap(selector) {
        const [x, y] = await this.centre(selector);
        await this.page.touchscreen.tap(x, y);
    }

    // An on-screen keyboard's text: Firefox's driver gives it as keys.
    insert_text(text) { return this.page.keyboard.type(text); }

    screenshot(file) { return this.page.screenshot({ path: file }); }

    close() { return this.page.close(); }
}

// Firefox's preferences for what Chromium emulates.
const prefs_of = (v) => Object.assign({},
    v.touch && { 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1, 'dom.w3c_touch_events.enabled': 1 },
    v.standard && { 'font.size.variable.x-western': v.standard },
    // Forced colours with a contrast theme's selection colours (black on
    // cyan), as a user of forced colours has them: Firefox's own default pair,
    // white on #3399ff, is 2.9:1 whatever a page does.
    v.media && v.media['forced-colors'] && { 'browser.display.document_color_use': 2, 'ui.highlight': '#1aebff', 'ui.highlighttext': '#000000' },
    v.media && v.media['prefers-color-scheme'] === 'dark' && { 'layout.css.prefers-color-scheme.content-override': 0 });

let browser, site, origin;

async function launch(prefs = {}) {
    return puppeteer.launch({
        browser: 'firefox', executablePath: firefox, headless: true, protocol: 'webDriverBiDi',
        extraPrefsFirefox: prefs,
    });
}

async function open(url = origin + '/', v = { width: 760, height: 420 }, into = browser) {
    const context = await into.createBrowserContext();
    const page = new FirefoxPage(await context.newPage());
    await page.page.setViewport({ width: v.width, height: v.height, deviceScaleFactor: v.scale || 1 });
    await page.page.goto(url);
    await page.until('window.ruxamo_ready === true');
    page.close = () => context.close();
    return page;
}

const tests = [];
const test = (name, fn) => tests.push({ name, fn });

test('the window: title, the fourteen controls at their places scaled by Firefox\'s text height / 13, the menu', async () => {
    const page = await open();
    assert.equal(await page.evaluate('document.title'), 'Programme RUXAMO');
    const height = Number(await page.evaluate("document.querySelector('.window').dataset.textHeight"));
    assert.ok(height >= 10 && height <= 30, 'text height ' + height);
    assert.equal(await page.evaluate("document.querySelector('.window').dataset.arrangement"), 'desktop');
    const measured = await page.evaluate(`(() => { const c = document.querySelector('.client').getBoundingClientRect();
        return Object.fromEntries([...document.querySelectorAll('.client > label, .client > input, .client > button')].map((e) => {
            const r = e.getBoundingClientRect();
            return [e.id, [r.left - c.left, r.top - c.top, r.width, r.height].map(Math.round)]; })); })()`);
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
    await page.screenshot(path.join(shots, `ruxamo-firefox-window-${height}.png`));
    const texts = await page.evaluate(`[...document.querySelectorAll('.client > label, .client > button, .menubar > li > button')]
        .map((e) => e.innerHTML)`);
    assert.deepEqual(texts, ['<u>F</u>ichier', '<u>O</u>utils', '<u>?</u>', '<u>H</u>ors-taxe', '<u>T</u>VA (%)', '<u>M</u>ontant TVA',
        'Montant TT<u>C</u>', 'C<u>a</u>lculer', '&lt;-Rà0', '&lt;-Rà0', '&lt;-Rà0', '&lt;-Rà0', '<u>F</u>in']);
    await page.close();
});

test('typing, Tab order, Alt letters; 100 and 19.6 give the four 16-character texts and their read-out', async () => {
    const page = await open();
    assert.equal(await focused(page), 'txt_hta');
    const order = [await focused(page)];
    for (let i = 1; i < tab_order.length; ++i) {
        await page.press('Tab');
        order.push(await focused(page));
    }
    assert.deepEqual(order, tab_order);
    await page.press('Tab', 8);
    assert.equal(await focused(page), 'cmd_ttc', 'Shift+Tab goes back');
    for (const [letter, id] of [['h', 'txt_hta'], ['t', 'txt_tva'], ['m', 'txt_mtv'], ['c', 'txt_ttc']]) {
        await page.press(letter, 1);
        assert.equal(await focused(page), id, 'Alt+' + letter);
    }
    await page.press('h', 1);
    await page.type('100');
    await page.press('Tab');
    await page.type('19.6');
    await page.press('Enter');
    await page.press('Escape');
    assert.deepEqual(await values(page), ['100', '19.6', '', '']);
    assert.equal(await box(page), null);
    await page.press('a', 1);
    await page.until(`document.getElementById('txt_ttc').value !== ''`);
    assert.deepEqual(await values(page), results16);
    assert.equal(await focused(page), 'txt_tva', 'Alt+A leaves the focus where it was');
    assert.equal(await page.until("document.getElementById('announce').textContent"), read_out);
    await page.screenshot(path.join(shots, 'ruxamo-firefox-results.png'));
    await page.click('#cmd_cal');
    await expect_box(page, 'Information', 'Renseigner DEUX valeurs seulement...');
    await close_box(page, 'Escape');
    assert.equal(await focused(page), 'cmd_cal', 'the focus is back on the opener');
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('refusals, the fault box, the resets', async () => {
    const page = await open();
    const cases = [
        [['100', '', '', ''], 'Information', 'Renseigner DEUX valeurs...'],
        [['', '-100', '', '50'], 'ruxamo', 'Division flottante par zéro.'],
        [['19,6', '100', '', ''], 'Information', unreadable_comma],
    ];
    for (const [texts, title, text] of cases) {
        await fill(page, texts);
        await page.press('a', 1);
        await expect_box(page, title, text);
        await page.press('h', 1);
        assert.ok(await box(page), 'Alt+H does not reach the window under the box');
        await close_box(page, 'Escape');
        assert.equal(await focused(page), 'txt_ttc', 'the focus is back in the field');
        assert.deepEqual(await values(page), texts, 'the fields keep their texts');
    }
    for (let f = 0; f < 4; ++f) {
        await fill(page, ['1', '2', '3', '4']);
        await page.click('#' + ['cmd_hta', 'cmd_tva', 'cmd_mtv', 'cmd_ttc'][f]);
        const want = ['1', '2', '3', '4'];
        want[f] = '';
        assert.deepEqual(await values(page), want);
        assert.equal(await page.until(`document.getElementById('announce').textContent === ${JSON.stringify(field_names[f] + ' vidé')}`), true);
    }
    await page.close();
});

test('the menubar\'s keyboard, row by row, by real keys', async () => {
    const page = await open();
    await menu_key_rows(page);
    assert.deepEqual(page.errors, []);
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
        await close_box(page);
        assert.equal(await page.evaluate("document.querySelector('.window') === null && document.querySelector('.over').textContent"),
            'Le programme RUXAMO est terminé.');
        assert.equal(await page.evaluate('document.activeElement.textContent'), 'Relancer le programme');
        await page.screenshot(path.join(shots, 'ruxamo-firefox-over.png'));
        await page.press('Enter');
        await page.until("document.querySelector('.window') !== null && window.ruxamo_ready === true");
        assert.deepEqual(await values(page), ['', '', '', '']);
    }
    await page.close();
});

test('the single file from file://: the same window and answers', async () => {
    const page = await open('file://' + path.join(build, 'ruxamo.html'));
    await fill(page, ['100', '19.6', '', '']);
    await page.click('#cmd_cal');
    await page.until(`document.getElementById('txt_ttc').value !== ''`);
    assert.deepEqual(await values(page), results16);
    assert.deepEqual(page.errors, []);
    await page.screenshot(path.join(shots, 'ruxamo-firefox-file.png'));
    await page.close();
});

// The other screens, each in a Firefox whose preferences give its touch,
// text size and colours: a Firefox of its own for each set, some seconds to
// start, so fewer views than in Chromium, large text and forced colours
// together; two narrow screens without touch besides.
const firefox_views = [
    { name: 'narrow-320', width: 320, height: 568 },
    { name: 'narrow-360', width: 360, height: 740, scale: 3 },
    ...views.filter((v) => /^(phone|dark)$/.test(v.name)),
    { name: 'text-200-forced-colours', width: 760, height: 420, scale: 2, standard: 32, media: { 'forced-colors': 'active' } },
];

test(`the same answers as the desktop program: ${answers.cases.length} cases typed with real keys, read from the fields, the read-out or the box`, async () => {
    const page = await open();
    await check_answers(page, answers.cases, answers.expected);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('other screens: every control on screen with no sideways scrolling, same Tab order, legible, touchable, visible', async () => {
    const groups = new Map();
    for (const v of firefox_views) {
        const key = JSON.stringify(prefs_of(v));
        groups.set(key, [...(groups.get(key) || []), v]);
    }
    const figures = [];
    for (const [prefs, group] of groups) {
        const own = prefs === '{}' ? browser : await launch(JSON.parse(prefs));
        try {
            for (const v of group) {
                const page = await open(origin + '/', v, own);
                const f = await check_view(page, v, shots, 'ruxamo-firefox');
                if (f) figures.push(f);
                await page.close();
            }
        } finally {
            if (own !== browser) await own.close();
        }
    }
    for (const f of figures)
        console.log('     ' + Object.entries(f).map(([k, v]) => (k === 'view' ? v : `${k} ${v.toFixed(2)}`)).join(', '));
});

run_tests(tests, async () => {
    await load_scale(build);
    site = await serve(path.join(build, 'site'));
    origin = site.origin;
    browser = await launch();
}, async () => {
    await browser.close();
    site.server.close();
});
