// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The program's boxes: a modal <dialog> with a title, an icon, the text and
// one "OK" that Enter and Esc press too. The focus goes back where it was.

let count = 0;

// Resolves when the box is closed. kind: 'info' or 'error'.
export function message_box({ title, text, kind, ok, line_break }) {
    return new Promise((resolve) => {
        const back = document.activeElement;
        const id = 'box' + ++count;
        const dialog = document.createElement('dialog');
        dialog.className = 'box ' + kind;
        dialog.setAttribute('role', 'alertdialog');
        dialog.setAttribute('aria-labelledby', id + '_title');
        dialog.setAttribute('aria-describedby', id + '_text');

        const heading = document.createElement('h2');
        heading.id = id + '_title';
        heading.textContent = title;
        const icon = document.createElement('span');
        icon.className = 'icon';
        icon.setAttribute('aria-hidden', 'true');
        icon.textContent = kind === 'error' ? '×' : 'i';
        const body = document.createElement('p');
        body.id = id + '_text';
        text.split(line_break).forEach((line, i) => {
            if (i > 0) body.append(document.createElement('br'));
            body.append(line);
        });
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = ok;
        button.addEventListener('click', () => dialog.close());
        const row = document.createElement('div');
        row.className = 'buttons';
        row.append(button);
        const content = document.createElement('div');
        content.className = 'content';
        content.append(icon, body);
        dialog.append(heading, content, row);

        // Esc closes the box as OK does; Enter presses OK, which has the focus.
        dialog.addEventListener('close', () => {
            dialog.remove();
            if (back && back.isConnected && back !== document.body) back.focus();
            resolve();
        }, { once: true });
        (document.querySelector('main') || document.body).append(dialog);
        dialog.showModal();
        button.focus();
    });
}
