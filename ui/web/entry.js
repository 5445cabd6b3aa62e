// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The entry: starts the application and creates the main form.

import { run } from '../../platform/web/application.js';
import { Tfrm_tva } from './u_tva.js';

// `built` is what the window module gave at build time (ui/web/describe.js),
// put in front of this script by ui/web/bundle.py. The module itself (its glue
// ruxamo.js and ruxamo.wasm) comes once the window is shown.
run(() => import('./ruxamo.js').then((glue) => glue.default()),
    (module, root) => new Tfrm_tva(built, module, root));
