// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The form base of the page: the window built from its description (menu bar,
// labels, fields, buttons at their places scaled by text height / 13, or in
// one column where that window is wider than the screen), the keyboard of a
// dialog (Alt letters, Tab in layout order, Enter and Esc doing nothing) and
// the WAI-ARIA menubar pattern.

// A text with its Alt letter underlined, as nodes: "C&alculer" -> C<u>a</u>lculer.
// The module reads the "&" (`mark`: before, letter, after); the page only draws it.
function marked_text({ before, letter, after }) {
    const nodes = [];
    if (before) nodes.push(document.createTextNode(before));
    if (letter) {
        const u = document.createElement('u');
        u.textContent = letter;
        nodes.push(u);
    }
    if (after) nodes.push(document.createTextNode(after));
    return nodes;
}

function element(tag, props = {}, children = []) {
    const e = document.createElement(tag);
    for (const [key, value] of Object.entries(props)) {
        if (key === 'class') e.className = value;
        else if (key.startsWith('aria-') || key === 'role') e.setAttribute(key, value);
        else e[key] = value;
    }
    e.append(...children);
    return e;
}

// The letter an Alt+key press stands for: the typed character, or the key's
// own letter where Alt changes the character (macOS Option).
function alt_key_letter(event) {
    if (event.key.length === 1 && !/[\u0080-\uffff]/.test(event.key)) return event.key.toLowerCase();
    const code = /^Key([A-Z])$/.exec(event.code);
    return code ? code[1].toLowerCase() : '';
}

export class Form {
    // built: what the window module gave at build time (its description and
    // places scaled for the usual text heights); module: a promise of the
    // module, whose scale_design serves any other height; handlers: one
    // function per control and menu item name.
    constructor(root, built, module, handlers) {
        const description = built.description;
        this.description = description;
        this.scaled = built.scaled;
        this.module = module;
        this.handlers = handlers;
        this.controls = new Map();
        this.root = root;
        this.pull_downs = [];
        this.before_menu = null;

        const title = element('h1', { class: 'caption', id: 'caption' }, [description.caption]);
        this.menubar = this.build_menu(description.menu, description.texts.menuBar);
        this.client = element('div', { class: 'client' });
        for (const c of description.controls) this.client.append(this.build_control(c));
        this.window = element('div', { class: 'window', id: description.form }, [title, this.menubar, this.client]);
        root.append(this.window);

        // The text height decides the scale; when it changes (the user's font
        // size, say) the controls are placed again. Zoom scales it all alike.
        this.probe = element('span', { class: 'text-probe', 'aria-hidden': 'true' }, ['Hg']);
        this.client.append(this.probe);
        this.coarse = window.matchMedia('(pointer: coarse)');
        this.layout();
        // So does the screen's width (a phone turned, a window made narrower).
        const again = () => this.layout();
        new ResizeObserver(again).observe(this.probe);
        new ResizeObserver(again).observe(document.documentElement);
        this.coarse.addEventListener('change', () => {
            this.laid_out_for = null;
            this.layout();
        });
        document.addEventListener('keydown', (event) => this.on_key(event), true);
        document.addEventListener('pointerdown', (event) => {
            if (!this.menubar.contains(event.target)) this.close_menus();
        });
    }

    build_control(c) {
        let e;
        switch (c.kind) {
        case 'label':
            e = element('label', { htmlFor: c.for }, marked_text(c.mark));
            break;
        case 'edit':
            e = element('input', { type: 'text', autocomplete: 'off', spellcheck: false });
            e.setAttribute('autocapitalize', 'off');
            // Safari on iOS would otherwise correct what is typed, amounts included.
            e.setAttribute('autocorrect', 'off');
            break;
        default:
            e = element('button', { type: 'button' }, marked_text(c.mark));
            e.addEventListener('click', () => this.run(c.name));
            if (c.accessibleName) e.setAttribute('aria-label', c.accessibleName);
            if (c.description) {
                const d = element('span', { id: c.name + '_description', hidden: true }, [c.description]);
                this.client.append(d);
                e.setAttribute('aria-describedby', d.id);
            }
        }
        e.id = c.name;
        e.className = c.kind;
        // A field's Alt letter is its label's.
        const label = this.description.controls.find((l) => l.for === c.name);
        const letter = c.kind === 'edit' ? label && label.marked : c.kind === 'button' && c.alt;
        if (letter) e.setAttribute('aria-keyshortcuts', 'Alt+' + letter.toUpperCase());
        this.controls.set(c.name, e);
        return e;
    }

