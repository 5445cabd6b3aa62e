// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// What the page tests of both browsers share: the answers and texts, helpers
// on a page, and the other screens (phones, tablets, large text, forced
// colours, dark), checked the same way in each browser. A page here is any
// driver's with evaluate, until, press, type, click, tap, insert_text and
// screenshot.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { check_answers } = require('./answers.js');
const { menu_key_rows } = require('./menu_keys.js');
const png = require('./png.js');

const results16 = ['          100.00', '           19.60', '           19.60', '          119.60'];
// French typography: no-break spaces inside « » and before ":".
const unreadable_comma = 'Valeur illisible dans «\u00a0Hors-taxe\u00a0»\u00a0: le caractère «\u00a0,\u00a0» en position 3 n\'est pas admis.\n' +
    'Le séparateur décimal est le point «\u00a0.\u00a0».';
const read_out = 'Hors-taxe 100.00, TVA (%) 19.60, Montant TVA 19.60, Montant TTC 119.60';
const field_ids = ['txt_hta', 'txt_tva', 'txt_mtv', 'txt_ttc'];
const field_names = ['Hors-taxe', 'TVA (%)', 'Montant TVA', 'Montant TTC'];
const tab_order = ['txt_hta', 'txt_tva', 'txt_mtv', 'txt_ttc', 'cmd_cal', 'cmd_hta', 'cmd_tva', 'cmd_mtv', 'cmd_ttc', 'cmd_end'];
// The places of the layout, in design pixels at text height 13.
const places = {
    lbl_hta: [20, 25, 45, 13], txt_hta: [100, 20, 121, 21], lbl_tva: [20, 65, 38, 13], txt_tva: [100, 60, 121, 21],
    lbl_mtv: [20, 105, 63, 13], txt_mtv: [100, 100, 121, 21], lbl_ttc: [20, 145, 63, 13], txt_ttc: [100, 140, 121, 21],
    cmd_cal: [384, 16, 89, 65], cmd_hta: [240, 18, 75, 25], cmd_tva: [240, 58, 75, 25], cmd_mtv: [240, 98, 75, 25],
    cmd_ttc: [240, 138, 75, 25], cmd_end: [384, 96, 89, 65],
};
// A design value at text height `num`, by the window module's own rule, read
// from the build under test (load_scale first): the page must apply that
// rule, and the tests keep no copy of it.
let module_rule = null;
async function load_scale(build) {
    const create = require(path.join(build, 'ui/web/ruxamo_describe.js'));
    const made = create();
    const module = await Promise.resolve(made.ready || made);
    const design = module.window_description().designTextHeight;
    module_rule = (v, num) => module.scale_design(v, num, design);
}
const scale = (v, num) => module_rule(v, num);

// Runs `tests` ({name, fn}) one after another between start and stop, says
// ok or FAIL for each, then "N passed, N failed"; exits 1 when one failed,
// 2 when the run itself did.
function run_tests(tests, start, stop) {
    (async () => {
        await start();
        let passed = 0, failed = 0;
        for (const t of tests) {
            const started = Date.now();
            try {
                await t.fn();
                ++passed;
                console.log(`ok   ${t.name} (${Date.now() - started} ms)`);
            } catch (e) {
                ++failed;
                console.log(`FAIL ${t.name}\n     ${(e.stack || String(e)).split('\n').join('\n     ')}`);
            }
        }
        await stop();
        console.log(`${passed} passed, ${failed} failed`);
        process.exit(failed ? 1 : 0);
    })().catch((e) => {
        console.error(e);
        process.exit(2);
    });
}

