// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The main window driven as a person would: real key and mouse events on the
// real form.
#include "fixture.h"
#include "tests.h"

#include "calculators.h"
#include "core/solver.h"
#include "platform/qt/application.h"
#include "platform/qt/message_form.h"
#include "platform/qt/shell.h"
#include "settings.h"
#include "ui/commands.h"
#include "ui/qt/u_tva.h"

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <climits>
#include <memory>
#include <vector>

using namespace ruxamo;
using namespace ruxamo::test;

namespace {

// The same index stands for the same row in these arrays: 0 is Hors-taxe, 1 the rate, 2 the VAT
// amount, 3 the TTC. field(), type_fields() and reset_buttons() count on it, so that
// reset_names[2] must empty field_names[2]. Reorder one and the others must follow.
const char* const field_names[4] = {"txt_hta", "txt_tva", "txt_mtv", "txt_ttc"};
const char* const reset_names[4] = {"cmd_hta", "cmd_tva", "cmd_mtv", "cmd_ttc"};
const char* const label_names[4] = {"lbl_hta", "lbl_tva", "lbl_mtv", "lbl_ttc"};

// A result as the window shows it, right-aligned by leading spaces to 16 characters: "100.00" gets
// ten of them. A longer text would come back unchanged, not cut.
QString pad(const char* text) { return QString::fromUtf8(text).rightJustified(16); }

// The literals and settings are UTF-8, accents included, so Latin-1 decoding would garble them.
QString from(const char* text) { return QString::fromUtf8(text); }

} // namespace

// Qt Test runs each slot once per row of its _data table, between init() and cleanup(), so each
// row starts with a new form and an empty list of requests. A slot types and clicks through the
// helpers above, then compares the four fields, the answered box or the recorded requests. One
// object of this class serves the whole run, so whatever a slot changes outside the form must be
// put back.
class window_test : public QObject {
    Q_OBJECT

    std::unique_ptr<Tfrm_tva> form;
    // What the form asked the shell to open, in order. The launcher set in init() fills it and
    // nothing is started.
    std::vector<shell_request> requests;

    // Finds a control by object name and by type, so a right name on the wrong class fails too.
    // The callers use the pointer unchecked, hence qFatal, which ends the program, rather than a
    // null return.
    template <class W>
    W* control(const char* name) {
        W* widget = form->findChild<W*>(QString::fromLatin1(name));
        if (!widget) qFatal("no control %s", name);
        return widget;
    }
    QLineEdit* field(int i) { return control<QLineEdit>(field_names[i]); }

    // The four texts in row order, so that one comparison covers a whole calculation and also
    // catches a field changed by mistake.
    QStringList fields() {
        QStringList texts;
        for (int i = 0; i < 4; ++i) texts << field(i)->text();
        return texts;
    }
    // Types into the fields as a person would: click, then keys.
    void type_fields(const QStringList& texts) {
        // Rows are filled from 0 to 3, so the focus ends in the last field, on which
        // alt_a_calculates() relies.
        for (int i = 0; i < 4; ++i) {
            QTest::mouseClick(field(i), Qt::LeftButton);
            // The old text goes first, as a field may hold an earlier entry or a padded result:
            // fault() types over its own values. An empty string in the list thus means a field
            // left empty.
            field(i)->selectAll();
            QTest::keyClick(field(i), Qt::Key_Delete);
            if (!texts[i].isEmpty()) QTest::keyClicks(field(i), texts[i]);
        }
    }
    // The click is delivered before this returns, so callers can compare the fields at once. When
    // the click opens a modal box, the modal_answer must already exist, since the box runs inside
    // this call.
    void click(const char* button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }

