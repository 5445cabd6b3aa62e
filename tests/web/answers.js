// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The same answers as the desktop program, typed as a person types them: per
// case Alt+H, then in each field Ctrl+A and the text (or Delete) and Tab, then
// Alt+A; what the window shows is written as the same-answers driver writes
// its window part, and must be that byte for byte. Any driver's page with
// evaluate, until, press and type will do (see scenario.js); each case costs
// few round trips, as a WebDriver over HTTP pays for each.
'use strict';

// The program's line break (ui/texts.h), on which the page splits a box's text into lines.
const line_break = '\n\r';

// What is shown once Alt+A is handled: a box's title and lines, or the four
// fields and the read-out, which is then emptied so that the next case's,
// even the same words, is seen as new.
const shown = `(() => {
    const d = document.querySelector('dialog[open]');
    if (d) return { title: d.querySelector('h2').textContent,
        lines: [...d.querySelector('p').childNodes].map((n) => (n.nodeName === 'BR' ? null : n.textContent)) };
    const region = document.getElementById('announce');
    const read_out = region.textContent;
    if (!read_out) return null;
    region.textContent = '';
    return { values: ['txt_hta', 'txt_tva', 'txt_mtv', 'txt_ttc'].map((id) => document.getElementById(id).value), read_out };
})()`;

const kinds = { Information: 'info', ruxamo: 'error' };

function window_part(s) {
    if (s.values) return s.values.map((v) => `[${v}]`).join('') + ' read out ' + s.read_out;
    const text = s.lines.map((l) => (l === null ? line_break : l)).join('');
    return `${kinds[s.title] || 'box titled ' + JSON.stringify(s.title)} ${text}`;
}

// JSON, with the invisible characters (no-break and zero-width spaces, BOM) spelt out.
const visible = (v) => JSON.stringify(v).replace(/(?! )[\p{Z}\p{Cf}]/gu, (c) => `\\u{${c.codePointAt(0).toString(16)}}`);

// cases: the four texts of each; expected: the driver's window part of each.
// Fails after the last case, listing the first mismatches.
async function check_answers(page, cases, expected) {
    if (cases.length !== expected.length) throw new Error(`${cases.length} cases for ${expected.length} answers`);
    await page.evaluate("document.getElementById('announce').textContent = ''");
    const wrong = [];
    for (let i = 0; i < cases.length; ++i) {
        await page.press('h', 1);
        for (const text of cases[i]) {
            await page.press('a', 2);
            if (text) await page.type(text);
            else await page.press('Delete');
            await page.press('Tab');
        }
        await page.press('a', 1);
        const s = await page.until(shown).catch((e) => {
            throw new Error(`case ${i}, typed ${visible(cases[i])}: no box and no read-out (${e.message.split('\n')[0]})`);
        });
        if (s.lines) {
            await page.press('Enter');
            await page.until(`document.querySelector('dialog') === null`);
        }
        const got = window_part(s);
        if (got !== expected[i]) wrong.push({ index: i, typed: cases[i], want: expected[i], got });
    }
    if (wrong.length) {
        const show = wrong.slice(0, 5).map((w) => `case ${w.index}, typed ${visible(w.typed)}\n` +
            `  want ${visible(w.want)}\n  got  ${visible(w.got)}`);
        throw new Error(`${wrong.length} of ${cases.length} cases differ from the desktop program:\n${show.join('\n')}`);
    }
}

module.exports = { check_answers };