const values = (page) => page.evaluate(`${JSON.stringify(field_ids)}.map((id) => document.getElementById(id).value)`);
const focused = (page) => page.evaluate('document.activeElement && document.activeElement.id');
const announced = (page) => page.evaluate("document.getElementById('announce').textContent");
const box = (page) => page.evaluate(`(() => { const d = document.querySelector('dialog[open]'); if (!d) return null;
    return { role: d.getAttribute('role'), title: d.querySelector('h2').textContent, text: d.querySelector('p').innerText,
             buttons: [...d.querySelectorAll('button')].map((b) => b.textContent),
             ok_focused: document.activeElement === d.querySelector('button'), modal: d.matches(':modal') }; })()`);

async function fill(page, texts) {
    for (let i = 0; i < 4; ++i) {
        await page.click('#' + field_ids[i]);
        await page.evaluate(`document.getElementById('${field_ids[i]}').select()`);
        if (texts[i]) await page.type(texts[i]);
        else await page.press('Delete');
    }
}

async function expect_box(page, title, text) {
    const b = await page.until(`document.querySelector('dialog[open]') !== null`).then(() => box(page));
    assert.equal(b.title, title);
    assert.equal(b.text, text);
    assert.deepEqual(b.buttons, ['OK']);
    assert.ok(b.ok_focused, 'OK has the focus');
    assert.ok(b.modal, 'the box is modal');
    return b;
}

async function close_box(page, key = 'Enter') {
    await page.press(key);
    await page.until(`document.querySelector('dialog') === null`);
}

// Each view: the screen, touch or not, the user's text size, media features.
const views = [
    { name: 'phone', width: 360, height: 740, scale: 3, mobile: true, touch: true },
    { name: 'phone-landscape', width: 740, height: 360, scale: 3, mobile: true, touch: true },
    { name: 'small-phone', width: 320, height: 568, scale: 2, mobile: true, touch: true },
    { name: 'tablet', width: 768, height: 1024, scale: 2, mobile: true, touch: true },
    { name: 'tablet-landscape', width: 1024, height: 768, scale: 2, mobile: true, touch: true },
    { name: 'text-200', width: 760, height: 420, standard: 32 },
    { name: 'text-200-320', width: 320, height: 568, standard: 32 },
    { name: 'forced-colours', width: 760, height: 420, scale: 2, media: { 'forced-colors': 'active' } },
    { name: 'forced-colours-dark', width: 760, height: 420, scale: 2,
        media: { 'forced-colors': 'active', 'prefers-color-scheme': 'dark' } },
    { name: 'dark', width: 760, height: 420, scale: 2, media: { 'prefers-color-scheme': 'dark' } },
    { name: 'dark-phone', width: 360, height: 740, scale: 3, mobile: true, touch: true, media: { 'prefers-color-scheme': 'dark' } },
];

// The boxes of what a person sees and touches, in CSS pixels.
const rects = (page, selector) => page.evaluate(`[...document.querySelectorAll(${JSON.stringify(selector)})].map((e) => {
    const r = e.getBoundingClientRect(); return { id: e.id || e.textContent, left: r.left, top: r.top, right: r.right, bottom: r.bottom,
        width: r.width, height: r.height, font: parseFloat(getComputedStyle(e).fontSize) }; })`);
// The box of an element's text itself, where a backplate would be drawn.
const text_rect = (page, selector) => page.evaluate(`(() => { const range = document.createRange();
    range.selectNodeContents(document.querySelector(${JSON.stringify(selector)}));
    const r = range.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; })()`);
const window_parts = '.caption, .menubar > li > button, .client > label, .client > input, .client > button';
const scroll = (page) => page.evaluate('[document.documentElement.scrollWidth, document.documentElement.clientWidth]');

function on_screen(list, width, what) {
    for (const r of list) assert.ok(r.left >= 0 && r.right <= width + 0.01, `${what}: ${r.id} at ${r.left}..${r.right} on a ${width} px screen`);
}

function no_overlap(list) {
    for (const a of list) for (const b of list)
        if (a !== b) assert.ok(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top, `${a.id} overlaps ${b.id}`);
}

