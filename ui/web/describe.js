// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// At build time: the window's description, as the page will read it, in JSON.
//   node describe.js MODULE.js > description.json
const create = require(require('path').resolve(process.argv[2]));
// Compiled synchronously, the module may come back ready rather than as a promise.
const made = create();
Promise.resolve(made.ready || made).then((module) =>
    process.stdout.write(JSON.stringify(module.window_description())));
