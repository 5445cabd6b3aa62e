// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// What the shell opens, as a browser can: a web page in a new tab that knows
// nothing of this one, a mail link by the browser's mail handler. Anything
// else has no handler here and, as a failed shell-open, passes silently.

export function shell_open(target) {
    if (/^https?:\/\//i.test(target)) {
        window.open(target, '_blank', 'noopener,noreferrer');
    } else if (/^mailto:/i.test(target)) {
        const link = document.createElement('a');
        link.href = target;
        link.click();
    }
}
