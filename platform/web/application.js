// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The application object of the page: starts the module and the form, keeps
// the site working offline, and ends the program.

import { make_announcer } from './announce.js';

// Served over http(s), the site caches itself for offline use; from a file,
// there is nothing to cache.
function keep_offline() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    navigator.serviceWorker.register('sw.js').catch(() => {});
}

// The window is made at once from what the module gave at build time; the
// module is made once the window is shown, and the commands wait for it.
export function run(create_module, make_form) {
    const main = document.querySelector('main');
    let arrived;
    const module = new Promise((resolve, reject) => (arrived = { resolve, reject }));
    const form = make_form(module, main);
    make_announcer(main);
    document.title = form.description.caption;
    form.focus_first();
    window.ruxamo_ready = true;
    document.documentElement.dataset.ready = 'true';
    performance.mark('usable');
    // The first frame with the window in it (for the start-up benchmark).
    requestAnimationFrame(() => setTimeout(() => performance.mark('shown')));
    create_module().then((m) => {
        document.documentElement.dataset.module = 'ready';
        arrived.resolve(m);
    }, arrived.reject);
    keep_offline();
}

// The program is over: the page says so and offers to start again; a window
// of the installed app closes itself.
export function end_program(texts) {
    const main = document.querySelector('main');
    const title = document.createElement('h1');
    title.textContent = document.title;
    const over = document.createElement('p');
    over.className = 'over';
    over.textContent = texts.over;
    const again = document.createElement('button');
    again.type = 'button';
    again.className = 'again';
    again.textContent = texts.again;
    again.addEventListener('click', () => location.reload());
    main.replaceChildren(title, over, again);
    again.focus();
    window.ruxamo_over = true;
    if (window.matchMedia('(display-mode: standalone), (display-mode: window-controls-overlay), (display-mode: minimal-ui)').matches)
        window.close();
}
