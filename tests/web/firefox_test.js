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
const fs = require('fs');
const path = require('path');
const { poll } = require('./cdp.js');
const { load_scale, run_tests, views, check_view, check_places, shared_tests, print_figures } = require('./scenario.js');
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

    async page_errors() { return this.errors; }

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

const shot = (name) => path.join(shots, `ruxamo-firefox-${name}.png`);

test('the window: title, the fourteen controls at their places scaled by Firefox\'s text height / 13, the menu', async () => {
    const page = await open();
    await check_places(page, shot);
    await page.close();
});

shared_tests(test, open, shot, 'file://' + path.join(build, 'ruxamo.html'), answers);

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
    print_figures(figures);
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