    build_menu(menu, name) {
        const bar = element('ul', { class: 'menubar', role: 'menubar', 'aria-label': name });
        menu.forEach((p, index) => {
            const top = element('button', {
                type: 'button', id: p.name, role: 'menuitem', tabIndex: index === 0 ? 0 : -1,
                'aria-haspopup': 'menu', 'aria-expanded': 'false',
                'aria-keyshortcuts': 'Alt+' + p.alt.toUpperCase(),
            }, marked_text(p.mark));
            const list = element('ul', { class: 'menu', role: 'menu', id: p.name + '_menu', 'aria-labelledby': p.name, hidden: true });
            const items = p.items.map((item) => {
                const b = element('button', { type: 'button', id: item.name, role: 'menuitem', tabIndex: -1 }, marked_text(item.mark));
                b.addEventListener('click', () => this.choose(item.name));
                list.append(element('li', { role: 'none' }, [b]));
                return { element: b, alt: item.alt, plain: item.plain };
            });
            top.setAttribute('aria-controls', list.id);
            top.addEventListener('click', () => (list.hidden ? this.open_menu(index, 0) : this.close_menus(true)));
            bar.append(element('li', { role: 'none' }, [top, list]));
            this.pull_downs.push({ top, list, items, alt: p.alt });
        });
        bar.addEventListener('keydown', (event) => this.on_menu_key(event));
        bar.addEventListener('focusout', (event) => {
            if (!bar.contains(event.relatedTarget)) this.close_menus();
        });
        return bar;
    }

    // Places and sizes in CSS pixels: design values times text height / 13,
    // by the module's rule, as it gave them at build time or as it gives them
    // now. Where that window is wider than the screen, the same controls go
    // in one column instead (narrow_places).
    layout() {
        const height = Math.round(this.probe.getBoundingClientRect().height);
        const screen = document.documentElement.clientWidth;
        if (height === this.laid_out_for && screen === this.laid_out_width) return;
        const design = this.description.designTextHeight;
        const row = this.scaled.rows[height - this.scaled.first];
        if (!row && !this.scale_design) {
            // A height not foreseen: hidden until the module gives the places.
            this.window.style.visibility = 'hidden';
            this.module.then((m) => {
                this.scale_design = m.scale_design;
                this.layout();
            });
            return;
        }
        this.laid_out_for = height;
        this.laid_out_width = screen;
        this.window.style.visibility = '';
        const s = row ? (v) => row[this.scaled.values.indexOf(v)] : (v) => this.scale_design(v, height, design);
        const px = (v) => v + 'px';
        const client = this.description.client;
        const border = (e) => {
            const style = getComputedStyle(e);
            return parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
        };
        // The room around the client in the desktop arrangement: the page's
        // padding (1em each side) and the window's border.
        const em = parseFloat(getComputedStyle(this.root).fontSize);
        const narrow = s(client.width) + 2 * em + border(this.window) > screen;
        this.root.classList.toggle('narrow', narrow);
        const arrangement = narrow ? this.narrow_places(s, screen - border(this.window)) : {
            width: s(client.width), height: s(client.height),
            places: Object.fromEntries(this.description.controls.map((c) =>
                [c.name, [c.place.left, c.place.top, c.place.width, c.place.height].map(s)])),
        };
        this.client.style.width = px(arrangement.width);
        this.client.style.height = px(arrangement.height);
        for (const c of this.description.controls) {
            const e = this.controls.get(c.name).style;
            const [left, top, width, h] = arrangement.places[c.name];
            e.left = px(left);
            e.top = px(top);
            // A label is at least as wide as its text.
            (c.kind === 'label' ? (e.minWidth = px(width)) : (e.width = px(width)));
            e.height = px(h);
        }
        this.window.dataset.textHeight = height;
        this.window.dataset.arrangement = narrow ? 'column' : 'desktop';
    }