// Contrast on the screenshot (device pixels): the text's ink against the
// commonest colour in the text's own box; an edge's strongest step across
// each side.
function text_contrast(img, r, scale) {
    const counts = new Map();
    const inside = [];
    for (let y = Math.ceil(r.top * scale) + 1; y < Math.floor(r.bottom * scale) - 1; ++y)
        for (let x = Math.ceil(r.left * scale) + 1; x < Math.floor(r.right * scale) - 1; ++x) {
            const p = img.at(x, y);
            inside.push(p);
            counts.set(p.join(), (counts.get(p.join()) || 0) + 1);
        }
    const background = [...counts].sort((a, b) => b[1] - a[1])[0][0].split(',').map(Number);
    return Math.max(...inside.map((p) => png.contrast(p, background)));
}

// Sides at the screen's edge, or past it, are left out (the screen is the
// edge there); NaN when no side is on the screenshot.
function edge_contrast(img, r, scale) {
    const sides = [
        [(r.left + r.right) / 2, r.top, 0, -1], [(r.left + r.right) / 2, r.bottom, 0, 1],
        [r.left, (r.top + r.bottom) / 2, -1, 0], [r.right, (r.top + r.bottom) / 2, 1, 0]];
    const seen = sides.map(([x, y, dx, dy]) => {
        const xy = (d) => [Math.round(x * scale + dx * d) - (dx > 0 ? 1 : 0), Math.round(y * scale + dy * d) - (dy > 0 ? 1 : 0)];
        const shown = (d) => xy(d).every((v, i) => v >= 0 && v < [img.width, img.height][i]);
        if (!shown(3 * scale) || !shown(-3 * scale)) return NaN;
        const outside = img.at(...xy(3 * scale));
        let best = 1;
        for (let d = -3 * scale; d <= 0; ++d) best = Math.max(best, png.contrast(img.at(...xy(d)), outside));
        return best;
    }).filter((c) => !Number.isNaN(c));
    return seen.length ? Math.min(...seen) : NaN;
}

const least = (list) => Math.min(...list.filter((c) => !Number.isNaN(c)));

