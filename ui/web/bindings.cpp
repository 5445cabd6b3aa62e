// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The window module as the page sees it: the window's description (layout,
// menu, texts, links) as plain objects, and the commands, whose arithmetic
// faults come back as the error report's text instead of a C++ exception.
#include "core/fault.h"
#include "ui/commands.h"
#include "ui/layout.h"
#include "ui/links.h"
#include "ui/texts.h"
#include "ui/web/page_texts.h"

#include "settings.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <variant>

namespace ruxamo::ui::web {

namespace {

using emscripten::val;

const char* kind_name(control_kind kind) {
    switch (kind) {
    case control_kind::label: return "label";
    case control_kind::edit: return "edit";
    case control_kind::button: break;
    }
    return "button";
}

// A text's Alt letter as the layer reads it: the page underlines `letter`
// between `before` and `after`, and compares key presses with the key.
val mark_of(const platform::mnemonic& m) {
    val mark = val::object();
    mark.set("before", m.before);
    mark.set("letter", m.letter);
    mark.set("after", m.after);
    return mark;
}

// Sets text, plain, mark and the Alt letter of `out` from `text`.
void set_text(val& out, const char* text, bool takes_alt = true) {
    const platform::mnemonic m = platform::read_mnemonic(text);
    out.set("text", std::string(text));
    out.set("plain", m.plain);
    out.set("mark", mark_of(m));
    out.set("marked", m.key);
    out.set("alt", takes_alt ? m.key : std::string());
}

val place_of(const rect& r) {
    val place = val::object();
    place.set("left", r.left);
    place.set("top", r.top);
    place.set("width", r.width);
    place.set("height", r.height);
    return place;
}

val control_of_layout(const control& c) {
    val out = val::object();
    out.set("id", static_cast<int>(c.id));
    out.set("kind", std::string(kind_name(c.kind)));
    out.set("name", std::string(c.name));
    out.set("place", place_of(c.place));
    set_text(out, c.text, c.id != alt_letter_left_to_menu);
    out.set("tab", c.tab);
    for (field f : fields) {
        if (c.id == field_label(f)) out.set("for", std::string(control_of(field_control(f)).name));
        if (c.id == field_control(f)) out.set("field", static_cast<int>(f));
        if (c.id == reset_button(f)) {
            out.set("field", static_cast<int>(f));
            out.set("accessibleName", reset_button_name(f));
            out.set("description", reset_button_description(f));
        }
    }
    return out;
}

val menu_of_layout() {
    val bar = val::array();
    for (const pull_down& p : menu) {
        val pd = val::object();
        pd.set("name", std::string(p.name));
        set_text(pd, p.text);
        val items = val::array();
        for (const menu_item& i : p.items) {
            val item = val::object();
            item.set("id", static_cast<int>(i.id));
            item.set("name", std::string(i.name));
            set_text(item, i.text);
            items.call<void>("push", item);
        }
        pd.set("items", items);
        bar.call<void>("push", pd);
    }
    return bar;
}

val window_description() {
    val w = val::object();
    w.set("form", std::string(form_name));
    w.set("caption", std::string(caption));
    w.set("version", std::string(settings::version));
    w.set("description", std::string(RUXAMO_DESCRIPTION));
    w.set("designTextHeight", design_text_height);
    w.set("client", place_of(client_area));
    val controls_out = val::array();
    for (const control& c : controls) controls_out.call<void>("push", control_of_layout(c));
    w.set("controls", controls_out);
    w.set("menu", menu_of_layout());

    val texts = val::object();
    texts.set("lineBreak", std::string(line_break));
    texts.set("infoTitle", std::string(info_title));
    texts.set("ok", std::string(platform::ok_text));
    texts.set("errorTitle", platform::application_title(program_file));
    texts.set("farewell", farewell_text());
    texts.set("usage", usage_text());
    texts.set("about", about_text());
    texts.set("menuBar", std::string(menu_bar_name));
    texts.set("over", std::string(program_over));
    texts.set("again", std::string(start_again));
    w.set("texts", texts);

    val links = val::object();
    links.set("mnu_hpg", author_home_page());
    links.set("mnu_tva", program_page());
    links.set("mnu_msg", mail_link());
    links.set("mnu_calc", std::string(calculator));
    w.set("links", links);
    return w;
}

// {texts, readOut} after a calculation, {info} for show_info, {fault} for the
// error report; the fields keep their texts in the last two cases.
val calculate(const std::string& hta, const std::string& tva, const std::string& mtv,
              const std::string& ttc) {
    val out = val::object();
    try {
        const calculation shown = calculate_fields(hta, tva, mtv, ttc);
        if (const auto* r = std::get_if<results>(&shown)) {
            val texts = val::array();
            for (const auto& text : r->texts) texts.call<void>("push", text);
            out.set("texts", texts);
            out.set("readOut", r->read_out);
        } else {
            out.set("info", std::get<std::string>(shown));
        }
    } catch (const arith_fault& fault) {
        out.set("fault", platform::fault_text(fault));
    }
    return out;
}

std::string reset(int f) { return reset_field(static_cast<field>(f)); }

int scale(int value, int num, int den) { return scale_design(value, num, den); }

} // namespace

EMSCRIPTEN_BINDINGS(u_tva) {
    emscripten::function("window_description", &window_description);
    emscripten::function("form_create", &form_create);
    emscripten::function("calculate", &calculate);
    emscripten::function("reset_field", &reset);
    emscripten::function("scale_design", &scale);
}

} // namespace ruxamo::ui::web