    // Opens the pulldown from the menu bar and picks the item with the mouse,
    // as a person does: the pointer slides onto the item, which lights up,
    // then clicks. Qt lights an item only once the pointer has moved since
    // the menu opened (some distance, or a few motions).
    void click_menu(const char* pulldown, const char* item) {
        auto* bar = control<QMenuBar>("mmnu_ruxamo");
        auto* menu = control<QMenu>(pulldown);
        QAction* action = form->findChild<QAction*>(QString::fromLatin1(item));
        // A failed check in a helper leaves only the helper. Callers therefore test
        // currentTestFailed() before they go on.
        QVERIFY(action);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        // The popup is shown through the window system, so its visibility and then its exposure
        // are awaited. Pointer moves sent to it earlier could be lost.
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // The rectangle is in the menu's own coordinates, as both the moves and the final click
        // need.
        const QRect row = menu->actionGeometry(action);
        const int steps = 8;
        // Nine moves, from the left edge of the item to its centre at constant height. With an
        // edge at 0 and a centre at 80 they fall on 0, 10, 20 and so on to 80; the last lands
        // exactly where the click follows.
        for (int i = 0; i <= steps; ++i)
            QTest::mouseMove(
                menu->windowHandle(),
                QPoint(row.left() + (row.center().x() - row.left()) * i / steps, row.center().y()));
        // Clicking before the item is lit would not be what a person does, and the item might not
        // be triggered.
        QTRY_COMPARE(menu->activeAction(), action);
        QTest::mouseClick(menu, Qt::LeftButton, {}, row.center());
    }

private Q_SLOTS:
    // arm_watchdog() comes first and disarm_watchdog() last in cleanup(), so the making and the
    // destruction of the form lie between them as well.
    void init() {
        arm_watchdog(QTest::currentTestFunction());
        requests.clear();
        // Set before the form exists, so no request of the form can reach the real launcher.
        // Answering true tells the form that the request went through.
        set_shell_launcher([this](const shell_request& r) {
            requests.push_back(r);
            return true;
        });
        form = std::make_unique<Tfrm_tva>();
        form->show();
        form->activateWindow();
        // Key events and focus checks need the active window; without this wait the first keys
        // could come too early.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Puts the focus in the first field, the known starting point of each test. mnemonics()
        // has to move it away for that reason.
        QTest::mouseClick(field(0), Qt::LeftButton);
    }
    // Qt Test calls this after a failed test too. No modal box may outlive the test that opened
    // it. The launcher is replaced only once the form is gone, and the replacement drops the
    // lambda that holds this object's address.
    void cleanup() {
        QVERIFY(!QApplication::activeModalWidget());
        form.reset();
        set_shell_launcher({});
        disarm_watchdog();
    }

    void window_and_messages() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Programme RUXAMO"));
        // The widget's title is only a property; the handle's title is the one given to the native
        // window.
        QCOMPARE(form->windowHandle()->title(), QStringLiteral("Programme RUXAMO"));
        QVERIFY(!form->windowIcon().isNull());
        // font() gives the family asked for, whether or not it is installed. The family really
        // used comes from QFontInfo, and is logged below because the layout depends on its text
        // height.
        QCOMPARE(form->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(form->font().pointSize(), 8);
        QCOMPARE(form->frameGeometry().topLeft(), QPoint(73, 48));
        qInfo("font used: %s, text height %d for the design's %d",
              qPrintable(QFontInfo(form->font()).family()), form->text_height(),
              TForm::design_text_height);
        // FormCreate has set the refusals, and nothing else: the fields are empty.
        QCOMPARE(msg_too_few, std::string("Renseigner DEUX valeurs..."));
        QCOMPARE(msg_too_many, std::string("Renseigner DEUX valeurs seulement..."));
        // Only the mention of TTC is checked here. The exact wording is compared in the tests of
        // the commands, which need no window.
        QVERIFY(msg_ttc.find("TTC") != std::string::npos);
        QCOMPARE(fields(), QStringList({"", "", "", ""}));
    }

