// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The main window unit u_tva in the page: Tfrm_tva made from the window
// module's description, each handler a line or two over the module.

import { announce } from '../../platform/web/announce.js';
import { end_program } from '../../platform/web/application.js';
import { Form } from '../../platform/web/form.js';
import { message_box } from '../../platform/web/message_box.js';
import { shell_open } from '../../platform/web/shell.js';

const field_names = ['txt_hta', 'txt_tva', 'txt_mtv', 'txt_ttc'];

export class Tfrm_tva extends Form {
    constructor(built, module, root) {
        const description = built.description;
        const links = description.links;
        const reset = (f) => () => this.reset(f);
        // FormCreate, once the module is there: the solver's refusals get their texts.
        const created = module.then((m) => {
            m.form_create();
            return m;
        });
        super(root, built, created, {
            cmd_cal: () => this.cmd_calClick(),
            cmd_hta: reset(0),
            cmd_tva: reset(1),
            cmd_mtv: reset(2),
            cmd_ttc: reset(3),
            cmd_end: () => this.quit_program(),
            mnu_quit: () => this.quit_program(),
            mnu_calc: () => shell_open(links.mnu_calc),
            mnu_quick: () => this.show_info(description.texts.usage),
            mnu_hpg: () => shell_open(links.mnu_hpg),
            mnu_tva: () => shell_open(links.mnu_tva),
            mnu_msg: () => shell_open(links.mnu_msg),
            mnu_abt: () => this.show_info(description.texts.about),
        });
        this.texts = description.texts;
    }

    show_info(text) {
        const t = this.texts;
        return message_box({ title: t.infoTitle, text, kind: 'info', ok: t.ok, line_break: t.lineBreak });
    }

    // The error report of an arithmetic fault, titled with the application's title.
    show_fault(text) {
        const t = this.texts;
        return message_box({ title: t.errorTitle, text, kind: 'error', ok: t.ok, line_break: t.lineBreak });
    }

    async cmd_calClick() {
        const module = await this.module;
        const fields = field_names.map((name) => this.field(name));
        const shown = module.calculate(...fields.map((f) => f.value));
        if (shown.texts) {
            shown.texts.forEach((text, i) => (fields[i].value = text));
            announce(shown.readOut);
        } else if (shown.info !== undefined) {
            this.show_info(shown.info);
        } else {
            this.show_fault(shown.fault);
        }
    }

    async reset(f) {
        this.field(field_names[f]).value = '';
        announce((await this.module).reset_field(f));
    }

    async quit_program() {
        await this.show_info(this.texts.farewell);
        end_program(this.texts);
    }
}
