// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The entry: starts the application and creates the main form.

import create_u_tva from './u_tva_module.js';
import { run } from '../../platform/web/application.js';
import { Tfrm_tva } from './u_tva.js';

run(create_u_tva, (module, root) => new Tfrm_tva(module, root));
