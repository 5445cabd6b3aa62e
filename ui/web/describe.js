// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// At build time: what the page is made from, in JSON, from the window module
// itself: the window's description, and its places scaled by the module's rule
// for each usual text height, so the page shows the window before its module
// has compiled.
//   node describe.js MODULE.js > description.json
const create = require(require('path').resolve(process.argv[2]));

// Text heights from 6 to 72 pixels cover browser font sizes from 7 to 80 pixels.
const first = 6, last = 72;

// Compiled synchronously, the module may come back ready rather than as a promise.
const made = create();
Promise.resolve(made.ready || made).then((module) => {
    const description = module.window_description();
    const design = new Set([description.client.width, description.client.height]);
    for (const c of description.controls) for (const v of Object.values(c.place)) design.add(v);
    const values = [...design].sort((a, b) => a - b);
    const rows = [];
    for (let h = first; h <= last; ++h)
        rows.push(values.map((v) => module.scale_design(v, h, description.designTextHeight)));
    process.stdout.write(JSON.stringify({ description, scaled: { first, values, rows } }));
});