// Checks one view of an open page: the window on screen, its arrangement and
// Tab order; on a touch screen text sizes, targets and a calculation by
// taps; with media features, contrast on screenshots left in shots. Returns
// the contrast figures, or null.
async function check_view(page, v, shots, prefix = 'ruxamo-web') {
    const what = v.name;
    let figures = null;
    const [scroll_width, width] = await scroll(page);
    // Less a scroll bar where the browser draws one beside the page.
    assert.ok(width <= v.width && width >= v.width - 20, `${what}: ${width} px wide`);
    assert.ok(scroll_width <= width, `${what}: sideways scrolling (${scroll_width} > ${width})`);
    const parts = await rects(page, window_parts);
    assert.equal(parts.length, 1 + 3 + 14);
    on_screen(parts, width, what);
    no_overlap(parts.filter((r) => r.id !== 'caption' && !/^pdn_/.test(r.id)));
    const arrangement = await page.evaluate("document.querySelector('.window').dataset.arrangement");
    // The desktop window where it fits: 514 design pixels and the page's padding.
    const height = Number(await page.evaluate("document.querySelector('.window').dataset.textHeight"));
    const em = await page.evaluate("parseFloat(getComputedStyle(document.documentElement).fontSize)");
    assert.equal(arrangement, scale(514, height) + 2 * em + 2 <= width ? 'desktop' : 'column', what);
    if (arrangement === 'column') {
        // Label above its field, its reset button beside the field.
        const at = Object.fromEntries(parts.map((r) => [r.id, r]));
        for (const f of ['hta', 'tva', 'mtv', 'ttc']) {
            assert.ok(at['lbl_' + f].bottom <= at['txt_' + f].top, what + ': label above its field');
            assert.ok(at['txt_' + f].right <= at['cmd_' + f].left && at['txt_' + f].top === at['cmd_' + f].top, what + ': reset beside');
        }
        assert.ok(at.cmd_cal.top >= at.txt_ttc.bottom && at.cmd_end.top === at.cmd_cal.top, what + ': Calculer and Fin below');
    }
    // Tab stays in the page: past the last control Firefox leaves it for its own bar.
    const order = [await focused(page)];
    for (let i = 1; i < tab_order.length; ++i) {
        await page.press('Tab');
        order.push(await focused(page));
    }
    assert.deepEqual(order, tab_order, what + ': Tab order');
    const touch = await page.evaluate("matchMedia('(pointer: coarse)').matches");
    assert.equal(touch, !!v.touch, what + ': pointer: coarse');
    if (touch) {
        for (const r of parts) {
            assert.ok(r.font >= (r.id.startsWith('txt_') ? 16 : 12), `${what}: ${r.id} text of ${r.font} px`);
            if (r.id !== 'caption' && !r.id.startsWith('lbl_'))
                assert.ok(r.width >= 24 && r.height >= 24, `${what}: ${r.id} is ${r.width} x ${r.height}`);
        }
        // A finger and an on-screen keyboard: 100 and 19.6, then a comma refused.
        await page.tap('#txt_hta');
        await page.until(`document.activeElement.id === 'txt_hta'`);
        await page.insert_text('100');
        await page.tap('#txt_tva');
        await page.until(`document.activeElement.id === 'txt_tva'`);
        await page.insert_text('19.6');
        await page.tap('#cmd_cal');
        await page.until(`document.getElementById('txt_ttc').value !== ''`);
        assert.deepEqual(await values(page), results16, what);
        await page.screenshot(path.join(shots, `${prefix}-${what}.png`));
        for (const f of ['#cmd_hta', '#cmd_tva', '#cmd_mtv', '#cmd_ttc']) await page.tap(f);
        await page.tap('#txt_hta');
        await page.until(`document.activeElement.id === 'txt_hta'`);
        await page.insert_text('19,6');
        await page.tap('#txt_tva');
        await page.until(`document.activeElement.id === 'txt_tva'`);
        await page.insert_text('100');
        await page.tap('#cmd_cal');
        await expect_box(page, 'Information', unreadable_comma);
        on_screen(await rects(page, 'dialog[open], dialog[open] button'), width, what + ' box');
        await page.screenshot(path.join(shots, `${prefix}-${what}-box.png`));
        await page.tap('dialog[open] button');
        await page.until(`document.querySelector('dialog') === null`);
        // Each menu by a tap: on screen, its items large enough for a finger.
        for (const top of ['pdn_file', 'pdn_tools', 'pdn_hlp']) {
            await page.tap('#' + top);
            await page.until(`!document.getElementById('${top}_menu').hidden`);
            const items = await rects(page, `#${top}_menu button`);
            on_screen(items, width, what + ' menu');
            for (const r of items) assert.ok(r.height >= 44 && r.width >= 44 && r.font >= 12, `${what}: menu item ${r.id} ${r.width} x ${r.height}`);
            if (top === 'pdn_hlp') await page.screenshot(path.join(shots, `${prefix}-${what}-menu.png`));
            await page.tap('#' + top);
            await page.until(`document.getElementById('${top}_menu').hidden`);
        }
    } else {
        // Back to the first field, the page at its top.
        await page.press('h', 1);
        await page.evaluate('scrollTo(0, 0)');
        const shot = path.join(shots, `${prefix}-${what}.png`);
        await page.screenshot(shot);
        // Taken before the menu opens, in case that scrolls.
        const caption = await text_rect(page, '.caption');
        const label = await text_rect(page, '#lbl_hta');
        const button = await text_rect(page, '#cmd_hta');
        const [win] = await rects(page, '.window');
        const controls = await rects(page, '.client > input, .client > button');
        await page.press('?', 1);
        await page.press('ArrowDown');
        on_screen(await rects(page, '#pdn_hlp_menu'), width, what + ' menu');
        const menu_shot = path.join(shots, `${prefix}-${what}-menu.png`);
        await page.screenshot(menu_shot);
        if (v.media) {
            // What is seen: the caption, the fields' and buttons' edges,
            // the window's; the open menu's bar item and its focused item.
            const img = png.decode(fs.readFileSync(shot));
            // The screenshot has the scroll bar that clientWidth leaves out.
            const sc = img.width / await page.evaluate('innerWidth');
            const menu_img = png.decode(fs.readFileSync(menu_shot));
            const bar_item = await text_rect(page, '#pdn_hlp');
            const item = await text_rect(page, '#mnu_hpg');
            figures = {
                view: what, caption: text_contrast(img, caption, sc), label: text_contrast(img, label, sc),
                'button text': text_contrast(img, button, sc), 'open menu': text_contrast(menu_img, bar_item, sc),
                'focused item': text_contrast(menu_img, item, sc), 'window edge': edge_contrast(img, win, sc),
                'field edges': least(controls.filter((r) => r.id.startsWith('txt_')).map((r) => edge_contrast(img, r, sc))),
                'button edges': least(controls.filter((r) => r.id.startsWith('cmd_')).map((r) => edge_contrast(img, r, sc))),
            };
            await page.press('Escape');
            await page.press('Escape');
            await page.press('?', 1);
            await page.press('u');
            await page.until(`document.querySelector('dialog[open]') !== null`);
            // A box taller than the screen scrolls: its OK is in view, then its title.
            const box_shot = path.join(shots, `${prefix}-${what}-box.png`);
            await page.screenshot(box_shot);
            const [ok] = await rects(page, 'dialog[open] button');
            figures['box OK edge'] = edge_contrast(png.decode(fs.readFileSync(box_shot)), ok, sc);
            await page.evaluate("document.querySelector('dialog[open]').scrollTop = 0");
            await page.screenshot(box_shot);
            const title = await text_rect(page, 'dialog[open] h2');
            figures['box title'] = text_contrast(png.decode(fs.readFileSync(box_shot)), title, sc);
            await close_box(page);
            for (const [k, ratio] of Object.entries(figures))
                if (k !== 'view' && !(k === 'window edge' && Number.isNaN(ratio))) assert.ok(ratio >= (/edge/.test(k) ? 3 : 4.5), `${what}: ${k} at ${ratio.toFixed(2)}:1`);
        }
    }
    return figures;
}

