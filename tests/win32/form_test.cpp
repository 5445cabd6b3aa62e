// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The Win32 form base on its own: the stored frame at text height 13, the
// controls and client scaled by another text height, a new DPI, commands.
#include "platform/frame.h"
#include "platform/win32/application.h"
#include "platform/win32/form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace ruxamo {
namespace {

// Drives a small real form with window messages and compares what Windows then reports with the
// stored design numbers. Each test gets a new test_form, while one TApplication serves the whole
// suite. Expected places come from scale_design() and expected frames from platform::fit_frame(),
// fed with the decoration the system computes for a DPI, so the tests hold for other border
// widths. DPI changes are simulated by sending the messages directly, and the key tests ask for
// the routing first, then run it through a message loop.
constexpr design_rect frame{73, 48, 522, 242};
constexpr design_rect label_place{20, 25, 45, 13};
constexpr design_rect field_place{100, 20, 121, 21};
constexpr int button_id = 109;

RECT place_in(HWND form, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    // A null source window means the screen. The count of 2 converts both corners, the RECT being
    // read as two POINTs, so the result is in the form's client coordinates.
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A label, a field and a button at their stored places.
class test_form : public TForm {
public:
    test_form() {
        // The window comes first because the menu, the children and the handlers below need its
        // handle; loaded() is called last, when the controls exist and are wired up.
        create_window("Essai", frame, CreateMenu());
        AppendMenuW(GetMenu(handle()), MF_STRING, 201, L"&Fichier");
        label = make(L"STATIC", L"&Hors-taxe", label_place, 101);
        field = make(L"EDIT", L"", field_place, 102);
        button = make(L"BUTTON", L"C&alculer", {384, 16, 89, 65}, button_id);
        on(button, &test_form::clicked);
        on(TMenuItem{GetMenu(handle()), 201}, &test_form::clicked);
        loaded();
    }
    void clicked(HWND) { ++clicks; }

    HWND label, field, button;
    int clicks = 0;

private:
    // Passes the design numbers to the system unscaled, so fitting them to the text height is left
    // to the form. For a child window the menu parameter carries the control's id, which later
    // arrives in WM_COMMAND.
    HWND make(const wchar_t* type, const wchar_t* text, design_rect r, int id) {
        return CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE, r.left, r.top, r.width,
                               r.height, handle(),
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
};

// The application is made before the first form and deleted after the last: googletest calls
// SetUpTestSuite before it constructs a fixture, and `form` is a member, so it is rebuilt for each
// test and no click count or DPI carries over.
class FormTest : public testing::Test {
protected:
    static void SetUpTestSuite() { app = new TApplication(0, nullptr); }
    static void TearDownTestSuite() { delete app; }
    static TApplication* app;
    test_form form;
};
TApplication* FormTest::app = nullptr;

TEST(ScaleDesign, RoundsHalfUp) {
    struct row {
        int value, num, den, scaled;
    };
    // 21 * 16 / 13 is 25.8 and gives 26, 121 * 16 / 13 is 148.9 and gives 149; the exact halves
    // 0.5 and 1.5 go up to 1 and 2. Equal heights leave a value unchanged.
    for (const row& r : {row{21, 13, 13, 21}, row{21, 16, 13, 26}, row{121, 16, 13, 149},
                         row{13, 12, 13, 12}, row{1, 1, 2, 1}, row{3, 1, 2, 2}, row{0, 16, 13, 0}})
        EXPECT_EQ(scale_design(r.value, r.num, r.den), r.scaled)
            << r.value << " * " << r.num << " / " << r.den;
}

TEST_F(FormTest, AtTextHeight13TheFrameAndPlacesAreTheStoredOnes) {
    // The literal sizes below hold at this height alone, so with another font the test stops here
    // instead of reporting each of them.
    ASSERT_EQ(form.text_height(), 13) << "MS Sans Serif 8 pt at 96 dpi is not in the prefix";
    RECT r;
    GetWindowRect(form.handle(), &r);
    EXPECT_EQ(r.left, 73);
    EXPECT_EQ(r.top, 48);
    EXPECT_EQ(r.right - r.left, 522);
    EXPECT_EQ(r.bottom - r.top, 242);
    const RECT field = place_in(form.handle(), form.field);
    EXPECT_EQ(field.left, 100);
    EXPECT_EQ(field.top, 20);
    EXPECT_EQ(field.right - field.left, 121);
    EXPECT_EQ(field.bottom - field.top, 21);
}

// What the system draws around the form's client at `dpi`.
platform::decoration decoration_at(UINT dpi) {
    // Starting from an empty client, the adjusted rectangle is nothing but decoration. Its left
    // and top come out negative, so they are negated below: a left of -8 means a border 8 pixels
    // wide. TRUE counts the menu bar in.
    RECT r{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&r, WS_OVERLAPPEDWINDOW, TRUE, 0, dpi);
    return {double(-r.left), double(-r.top), double(r.right), double(r.bottom), 0};
}

int icon_width(HWND window, WPARAM which) {
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
    ICONINFO info{};
    // Returns 0 when there is no icon, which no expected width matches. GetIconInfo makes new
    // bitmaps that the caller has to delete; the icon itself stays the window's. A monochrome icon
    // has no colour bitmap, so its width is read from the mask.
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// How many colours the icon's picture has.
std::size_t icon_colours(HWND window, WPARAM which) {
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    BITMAPINFO format{};
    // The negative height asks for rows from the top down. At 32 bits a pixel the rows need no
    // padding, so width times height elements hold the picture: 1024 for 32 x 32.
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), bitmap.bmWidth, -bitmap.bmHeight, 1, 32, BI_RGB};
    std::vector<std::uint32_t> pixels(std::size_t(bitmap.bmWidth) * bitmap.bmHeight);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, info.hbmColor, 0, bitmap.bmHeight, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    std::set<std::uint32_t> colours;
    // Drops the top byte, which is no part of the colour, so pixels that differ there alone count
    // once.
    for (std::uint32_t p : pixels) colours.insert(p & 0xffffff);
    return colours.size();
}

TEST_F(FormTest, TheWindowsIconIsTheSixteenColourPictureAt32) {
    if (GetSystemMetricsForDpi(SM_CXICON, GetDpiForWindow(form.handle())) != 32)
        GTEST_SKIP() << "the system's icons are not 32 x 32 here";
    ASSERT_EQ(icon_width(form.handle(), ICON_BIG), 32);
    const std::size_t colours = icon_colours(form.handle(), ICON_BIG);
    // Also catches a failed read, which counts 0 colours, and a picture of a single colour.
    EXPECT_GT(colours, 1u);
    EXPECT_LE(colours, 16u) << "the 32-bit image of the same size was taken";
}

TEST_F(FormTest, TheClientIsTheRulesWhateverFrameTheSystemDraws) {
    const platform::decoration design = decoration_at(96);
    // The same decoration is passed as the design's and as the current one, since no DPI change
    // has taken place.
    const platform::fitted_frame fitted =
        platform::fit_frame(form.text_height(), design, design, frame);
    RECT client;
    GetClientRect(form.handle(), &client);
    // GetClientRect puts the top left corner at 0, 0, so right and bottom are the width and
    // height.
    EXPECT_EQ(client.right, fitted.client.width);
    EXPECT_EQ(client.bottom, fitted.client.height);
}

TEST_F(FormTest, ANewDpiGetsTheRulesSizeThenTheSuggestedRectangleAsItStands) {
    SIZE size{};
    // The first half of the exchange: the form is asked for its outer size at 192 dpi before
    // anything changes, and a nonzero answer says that it filled in `size`. The size is checked
    // further down, once the new text height is known.
    ASSERT_TRUE(
        SendMessageW(form.handle(), WM_GETDPISCALEDSIZE, 192, reinterpret_cast<LPARAM>(&size)))
        << "WM_GETDPISCALEDSIZE unanswered";
    // Where the system puts it, keeping the window under the pointer.
    RECT suggested{200, 100, 200 + size.cx, 100 + size.cy};
    SendMessageW(form.handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    // Read after WM_DPICHANGED, because the expected frame and places depend on the font the form
    // chose for the new DPI.
    const int height = form.text_height();
    ASSERT_GT(height, 13);
    const platform::fitted_frame expected =
        platform::fit_frame(height, decoration_at(96), decoration_at(192), frame);
    EXPECT_EQ(size.cx, expected.outer.width);
    EXPECT_EQ(size.cy, expected.outer.height);
    RECT window;
    GetWindowRect(form.handle(), &window);
    EXPECT_EQ(window.left, suggested.left);
    EXPECT_EQ(window.top, suggested.top);
    EXPECT_EQ(window.right, suggested.right);
    EXPECT_EQ(window.bottom, suggested.bottom);

    // Design numbers belong to text height 13: at a height of 26, for example, the left edge 100
    // would become 200.
    auto s = [&](int v) { return scale_design(v, height, 13); };
    const RECT field = place_in(form.handle(), form.field);
    EXPECT_EQ(field.left, s(100));
    EXPECT_EQ(field.top, s(20));
    EXPECT_EQ(field.right - field.left, s(121));
    EXPECT_EQ(field.bottom - field.top, s(21));
    const RECT label = place_in(form.handle(), form.label);
    EXPECT_EQ(label.top, s(25));
    // At least, not exactly: a label may be wider than its scaled place, while the field's width
    // above has to match.
    EXPECT_GE(label.right - label.left, s(45)) << "the label narrower than its scaled place";

    // Icons drawn for the new DPI, not scaled from the old.
    EXPECT_EQ(icon_width(form.handle(), ICON_BIG), GetSystemMetricsForDpi(SM_CXICON, 192));
    EXPECT_EQ(icon_width(form.handle(), ICON_SMALL), GetSystemMetricsForDpi(SM_CXSMICON, 192));
}

TEST_F(FormTest, AnyRectangleSuggestedIsTakenAsItStands) {
    // The size is a plain literal, not a result of fit_frame(), so the form passes by taking the
    // rectangle over and not by computing its own.
    RECT suggested{150, 90, 150 + 700, 90 + 333};
    SendMessageW(form.handle(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT window;
    GetWindowRect(form.handle(), &window);
    EXPECT_EQ(window.left, 150);
    EXPECT_EQ(window.top, 90);
    EXPECT_EQ(window.right - window.left, 700);
    EXPECT_EQ(window.bottom - window.top, 333);
}

TEST_F(FormTest, AMaximisedOrMinimisedWindowKeepsItsPlaceOnANewDpi) {
    for (int show : {SW_MAXIMIZE, SW_MINIMIZE}) {
        ShowWindow(form.handle(), show);
        RECT before, after;
        GetWindowRect(form.handle(), &before);
        // Would move and shrink the window if it were applied; `before` and `after` must match all
        // the same.
        RECT suggested{10, 10, 300, 200};
        SendMessageW(form.handle(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                     reinterpret_cast<LPARAM>(&suggested));
        GetWindowRect(form.handle(), &after);
        EXPECT_TRUE(EqualRect(&before, &after)) << "shown with " << show;
        // The place stays, but the font must still follow the DPI, or the text would have the old
        // size once the window is restored.
        EXPECT_GT(form.text_height(), 13) << "the font stays at the old DPI";
        ShowWindow(form.handle(), SW_RESTORE);
    }
}

TEST_F(FormTest, ClicksAndMenuItemsReachTheirHandlerAndEnterAndEscNone) {
    SendMessageW(form.handle(), WM_COMMAND, MAKEWPARAM(button_id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(form.button));
    // A menu command has 0 in the high word and no window in lParam, unlike the button's
    // notification above, so both ways of finding a handler are used.
    SendMessageW(form.handle(), WM_COMMAND, MAKEWPARAM(201, 0), 0);
    EXPECT_EQ(form.clicks, 2);
    // What IsDialogMessage sends for Enter and Esc.
    SendMessageW(form.handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    SendMessageW(form.handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Another notification of the button than a click.
    SendMessageW(form.handle(), WM_COMMAND, MAKEWPARAM(button_id, BN_SETFOCUS),
                 reinterpret_cast<LPARAM>(form.button));
    // Still 2: the three messages since the last check reached no handler.
    EXPECT_EQ(form.clicks, 2);
}

TEST_F(FormTest, MenuLettersGoBeforeTheControls) {
    MSG alt_f{form.handle(), WM_SYSCHAR, L'f', 0, 0, {}};
    MSG alt_a{form.handle(), WM_SYSCHAR, L'a', 0, 0, {}};
    MSG f{form.handle(), WM_CHAR, L'f', 0, 0, {}};
    // Alt+F is the letter of "&Fichier" in the menu. Alt+A belongs to the button "C&alculer", and
    // a plain f without Alt is ordinary typing, so both are refused.
    EXPECT_TRUE(is_menu_mnemonic(form.handle(), alt_f));
    EXPECT_FALSE(is_menu_mnemonic(form.handle(), alt_a));
    EXPECT_FALSE(is_menu_mnemonic(form.handle(), f));
}

TEST_F(FormTest, KeysReachTheDialogKeyboardOnlyAsMnemonicsAndTabs) {
    struct row {
        HWND to;
        UINT message;
        WPARAM key;
        key_route route;
    };
    // A popup without a parent, so it is not among the form's children. The fixture does not own
    // it, hence the DestroyWindow at the end.
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    const row rows[] = {
        // Bare letters, on a button or a field: never a mnemonic.
        {form.button, WM_CHAR, L'a', key_route::dispatch},
        {form.button, WM_CHAR, L'f', key_route::dispatch},
        {form.field, WM_CHAR, L'h', key_route::dispatch},
        // Alt+letter: the controls' mnemonics, the menu's first.
        {form.button, WM_SYSCHAR, L'a', key_route::dialog},
        {form.field, WM_SYSCHAR, L'f', key_route::dispatch},
        // Enter and Esc, down, up or as characters, do nothing.
        {form.button, WM_KEYDOWN, VK_RETURN, key_route::drop},
        {form.button, WM_KEYUP, VK_RETURN, key_route::drop},
        {form.field, WM_KEYDOWN, VK_ESCAPE, key_route::drop},
        {form.button, WM_CHAR, L'\r', key_route::drop},
        {form.handle(), WM_CHAR, 0x1b, key_route::drop},
        // Tab moves, Space reaches the button.
        {form.button, WM_KEYDOWN, VK_TAB, key_route::dialog},
        {form.button, WM_KEYDOWN, VK_SPACE, key_route::dialog},
        // Another window's keys are its own.
        {other, WM_KEYDOWN, VK_RETURN, key_route::dispatch},
    };
    for (const row& r : rows) {
        const MSG message{r.to, r.message, r.key, 0, 0, {}};
        EXPECT_EQ(route_key(form.handle(), message), r.route)
            << "message " << r.message << " key " << r.key;
    }
    DestroyWindow(other);
}

TEST_F(FormTest, ABareLetterOrEnterOnAFocusedButtonClicksNothing) {
    // Through the loop's own routing: "C&alculer" takes Alt+A only.
    ShowWindow(form.handle(), SW_SHOWNORMAL);
    SetFocus(form.button);
    PostMessageW(form.button, WM_CHAR, L'a', 0);
    PostMessageW(form.button, WM_KEYDOWN, VK_RETURN, 0);
    // Bit 29 of lParam is the context code, which tells that Alt was held down with the key.
    PostMessageW(form.button, WM_SYSCHAR, L'a', 1 << 29);
    // Marks the end. Posted last, it is fetched after the keys above, so the loop stops instead of
    // waiting for further input.
    PostMessageW(nullptr, WM_USER, 0, 0);
    MSG message;
    // Comparing with > 0 also ends the loop on WM_QUIT, which gives 0, and on an error, which
    // gives -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0 && message.message != WM_USER)
        deliver(form.handle(), message);
    // Alt+A alone clicked.
    EXPECT_EQ(form.clicks, 1);
}

} // namespace
} // namespace ruxamo
