// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Read-outs for screen readers, the focus left where it is: a polite live
// region that only they see.

let region = null;

export function make_announcer(parent) {
    region = document.createElement('div');
    region.id = 'announce';
    region.className = 'visually-hidden';
    region.setAttribute('role', 'status');
    region.setAttribute('aria-live', 'polite');
    region.setAttribute('aria-atomic', 'true');
    parent.append(region);
}

export function announce(text) {
    if (!region) return;
    // The same words again are a new change only once the region was emptied.
    if (region.textContent === text) {
        region.textContent = '';
        setTimeout(() => (region.textContent = text), 100);
        return;
    }
    region.textContent = text;
}