    // The one-column arrangement, for a screen narrower than the window: each
    // field under its label with its reset button beside it, in the design's
    // order, then the buttons that belong to no field side by side. Sizes are
    // the design's scaled ones, the fields taking the width that is left, but
    // never less than the reset buttons; the spaces are the design's between
    // a field and its reset button, at most a sixteenth of the screen; no
    // control is smaller than a touch target (24 px, 44 on a touch screen).
    narrow_places(s, width) {
        const controls = this.description.controls;
        const reset_of = (f) => controls.find((c) => c.kind === 'button' && c.field === f);
        const edits = controls.filter((c) => c.kind === 'edit');
        const first = edits[0].place, first_reset = reset_of(edits[0].field).place;
        const gap = Math.min(s(first_reset.left) - s(first.left) - s(first.width), Math.floor(width / 16));
        const target = this.coarse.matches ? 44 : 24;
        const places = {};
        let y = gap;
        for (const edit of edits) {
            const label = controls.find((c) => c.for === edit.name);
            const reset = reset_of(edit.field);
            places[label.name] = [gap, y, width - 2 * gap, s(label.place.height)];
            y += s(label.place.height) + Math.round(gap / 4);
            const h = Math.max(s(edit.place.height), s(reset.place.height), target);
            const w = Math.min(Math.max(s(reset.place.width), target), Math.floor((width - 3 * gap) / 2));
            places[edit.name] = [gap, y, width - 3 * gap - w, h];
            places[reset.name] = [width - gap - w, y, w, h];
            y += h + gap;
        }
        const others = controls.filter((c) => c.kind === 'button' && c.field === undefined);
        const w = Math.floor((width - (others.length + 1) * gap) / others.length);
        let tallest = 0;
        others.forEach((c, i) => {
            const h = Math.max(s(c.place.height), target);
            places[c.name] = [gap + i * (w + gap), y, w, h];
            tallest = Math.max(tallest, h);
        });
        return { width, height: y + tallest + gap, places };
    }

    field(name) { return this.controls.get(name); }

    // The first control in Tab order has the focus when the window opens.
    focus_first() { this.controls.get(this.description.controls.find((c) => c.tab === 0).name).focus(); }

    run(name) {
        const handler = this.handlers[name];
        if (handler) handler();
    }

    modal_open() { return document.querySelector('dialog[open]') !== null; }

    on_key(event) {
        if (this.modal_open() || event.defaultPrevented) return;
        if (event.key === 'F10' && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
            event.preventDefault();
            this.enter_menu(0, null);
            return;
        }
        if (!event.altKey || event.ctrlKey || event.metaKey) return;
        const letter = alt_key_letter(event);
        if (!letter) return;
        // Menu letters go before the controls', as in a dialog with a menu bar.
        const p = this.pull_downs.findIndex((pd) => pd.alt === letter);
        if (p >= 0) {
            event.preventDefault();
            this.open_menu(p, 0);
            return;
        }
        for (const c of this.description.controls) {
            if (c.kind === 'label' && c.marked === letter) {
                event.preventDefault();
                this.close_menus();
                const target = this.controls.get(c.for);
                target.focus();
                target.select();
                return;
            }
            if (c.kind === 'button' && c.alt === letter) {
                event.preventDefault();
                this.close_menus();
                this.run(c.name);
                return;
            }
        }
    }

    // Focus moves to a menu bar item, remembering where to come back to.
    enter_menu(index, item) {
        const active = document.activeElement;
        if (!this.menubar.contains(active)) this.before_menu = active;
        this.pull_downs.forEach((pd, i) => (pd.top.tabIndex = i === index ? 0 : -1));
        if (item === null) this.pull_downs[index].top.focus();
    }