    // Every control at its place, scaled by the real text height, its text whole.
    void layout_data() {
        // The rectangles are x, y, width and height at the design's text height; layout() scales
        // them. The text keeps its & marker, as the control stores it. The fourteen rows match the
        // number of controls that client_area() expects.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QRect>("design");
        QTest::addColumn<QString>("text");
        QTest::newRow("lbl_hta") << QByteArray("lbl_hta") << QRect(20, 25, 45, 13) << "&Hors-taxe";
        QTest::newRow("lbl_tva") << QByteArray("lbl_tva") << QRect(20, 65, 38, 13) << "&TVA (%)";
        QTest::newRow("lbl_mtv") << QByteArray("lbl_mtv") << QRect(20, 105, 63, 13)
                                 << "&Montant TVA";
        QTest::newRow("lbl_ttc") << QByteArray("lbl_ttc") << QRect(20, 145, 63, 13)
                                 << "Montant TT&C";
        QTest::newRow("txt_hta") << QByteArray("txt_hta") << QRect(100, 20, 121, 21) << "";
        QTest::newRow("txt_tva") << QByteArray("txt_tva") << QRect(100, 60, 121, 21) << "";
        QTest::newRow("txt_mtv") << QByteArray("txt_mtv") << QRect(100, 100, 121, 21) << "";
        QTest::newRow("txt_ttc") << QByteArray("txt_ttc") << QRect(100, 140, 121, 21) << "";
        QTest::newRow("cmd_cal") << QByteArray("cmd_cal") << QRect(384, 16, 89, 65) << "C&alculer";
        QTest::newRow("cmd_hta") << QByteArray("cmd_hta") << QRect(240, 18, 75, 25) << "<-Rà0";
        QTest::newRow("cmd_tva") << QByteArray("cmd_tva") << QRect(240, 58, 75, 25) << "<-Rà0";
        QTest::newRow("cmd_mtv") << QByteArray("cmd_mtv") << QRect(240, 98, 75, 25) << "<-Rà0";
        QTest::newRow("cmd_ttc") << QByteArray("cmd_ttc") << QRect(240, 138, 75, 25) << "<-Rà0";
        QTest::newRow("cmd_end") << QByteArray("cmd_end") << QRect(384, 96, 89, 65) << "&Fin";
    }
    void layout() {
        QFETCH(QByteArray, name);
        QFETCH(QRect, design);
        QFETCH(QString, text);
        QWidget* widget = control<QWidget>(name.constData());
        // The form measures its own text height, so the expected places follow the font in use
        // instead of assuming one.
        const int num = form->text_height(), den = TForm::design_text_height;
        auto s = [&](int v) { return scale_design(v, num, den); };
        const QRect expected(s(design.x()), s(design.y()), s(design.width()), s(design.height()));
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            shown = label->text();
            // A label may be wider than designed, to keep its text whole in another font, so its
            // width is only a lower bound. Position and height stay exact.
            QCOMPARE(label->pos(), expected.topLeft());
            QCOMPARE(label->height(), expected.height());
            QVERIFY(label->width() >= expected.width());
            // A widened label still ends before its field.
            QVERIFY(label->geometry().right() < s(100));
        } else {
            // Fields and buttons have exactly the scaled rectangle. For a field, shown stays a
            // null string, which equals the empty text of its row.
            QCOMPARE(widget->geometry(), expected);
            if (auto* button = qobject_cast<QPushButton*>(widget)) shown = button->text();
        }
        QCOMPARE(shown, text);
        // The text fits inside its control in the font actually used.
        const QFontMetrics metrics = widget->fontMetrics();
        // The & only marks the underlined letter and is not drawn, so it is removed before
        // measuring.
        QVERIFY2(metrics.horizontalAdvance(QString(text).remove(u'&')) <= widget->width(),
                 qPrintable(QStringLiteral("%1 is wider than %2").arg(text).arg(widget->width())));
        QVERIFY(metrics.height() <= widget->height());
    }

    // The client area below the menu bar is the stored one scaled like the
    // controls, so each control lies wholly inside it; the menu bar and the
    // window manager's frame keep their own sizes. At the layout's own text
    // height the outer frame is the stored one exactly.
    void client_area() {
        const int num = form->text_height(), den = TForm::design_text_height;
        auto s = [&](int v) { return scale_design(v, num, den); };
        // Margins are null when the window has no frame, as without a window manager. The form's
        // assumed frame then stands in, so the same sums apply in both cases.
        QMargins frame = form->windowHandle()->frameMargins();
        const bool framed = !frame.isNull();
        if (!framed) frame = TForm::assumed_frame;
        auto* bar = control<QMenuBar>("mmnu_ruxamo");
        QCOMPARE(bar->height(), bar->sizeHint().height());
        // One line of text in the menu bar: at 13 it is shorter by the difference.
        const int bar_at_design = bar->height() - (num - den);
        // The stored outer size is 522 by 242. Taking off the frame and the menu bar at design
        // height leaves the client area to be scaled. If the text is 16 high against 13, a bar of
        // 24 counts here as 24 - 3 = 21.
        const QSize design(522 - frame.left() - frame.right(),
                           242 - frame.top() - frame.bottom() - bar_at_design);
        QWidget* client = form->centralWidget();
        // The client area starts right under the bar at its real height, while its own size is
        // scaled from the design.
        QCOMPARE(client->geometry(),
                 QRect(0, bar->height(), s(design.width()), s(design.height())));
        const auto controls = client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Direct children only, so parts nested inside a control are not counted. A control added
        // to the form needs a new count here and a row in layout_data().
        QCOMPARE(controls.size(), 14);
        for (QWidget* c : controls)
            QVERIFY2(client->rect().contains(c->geometry()), qPrintable(c->objectName()));
        QCOMPARE(form->frameGeometry().topLeft(), QPoint(73, 48));
        // The exact outer size holds only with a real frame and unscaled text; otherwise rounding,
        // the assumed frame or a taller bar would change it.
        if (num == den && framed) QCOMPARE(form->frameGeometry(), QRect(73, 48, 522, 242));
    }

    // Resized, the window keeps its controls where they were; it has no minimum size.
    void resize_keeps_controls_data() {
        QTest::addColumn<QSize>("size");
        // At design scale the controls reach 384 + 89 = 473 across and 138 + 25 = 163 down, so
        // this size cuts some of them off. Reaching it also shows that no minimum size holds the
        // window back.
        QTest::newRow("smaller than the controls") << QSize(320, 120);
        QTest::newRow("larger") << QSize(900, 600);
    }
    void resize_keeps_controls() {
        QFETCH(QSize, size);
        const auto controls = form->centralWidget()->findChildren<QWidget*>();
        auto places = [&] {
            QList<QRect> rects;
            // Places are taken relative to the form, not to the parent, so a central widget that
            // moved with its children would be noticed too.
            for (QWidget* c : controls) rects << QRect(c->mapTo(form.get(), QPoint()), c->size());
            return rects;
        };
        const QList<QRect> before = places();
        form->resize(size);
        // The window system may apply the new size later, so it is awaited before the places are
        // compared.
        QTRY_COMPARE(form->size(), size);
        QCOMPARE(places(), before);
    }

    void menu_structure() {
        auto* bar = control<QMenuBar>("mmnu_ruxamo");
        QStringList pulldowns;
        for (QAction* a : bar->actions()) pulldowns << a->text();
        // Both the order and the & markers count: the markers give the Alt letters that open the
        // pulldowns.
        QCOMPARE(pulldowns, QStringList({"&Fichier", "&Outils", "&?"}));
        const QList<QPair<const char*, QStringList>> menus = {
            {"pdn_file", {"&Quitter"}},
            {"pdn_tools", {"Calculatrice de Windows"}},
            {"pdn_hlp",
             {"&Utilisation", "Page de l'auteur", "Page du programme", "Message à l'auteur",
              "&A propos"}}};
        for (const auto& [name, items] : menus) {
            QStringList texts;
            for (QAction* a : control<QMenu>(name)->actions()) {
                texts << a->text();
                // Menu items have no shortcut keys; they are reached through the menu alone.
                QVERIFY(a->shortcut().isEmpty());
            }
            QCOMPARE(texts, items);
        }
    }

    void fields_take_any_length() {
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(field(i)->maxLength(), INT_MAX);
            // QLineEdit stops at 32767 characters by default, so a field left with that limit
            // would cut these 40000.
            const QString long_text(40000, u'7');
            field(i)->setText(long_text);
            QCOMPARE(field(i)->text(), long_text);
        }
    }

    // A field is announced by its label without the & marker: "Montant TT&C" becomes "Montant
    // TTC". The reset buttons all show the same "<-Rà0", so only their accessible names tell which
    // field each one empties.
    void accessible_names_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("accessible_name");
        QTest::addColumn<QString>("description");
        QTest::newRow("txt_hta") << QByteArray("txt_hta") << "Hors-taxe"
                                 << "";
        QTest::newRow("txt_tva") << QByteArray("txt_tva") << "TVA (%)"
                                 << "";
        QTest::newRow("txt_mtv") << QByteArray("txt_mtv") << "Montant TVA"
                                 << "";
        QTest::newRow("txt_ttc") << QByteArray("txt_ttc") << "Montant TTC"
                                 << "";
        QTest::newRow("cmd_hta") << QByteArray("cmd_hta") << "Remettre à zéro : Hors-taxe"
                                 << "Vide le champ Hors-taxe";
        QTest::newRow("cmd_tva") << QByteArray("cmd_tva") << "Remettre à zéro : TVA (%)"
                                 << "Vide le champ TVA (%)";
        QTest::newRow("cmd_mtv") << QByteArray("cmd_mtv") << "Remettre à zéro : Montant TVA"
                                 << "Vide le champ Montant TVA";
        QTest::newRow("cmd_ttc") << QByteArray("cmd_ttc") << "Remettre à zéro : Montant TTC"
                                 << "Vide le champ Montant TTC";
    }
    void accessible_names() {
        QFETCH(QByteArray, name);
        QFETCH(QString, accessible_name);
        QFETCH(QString, description);
        // The interface belongs to Qt's accessibility cache and must not be deleted here.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control<QWidget>(name));
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), accessible_name);
        // An empty description in the table means that none is checked, not that the control must
        // have none.
        if (!description.isEmpty()) QCOMPARE(a->text(QAccessible::Description), description);
    }

    void calculation_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown");
        // The first three rows are one sale given by three different pairs: 100 + 19.6 % = 119.60,
        // 119.60 / 1.196 = 100, and 119.60 - 19.60 = 100.
        QTest::newRow("HT and rate")
            << QStringList{"100", "19.6", "", ""}
            << QStringList{pad("100.00"), pad("19.60"), pad("19.60"), pad("119.60")};
        QTest::newRow("rate and TTC")
            << QStringList{"", "19.6", "", "119.6"}
            << QStringList{pad("100.00"), pad("19.60"), pad("19.60"), pad("119.60")};
        QTest::newRow("VAT amount and TTC")
            << QStringList{"", "", "19.6", "119.6"}
            << QStringList{pad("100.00"), pad("19.60"), pad("19.60"), pad("119.60")};
        // 100 / 1.20 = 83.333..., shown as 83.33, and the VAT amount 16.666... as 16.67; the two
        // shown amounts still add up to 100.00.
        QTest::newRow("rounding to the cent")
            << QStringList{"", "20", "", "100"}
            << QStringList{pad("83.33"), pad("20.00"), pad("16.67"), pad("100.00")};
        // The rate of 0 does not count as given, so this is a pair, 100 and 119.6, and the rate is
        // worked out as 19.60.
        QTest::newRow("a typed zero is empty")
            << QStringList{"100", "0", "", "119.6"}
            << QStringList{pad("100.00"), pad("19.60"), pad("19.60"), pad("119.60")};
        // 10 - (-5) = 15 before tax, and -5 / 15 gives the rate of -33.33 %: a negative amount is
        // calculated, not refused.
        QTest::newRow("negative VAT amount")
            << QStringList{"", "", "-5", "10"}
            << QStringList{pad("15.00"), pad("-33.33"), pad("-5.00"), pad("10.00")};
    }
    void calculation() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        type_fields(typed);
        click("cmd_cal");
        QCOMPARE(fields(), shown);
        // All four are now given: a second Calculate is refused.
        modal_answer answer;
        // The padded results count as typed values, so the form now has four and refuses, leaving
        // them as they are.
        click("cmd_cal");
        QCOMPARE(answer.box().text, QStringLiteral("Renseigner DEUX valeurs seulement..."));
        QCOMPARE(fields(), shown);
    }

    // Each refusal shows its message in the information box and leaves the fields.
    void refusals_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QStringList{"", "", "", ""} << "Renseigner DEUX valeurs...";
        QTest::newRow("one value")
            << QStringList{"100", "", "", ""} << "Renseigner DEUX valeurs...";
        // Zeros count as empty however they are written, with a sign or with decimals, so no value
        // is given here.
        QTest::newRow("zeros only")
            << QStringList{"0", "-0", "0.00", ""} << "Renseigner DEUX valeurs...";
        // These three agree with each other and are refused all the same: the count decides, not
        // the values.
        QTest::newRow("three values")
            << QStringList{"100", "19.6", "19.6", ""} << "Renseigner DEUX valeurs seulement...";
        QTest::newRow("four values")
            << QStringList{"1", "2", "3", "4"} << "Renseigner DEUX valeurs seulement...";
        // msg_ttc is worded by FormCreate, which runs when the form is made.
        QTest::newRow("VAT amount equal to TTC") << QStringList{"", "", "20", "20"} << "msg_ttc";
        QTest::newRow("VAT amount above TTC") << QStringList{"", "", "30", "20"} << "msg_ttc";
        // Qt Test builds the table before init() makes a form. The wording for an unreadable
        // number is taken from the command itself, so this row checks that the window passes it on
        // whole, while the exact words are checked in the commands' own tests.
        const ui::calculation malformed = ui::calculate_fields("19,6", "100", "", "");
        QTest::newRow("decimal comma") << QStringList{"19,6", "100", "", ""}
                                       << QString::fromStdString(std::get<std::string>(malformed));
    }
    void refusals() {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        // The table holds a placeholder because msg_ttc may not be worded yet when the table is
        // built. By now init() has made a form.
        if (message == QLatin1String("msg_ttc")) message = QString::fromStdString(msg_ttc);
        type_fields(typed);
        modal_answer answer;
        click("cmd_cal");
        QVERIFY(answer.box().seen);
        QCOMPARE(answer.box().title, QStringLiteral("Information"));
        QCOMPARE(answer.box().kind, int(TMessageForm::kind::information));
        // The stored messages break lines with \n\r; the text read back from the box has a plain
        // \n.
        QCOMPARE(answer.box().text,
                 QString(message).replace(QStringLiteral("\n\r"), QStringLiteral("\n")));
        // The fields keep the text as typed, neither padded nor reformatted, so the user can
        // correct it.
        QCOMPARE(fields(), typed);
    }

    // A fault reaches the error report; the fields stay, and the window goes on.
    void fault_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        // A rate of -100 % makes the divisor 1 + rate / 100 zero when the TTC is turned back into
        // the amount before tax.
        QTest::newRow("rate -100 with TTC")
            << QStringList{"", "-100", "", "50"} << "Division flottante par zéro.";
        // The largest 80-bit extended value is about 1.19e4932, so 1e5000 overflows while it is
        // being read.
        QTest::newRow("number beyond range")
            << QStringList{"1e5000", "20", "", ""} << "Débordement flottant.";
    }
    void fault() {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        type_fields(typed);
        {
            // The block ends the answer's life before the second calculation, which must succeed
            // without opening a box.
            modal_answer answer;
            click("cmd_cal");
            QVERIFY(answer.box().seen);
            // A fault is told apart from a refusal by its title, the application's instead of
            // "Information", and by its kind.
            QCOMPARE(answer.box().title, application()->title());
            QCOMPARE(answer.box().kind, int(TMessageForm::kind::error));
            QCOMPARE(answer.box().text, message);
        }
        QCOMPARE(fields(), typed);
        // The same form must calculate normally after the fault: 100 at 20 % gives 20.00 and
        // 120.00.
        type_fields({"100", "20", "", ""});
        click("cmd_cal");
        QCOMPARE(fields(), QStringList({pad("100.00"), pad("20.00"), pad("20.00"), pad("120.00")}));
    }

    void reset_buttons_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < 4; ++row) QTest::newRow(reset_names[row]) << row;
    }
    void reset_buttons() {
        QFETCH(int, row);
        // Four different values, so that emptying the wrong field, or more than one, shows up.
        const QStringList typed{"1", "2", "3", "4"};
        type_fields(typed);
        QStringList expected = typed;
        expected[row] = QString();
        click(reset_names[row]);
        QCOMPARE(fields(), expected);
        click(reset_names[row]); // on an empty field: nothing changes
        QCOMPARE(fields(), expected);
    }

    void mnemonics_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row");
        // The letters are those marked in the labels: &Hors-taxe, &TVA (%), &Montant TVA and
        // Montant TT&C. A label cannot take the input itself, so its letter leads to the field
        // beside it.
        QTest::newRow("Alt+H") << int(Qt::Key_H) << 0;
        QTest::newRow("Alt+T") << int(Qt::Key_T) << 1;
        QTest::newRow("Alt+M") << int(Qt::Key_M) << 2;
        QTest::newRow("Alt+C") << int(Qt::Key_C) << 3;
    }
    void mnemonics() {
        QFETCH(int, key);
        QFETCH(int, row);
        // init() leaves the focus in field 0, where Alt+H would pass without doing anything.
        // Starting from the Fin button makes each row a real move.
        control<QPushButton>("cmd_end")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), field(row));
    }

    void alt_a_calculates() {
        type_fields({"100", "19.6", "", ""});
        // Sent while a text field has the focus: Alt+A must reach the C&alculer button and not be
        // typed or used for editing.
        QTest::keyClick(field(3), Qt::Key_A, Qt::AltModifier);
        // A mnemonic presses the button visibly: the click comes a moment later.
        QTRY_COMPARE(fields(),
                     QStringList({pad("100.00"), pad("19.60"), pad("19.60"), pad("119.60")}));
    }

    void alt_f_opens_the_file_menu() {
        QTest::keyClick(field(0), Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), control<QMenu>("pdn_file"));
        // Escape goes to the popup, and must close the menu only; the form has to stay visible.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(form->isVisible());
    }

    void tab_order() {
        // Calculate comes right after the fields and before the reset buttons, although it stands
        // to their right. The first name is repeated at the end, to check that the tenth Tab
        // returns to the start.
        const QStringList order{"txt_hta", "txt_tva", "txt_mtv", "txt_ttc", "cmd_cal", "cmd_hta",
                                "cmd_tva", "cmd_mtv", "cmd_ttc", "cmd_end", "txt_hta"};
        field(0)->setFocus();
        QStringList seen{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen, order);
    }

    // No default or cancel button: Enter and Esc do nothing, wherever the focus is.
    void enter_and_esc_do_nothing() {
        const QStringList typed{"100", "19.6", "", ""};
        type_fields(typed);
        watch_for_unexpected_boxes(true);
        field(0)->setFocus();
        // Ten rounds, one for each stop of tab_order(), as the Tab at the end moves to the next
        // control.
        for (int i = 0; i < 10; ++i) {
            QWidget* focused = QApplication::focusWidget();
            // Return is the main key and Enter the one on the keypad; Qt gives them different
            // codes.
            QTest::keyClick(focused, Qt::Key_Return);
            QTest::keyClick(focused, Qt::Key_Enter);
            QTest::keyClick(focused, Qt::Key_Escape);
            // A button pressed from the keyboard may click a moment later, so comparing at once
            // could miss it. The same wait serves bare_letters_do_nothing().
            QTest::qWait(60);
            QCOMPARE(fields(), typed);
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        watch_for_unexpected_boxes(false);
        QCOMPARE(unexpected_boxes(), 0);
        QVERIFY(form->isVisible());
    }

    // A marked letter acts only with Alt: bare, with the focus on a button, it
    // presses nothing and opens no menu.
    void bare_letters_do_nothing() {
        const QStringList typed{"100", "19.6", "", ""};
        type_fields(typed);
        watch_for_unexpected_boxes(true);
        // Buttons only, since a text field would rightly take the letters as typing.
        for (const char* name : {"cmd_cal", "cmd_hta", "cmd_end"}) {
            control<QPushButton>(name)->setFocus();
            // Each of these letters is marked somewhere: F in Fichier and Fin, A in Calculer and A
            // propos, H in Hors-taxe, O in Outils, Q in Quitter.
            for (Qt::Key key : {Qt::Key_F, Qt::Key_A, Qt::Key_H, Qt::Key_O, Qt::Key_Q})
                QTest::keyClick(QApplication::focusWidget(), key);
            QTest::qWait(60);
            QCOMPARE(fields(), typed);
            QVERIFY(!QApplication::activePopupWidget());
        }
        watch_for_unexpected_boxes(false);
        QCOMPARE(unexpected_boxes(), 0);
        QVERIFY(form->isVisible());
    }

    void space_presses_the_focused_button() {
        type_fields({"100", "19.6", "", ""});
        // With two values typed, the outcome tells the buttons apart: the right one empties only
        // the first field, while Calculate would fill the others.
        control<QPushButton>("cmd_hta")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_COMPARE(fields(), QStringList({"", "19.6", "", ""}));
    }

    void shell_items_data() {
        QTest::addColumn<QByteArray>("pulldown");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<bool>("program");
        QTest::addColumn<QString>("target");
        QTest::newRow("author's page") << QByteArray("pdn_hlp") << QByteArray("mnu_hpg") << false
                                       << from(settings::author_home_page);
        QTest::newRow("program's page") << QByteArray("pdn_hlp") << QByteArray("mnu_tva") << false
                                        << "https://" + from(settings::program_host) + "/ruxamo";
        QTest::newRow("mail to the author")
            << QByteArray("pdn_hlp") << QByteArray("mnu_msg") << false
            << "mailto:" + from(settings::author_email) + "?Subject=A%20propos%20de%20RUXAMO";
        // The target stays empty here because the path is known only once shell_items() has made
        // its temporary directory.
        QTest::newRow("calculator")
            << QByteArray("pdn_tools") << QByteArray("mnu_calc") << true << "";
    }
    void shell_items() {
        QFETCH(QByteArray, pulldown);
        QFETCH(QByteArray, item);
        QFETCH(bool, program);
        QFETCH(QString, target);
        const QStringList typed{"100", "", "", ""};
        type_fields(typed);
        // A calculator of the list, installed where the test can see it.
        QTemporaryDir bin;
        // An empty file with the first name of the program's list and the right to execute is
        // enough: it is looked up, and the recording launcher never runs it.
        const QString calculator = bin.filePath(from(platform::calculators[0]));
        QFile file(calculator);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // PATH holds the temporary directory alone, so a calculator installed on the machine
        // cannot be found instead.
        qputenv("PATH", bin.path().toLocal8Bit());
        click_menu(pulldown.constData(), item.constData());
        // Restored before the failure check below, so that a failed menu click does not leave the
        // later tests with the changed PATH.
        qputenv("PATH", path);
        if (QTest::currentTestFailed()) return;
        // Exactly one request per click; this check also guards the requests[0] below.
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(requests[0].what == shell_request::type::program, program);
        if (program)
            QCOMPARE(requests[0].target, calculator);
        else
            QCOMPARE(requests[0].target, target);
        QCOMPARE(fields(), typed);
        QVERIFY(form->isVisible());
    }

    void info_items_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QStringList>("lines");
        // The lines are those of the box text split at \n, so the empty string is the blank line
        // between two paragraphs.
        QTest::newRow("usage: three paragraphs, an empty line before the last")
            << QByteArray("mnu_quick")
            << QStringList{"Entrer deux valeurs, et deux seulement, pour calculer les autres.",
                           "Chaque bouton '<-Rà0' remet à zéro la valeur en face d'icelui.", "",
                           "Copier - coller possible par clic droit"};
        QTest::newRow("about") << QByteArray("mnu_abt")
                               << QStringList{"Programme RUXAMO", "Version 2.20",
                                              from(settings::about_author)};
    }
    void info_items() {
        QFETCH(QByteArray, item);
        QFETCH(QStringList, lines);
        // Made before the menu is used, because the box opens during the click and must be
        // answered for click_menu() to return.
        modal_answer answer;
        click_menu("pdn_hlp", item.constData());
        if (QTest::currentTestFailed()) return;
        QVERIFY(answer.box().seen);
        QCOMPARE(answer.box().title, QStringLiteral("Information"));
        QCOMPARE(answer.box().kind, int(TMessageForm::kind::information));
        QCOMPARE(answer.box().text.split(u'\n'), lines);
        // Information items open a box and ask nothing of the shell.
        QVERIFY(requests.empty());
    }
};

// A QApplication must exist before this is called, since init() makes widgets. The arguments go to
// Qt Test, which takes its usual options from them, such as the names of the slots to run.
int ruxamo::test::run_window_tests(int argc, char** argv) {
    window_test tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "window_test.moc"
