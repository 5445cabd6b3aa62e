// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The menubar's keyboard, row by row as the WAI-ARIA menubar pattern gives
// it, each row reached and pressed by real keys, for any browser's driver
// (a page with press(key, modifiers), evaluate(expression), until(expression)).
'use strict';
const assert = require('assert/strict');

const ALT = 1;
// Where a row starts, from the field "TVA (%)": keys that get there.
const on_bar = { Fichier: ['F10'], Outils: ['F10', 'ArrowRight'], '?': ['F10', 'End'] };
const in_menu = {
    Fichier: [['f', ALT]], Outils: [['o', ALT]], '?': [['?', ALT]],
    'Page de l\'auteur': [['?', ALT], 'ArrowDown'], 'A propos': [['?', ALT], 'End'],
    'Calculatrice de Windows': [['o', ALT]],
};

// [what, start, key, focus after it, open pull-down after it (or a box's title)]
const rows = [
    ['bar: ArrowRight to the next item', on_bar.Fichier, 'ArrowRight', 'pdn_tools', null],
    ['bar: ArrowRight from the last wraps', on_bar['?'], 'ArrowRight', 'pdn_file', null],
    ['bar: ArrowLeft from the first wraps', on_bar.Fichier, 'ArrowLeft', 'pdn_hlp', null],
    ['bar: ArrowDown opens at the first item', on_bar.Outils, 'ArrowDown', 'mnu_calc', 'pdn_tools'],
    ['bar: ArrowUp opens at the last item', on_bar['?'], 'ArrowUp', 'mnu_abt', 'pdn_hlp'],
    ['bar: Enter opens at the first item', on_bar['?'], 'Enter', 'mnu_quick', 'pdn_hlp'],
    ['bar: Space opens at the first item', on_bar.Fichier, ' ', 'mnu_quit', 'pdn_file'],
    ['bar: Home to the first item', on_bar['?'], 'Home', 'pdn_file', null],
    ['bar: End to the last item', on_bar.Fichier, 'End', 'pdn_hlp', null],
    ['bar: a letter opens its pull-down', on_bar.Fichier, 'o', 'mnu_calc', 'pdn_tools'],
    ['bar: Esc goes back to the window', on_bar.Outils, 'Escape', 'txt_tva', null],
    ['bar: Tab leaves it for the next control', on_bar.Outils, 'Tab', 'txt_hta', null],
    ['menu: ArrowDown to the next item', in_menu['?'], 'ArrowDown', 'mnu_hpg', 'pdn_hlp'],
    ['menu: ArrowDown from the last wraps', in_menu['A propos'], 'ArrowDown', 'mnu_quick', 'pdn_hlp'],
    ['menu: ArrowUp from the first wraps', in_menu['?'], 'ArrowUp', 'mnu_abt', 'pdn_hlp'],
    ['menu: Home to the first item', in_menu['Page de l\'auteur'], 'Home', 'mnu_quick', 'pdn_hlp'],
    ['menu: End to the last item', in_menu['Page de l\'auteur'], 'End', 'mnu_abt', 'pdn_hlp'],
    ['menu: ArrowRight opens the next pull-down', in_menu.Fichier, 'ArrowRight', 'mnu_calc', 'pdn_tools'],
    ['menu: ArrowLeft from the first wraps', in_menu.Fichier, 'ArrowLeft', 'mnu_quick', 'pdn_hlp'],
    ['menu: Esc closes it, its bar item keeps the focus', in_menu['Page de l\'auteur'], 'Escape', 'pdn_hlp', null],
    ['menu: Tab closes it and goes on', in_menu['Page de l\'auteur'], 'Tab', 'txt_hta', null],
    ['menu: "p" to the next item starting with it', in_menu['?'], 'p', 'mnu_hpg', 'pdn_hlp'],
    ['menu: "p" twice to the one after', [...in_menu['?'], 'p'], 'p', 'mnu_tva', 'pdn_hlp'],
    ['menu: "p" again wraps round', [...in_menu['?'], 'p', 'p'], 'p', 'mnu_hpg', 'pdn_hlp'],
    ['menu: "m" to "Message à l\'auteur"', in_menu['?'], 'm', 'mnu_msg', 'pdn_hlp'],
    ['menu: a letter no item starts with changes nothing', in_menu['Page de l\'auteur'], 'z', 'mnu_hpg', 'pdn_hlp'],
    ['menu: an item\'s marked letter chooses it', in_menu['Page de l\'auteur'], 'u', 'box', 'Information'],
    ['menu: Enter chooses the item', in_menu['A propos'], 'Enter', 'box', 'Information'],
    ['menu: Enter on "Calculatrice de Windows": nothing, back to the window', in_menu['Calculatrice de Windows'], 'Enter', 'txt_tva', null],
    ['menu: Space chooses the item too', in_menu['Calculatrice de Windows'], ' ', 'txt_tva', null],
];

const state = `(() => {
    const open = [...document.querySelectorAll('.menubar > li > button')].filter((b) =>
        b.getAttribute('aria-expanded') === 'true' && !document.getElementById(b.id + '_menu').hidden).map((b) => b.id);
    const box = document.querySelector('dialog[open]');
    return JSON.stringify([box ? 'box' : document.activeElement.id, box ? box.querySelector('h2').textContent : open[0] || null, open.length]);
})()`;

const press = (page, k) => (Array.isArray(k) ? page.press(k[0], k[1]) : page.press(k));

// Runs every row from the field "TVA (%)", the window as it was between rows.
async function menu_key_rows(page) {
    for (const [what, start, key, focus, open] of rows) {
        await page.press('t', ALT);
        assert.equal(await page.evaluate('document.activeElement.id'), 'txt_tva', what + ': the start');
        for (const k of start) await press(page, k);
        await press(page, key);
        if (focus === 'box') await page.until("document.querySelector('dialog[open]') !== null");
        assert.deepEqual(JSON.parse(await page.evaluate(state)), [focus, open, open && focus !== 'box' ? 1 : 0], what);
        if (focus === 'box') {
            await page.press('Enter');
            await page.until("document.querySelector('dialog') === null");
        }
        // Back to the window, menus closed.
        for (let i = 0; i < 2; ++i)
            if (await page.evaluate("!!document.activeElement.closest('.menubar')")) await page.press('Escape');
    }
}

module.exports = { menu_key_rows, rows };