    open_menu(index, item) {
        this.enter_menu(index, item);
        this.close_menus();
        const pd = this.pull_downs[index];
        pd.list.hidden = false;
        pd.top.setAttribute('aria-expanded', 'true');
        // A menu that would go past the screen's right edge is moved left.
        pd.list.style.left = '';
        const right = pd.list.getBoundingClientRect().right - document.documentElement.clientWidth;
        if (right > 0) pd.list.style.left = -Math.min(right, pd.top.getBoundingClientRect().left) + 'px';
        const n = pd.items.length;
        pd.items[((item % n) + n) % n].element.focus();
    }

    close_menus(focus_top = false) {
        for (const pd of this.pull_downs) {
            if (pd.list.hidden) continue;
            pd.list.hidden = true;
            pd.top.setAttribute('aria-expanded', 'false');
            if (focus_top) pd.top.focus();
        }
    }

    leave_menu() {
        this.close_menus();
        const back = this.before_menu;
        this.before_menu = null;
        if (back && back.isConnected && back !== document.body) back.focus();
        else this.focus_first();
    }

    choose(name) {
        this.leave_menu();
        this.run(name);
    }

    on_menu_key(event) {
        if (event.altKey || event.ctrlKey || event.metaKey) return;
        const p = this.pull_downs.findIndex((pd) => pd.top === event.target || pd.list.contains(event.target));
        if (p < 0) return;
        const pd = this.pull_downs[p];
        const n = this.pull_downs.length;
        const in_menu = pd.list.contains(event.target);
        const at = pd.items.findIndex((item) => item.element === event.target);
        const key = event.key;
        let handled = true;
        if (key === 'ArrowRight' || key === 'ArrowLeft') {
            const next = (p + (key === 'ArrowRight' ? 1 : n - 1)) % n;
            if (in_menu || !pd.list.hidden) this.open_menu(next, 0);
            else this.enter_menu(next, null);
        } else if (!in_menu && (key === 'ArrowDown' || key === 'Enter' || key === ' ')) {
            this.open_menu(p, 0);
        } else if (!in_menu && key === 'ArrowUp') {
            this.open_menu(p, -1);
        } else if (!in_menu && (key === 'Home' || key === 'End')) {
            this.enter_menu(key === 'Home' ? 0 : n - 1, null);
        } else if (!in_menu && key.length === 1 && this.pull_downs.some((other) => other.alt === key.toLowerCase())) {
            // On the bar, a pull-down's letter opens it.
            this.open_menu(this.pull_downs.findIndex((other) => other.alt === key.toLowerCase()), 0);
        } else if (in_menu && (key === 'ArrowDown' || key === 'ArrowUp')) {
            const m = pd.items.length;
            pd.items[(at + (key === 'ArrowDown' ? 1 : m - 1)) % m].element.focus();
        } else if (in_menu && (key === 'Home' || key === 'End')) {
            pd.items[key === 'Home' ? 0 : pd.items.length - 1].element.focus();
        } else if (in_menu && (key === 'Enter' || key === ' ')) {
            this.choose(pd.items[at].element.id);
        } else if (key === 'Escape') {
            if (in_menu) this.close_menus(true);
            else this.leave_menu();
        } else if (key === 'Tab') {
            this.close_menus();
            handled = false;
        } else if (in_menu && key.length === 1) {
            const letter = key.toLowerCase();
            const marked = pd.items.find((item) => item.alt === letter);
            if (marked) this.choose(marked.element.id);
            else {
                // The next item that starts with the letter, round the menu.
                const m = pd.items.length;
                for (let i = 1; i <= m; ++i) {
                    const item = pd.items[(at + i) % m];
                    if (item.plain.toLowerCase().startsWith(letter)) {
                        item.element.focus();
                        break;
                    }
                }
            }
        } else {
            handled = false;
        }
        if (handled) {
            event.preventDefault();
            event.stopPropagation();
        }
    }
}