// ---- scenarios that the WebDriver browsers (Firefox, WebKit) run alike;
// shot(name) gives a screenshot's path. Chromium's own go further, with
// what the DevTools protocol can see.

// The title, the fourteen controls at their places scaled by the browser's
// text height / 13 in the desktop arrangement, the marked letters; returns
// the text height.
async function check_places(page, shot) {
    assert.equal(await page.evaluate('document.title'), 'Programme RUXAMO');
    const height = Number(await page.evaluate("document.querySelector('.window').dataset.textHeight"));
    assert.ok(height >= 10 && height <= 120, 'text height ' + height);
    assert.equal(await page.evaluate("document.querySelector('.window').dataset.arrangement"), 'desktop');
    const measured = await page.evaluate(`(() => { const c = document.querySelector('.client').getBoundingClientRect();
        return Object.fromEntries([...document.querySelectorAll('.client > label, .client > input, .client > button')].map((e) => {
            const r = e.getBoundingClientRect();
            return [e.id, [r.left - c.left, r.top - c.top, r.width, r.height].map(Math.round)]; })); })()`);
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
    await page.screenshot(shot(`window-${height}`));
    const texts = await page.evaluate(`[...document.querySelectorAll('.client > label, .client > button, .menubar > li > button')]
        .map((e) => e.innerHTML)`);
    assert.deepEqual(texts, ['<u>F</u>ichier', '<u>O</u>utils', '<u>?</u>', '<u>H</u>ors-taxe', '<u>T</u>VA (%)', '<u>M</u>ontant TVA',
        'Montant TT<u>C</u>', 'C<u>a</u>lculer', '&lt;-Rà0', '&lt;-Rà0', '&lt;-Rà0', '&lt;-Rà0', '<u>F</u>in']);
    return height;
}

// Typing, the Tab order, Alt letters; 100 and 19.6 give the four
// 16-character texts and their read-out; Calculer again gives a box.
async function typing(page, shot) {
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
    await page.screenshot(shot('results'));
    await page.click('#cmd_cal');
    await expect_box(page, 'Information', 'Renseigner DEUX valeurs seulement...');
    await close_box(page, 'Escape');
    assert.equal(await focused(page), 'cmd_cal', 'the focus is back on the opener');
    assert.deepEqual(await page.page_errors(), []);
}

// Refusals, the fault box, the resets.
async function refusals(page, shot) {
    const cases = [
        [['100', '', '', ''], 'Information', 'Renseigner DEUX valeurs...'],
        [['', '-100', '', '50'], 'ruxamo', 'Division flottante par zéro.'],
        [['19,6', '100', '', ''], 'Information', unreadable_comma],
    ];
    for (const [texts, title, text] of cases) {
        await fill(page, texts);
        await page.press('a', 1);
        await expect_box(page, title, text);
        if (title === 'ruxamo') await page.screenshot(shot('fault'));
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
    assert.deepEqual(await page.page_errors(), []);
}

// "Fin" and "Quitter" show the farewell, then the program is over and can
// start again.
async function ways_out(page, shot) {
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
        await page.screenshot(shot('over'));
        await page.press('Enter');
        await page.until("document.querySelector('.window') !== null && window.ruxamo_ready === true");
        assert.deepEqual(await values(page), ['', '', '', '']);
    }
}

// The single file from file://: the same window and answers.
async function single_file(page, shot) {
    await fill(page, ['100', '19.6', '', '']);
    await page.click('#cmd_cal');
    await page.until(`document.getElementById('txt_ttc').value !== ''`);
    assert.deepEqual(await values(page), results16);
    assert.deepEqual(await page.page_errors(), []);
    await page.screenshot(shot('file'));
}

// Registers, with test(name, fn), the scenarios above that both WebDriver
// browsers run alike, each on a page of its own from open(url); file_url is
// the single file's, answers {cases, expected} those of check_answers.
function shared_tests(test, open, shot, file_url, answers) {
    const on_page = (name, fn, url) => test(name, async () => {
        const page = await open(url);
        try {
            await fn(page);
        } finally {
            await page.close();
        }
    });
    const and_no_errors = (fn) => async (page) => {
        await fn(page);
        assert.deepEqual(await page.page_errors(), []);
    };
    on_page('typing, Tab order, Alt letters; 100 and 19.6 give the four 16-character texts and their read-out', (page) => typing(page, shot));
    on_page('refusals, the fault box, the resets', (page) => refusals(page, shot));
    on_page('the menubar\'s keyboard, row by row, by real keys', and_no_errors(menu_key_rows));
    on_page('the ways out: "Fin" and "Quitter" show the farewell, then the program is over and can start again', (page) => ways_out(page, shot));
    on_page('the single file from file://: the same window and answers', (page) => single_file(page, shot), file_url);
    on_page(`the same answers as the desktop program: ${answers.cases.length} cases typed with real keys, read from the fields, the read-out or the box`,
        and_no_errors((page) => check_answers(page, answers.cases, answers.expected)));
}

// Views' contrast figures, one line each.
function print_figures(figures) {
    for (const f of figures)
        console.log('     ' + Object.entries(f).map(([k, v]) => (k === 'view' ? v : `${k} ${v.toFixed(2)}`)).join(', '));
}

module.exports = {
    results16, unreadable_comma, read_out, field_ids, field_names, tab_order, places, scale, load_scale, run_tests,
    values, focused, announced, box, fill, expect_box, close_box, views, check_view,
    check_places, shared_tests, print_figures,
};
