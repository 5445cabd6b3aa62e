// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The platform layer on its own: title rule, message boxes, error report from
// every kind of handler, form scaling, shell open.
#include "fixture.h"
#include "tests.h"

#include "calculators.h"
#include "platform/qt/application.h"
#include "platform/qt/form.h"
#include "platform/qt/handler.h"
#include "platform/qt/message_form.h"
#include "platform/qt/shell.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace ruxamo;
using namespace ruxamo::test;

namespace {

// A fault of the kind the core raises, with its French text.
struct french_fault : std::runtime_error {
    // The text has no final period. The report tests expect the box to show one, so it has to come
    // from the reporting code.
    french_fault() : std::runtime_error("Division flottante par zéro") {}
};

// A form whose every kind of handler raises that fault, counting its runs.
class faulty_form : public TForm {
public:
    // The handlers are connected before loaded(), because the test expects the `created` fault,
    // and its box, while this constructor is still running.
    faulty_form() {
        auto* client = new QWidget(this);
        setCentralWidget(client);
        button = new QPushButton(QStringLiteral("C&alculer"), client);
        button->setGeometry(384, 16, 89, 65);
        item =
            menuBar()->addMenu(QStringLiteral("&Fichier"))->addAction(QStringLiteral("&Quitter"));
        setProperty("framePosition", QPoint(73, 48));
        resize(522, 242);
        on(this, &TForm::created, &faulty_form::fault);
        on(button, &QPushButton::clicked, &faulty_form::fault);
        on(item, &QAction::triggered, &faulty_form::fault);
        on(this, &TForm::closing, &faulty_form::close_fault);
        loaded();
    }
    void fault(QObject* sender) {
        // Recorded before the throw, or the run would leave no trace for the test to count.
        runs << sender;
        throw french_fault();
    }
    // Drops the event that `closing` also passes and leaves it untouched: the refusal to close
    // that the test expects comes from the fault, not from an ignore() here.
    void close_fault(QObject* sender, QCloseEvent*) { fault(sender); }

    QPushButton* button;
    QAction* item;
    // The sender of each run, oldest first; the tests compare both the length and the last entry.
    QObjectList runs;
};

// A form with a stored layout of its own, to watch the scaling.
class sample_form : public TForm {
public:
    // The font is set before loaded(), as the layout is to be scaled by the height of this font's
    // text.
    explicit sample_form(const QFont& font) {
        setFont(font);
        auto* client = new QWidget(this);
        setCentralWidget(client);
        label = new QLabel(QStringLiteral("&Étiquette assez longue"), client);
        // A width of 10 is far too small for the text, so the test can see the label widen.
        label->setGeometry(20, 25, 10, 13);
        field = new QLineEdit(client);
        field->setGeometry(100, 20, 121, 21);
        button = new QPushButton(QStringLiteral("OK"), client);
        button->setGeometry(240, 18, 75, 25);
        setProperty("framePosition", QPoint(73, 48));
        resize(522, 242);
        // Connected before loaded(), or the one signal the test counts would be missed.
        connect(this, &TForm::created, this, [this] { ++created_count; });
        loaded();
    }
    QLabel* label;
    QLineEdit* field;
    QPushButton* button;
    int created_count = 0;
};

// A failed QVERIFY returns from this helper alone: the failure is recorded, but the calling test
// carries on to its next line.
void make_executable(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

// QtTest runs each private slot as a test, once for each row that the slot of the same name ending
// in `_data` adds. init() and cleanup() surround every such run, so no row inherits a launcher or
// a deadline from the one before.
class platform_test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // There is a single deadline, so this replaces the longer one that main() armed for the whole
    // suite; each row gets the default 20 seconds afresh.
    void init() { arm_watchdog(QTest::currentTestFunction()); }
    void cleanup() {
        // The launchers set below capture a test's local variables by reference. cleanup() also
        // runs after a check has failed and left the test early, so none of them outlives its
        // test.
        set_shell_launcher({});
        disarm_watchdog();
    }

    // The rule the rows pin down: take the name after the last slash, cut it at the first dot,
    // then lower everything after the first character. "/opt/x/RUXAMO.EXE" gives "RUXAMO.EXE",
    // then "RUXAMO", then "Ruxamo". A name that starts with a dot leaves nothing.
    void title_rule_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("lower case kept") << "/usr/bin/ruxamo"
                                         << "ruxamo";
        QTest::newRow("upper case lowered after the first") << "/opt/x/RUXAMO.EXE"
                                                            << "Ruxamo";
        QTest::newRow("cut at the first dot") << "/tmp/Tva.tar.gz"
                                              << "Tva";
        QTest::newRow("no folder") << "ui_TESTS"
                                   << "ui_tests";
        QTest::newRow("accented first letter as found") << "/b/ÉCLAIR"
                                                        << "Éclair";
        QTest::newRow("dot first") << "/b/.cache"
                                   << "";
    }
    void title_rule() {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(application_title(file), title);
    }

    void application_object() {
        QCOMPARE(application()->title(),
                 application_title(QCoreApplication::applicationFilePath()));
        QVERIFY(!QApplication::windowIcon().isNull());
        // With this off, closing the last window does not by itself end the event loop, so the
        // farewell and the exit status stay in the program's hands.
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        // Qt's own texts are French: the fields' context menu, for one.
        QLineEdit field;
        // The caller owns the menu that createStandardContextMenu() returns, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList texts;
        // An action's text can carry a mnemonic mark and, after a tab, its shortcut:
        // "&Copier\tCtrl+C" is reduced to "Copier" before the comparison.
        for (QAction* action : menu->actions())
            texts << action->text().section(u'\t', 0, 0).remove(u'&');
        QVERIFY2(texts.contains(QStringLiteral("Copier")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("Coller")), qPrintable(texts.join(u'|')));
    }

    // A pair in either order counts as one break, and so does a lone LF or CR. In the second row
    // "\n\r\n\r" must be read as two LF+CR pairs; taking the CR+LF in its middle first would leave
    // three breaks instead of two.
    void line_breaks_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        QTest::newRow("LF+CR, the program's") << "un\n\rdeux"
                                              << "un\ndeux";
        QTest::newRow("two LF+CR, an empty line") << "un\n\r\n\rdeux"
                                                  << "un\n\ndeux";
        QTest::newRow("CR+LF") << "un\r\ndeux"
                               << "un\ndeux";
        QTest::newRow("lone LF and CR") << "un\ndeux\rtrois"
                                        << "un\ndeux\ntrois";
        QTest::newRow("markup stays text") << "<b>'<-Rà0'</b>"
                                           << "<b>'<-Rà0'</b>";
    }
    void line_breaks() {
        QFETCH(QString, given);
        QFETCH(QString, shown);
        TMessageForm box(TMessageForm::kind::information, QStringLiteral("Information"), given);
        QCOMPARE(box.text(), shown);
        // Checking box.text() alone would not show how the text is drawn. A QLabel left to detect
        // the format itself would render "<b>" as markup, so one label must hold the exact text
        // and be set to plain text.
        bool shown_as_plain_text = false;
        for (QLabel* label : box.findChildren<QLabel*>())
            shown_as_plain_text |= label->text() == shown && label->textFormat() == Qt::PlainText;
        QVERIFY(shown_as_plain_text);
    }

    // OK, Enter and Esc all close the box; it has one button, "OK", the default.
    void info_box_closes_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Space on OK") << int(Qt::Key_Space);
    }
    // The answer is set up first because show_info() is expected to return only after the box has
    // closed. Without a key from the timer, the test would sit there until the watchdog ended it.
    void info_box_closes() {
        QFETCH(int, key);
        modal_answer answer(key);
        show_info(QStringLiteral("Bonjour"));
        QVERIFY(answer.box().seen);
        QCOMPARE(answer.box().title, QStringLiteral("Information"));
        QCOMPARE(answer.box().kind, int(TMessageForm::kind::information));
        QCOMPARE(answer.box().text, QStringLiteral("Bonjour"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void info_box_has_one_ok() {
        TMessageForm box(TMessageForm::kind::information, QStringLiteral("Information"),
                         QStringLiteral("x"));
        const auto buttons = box.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0]->text(), QStringLiteral("OK"));
        QVERIFY(buttons[0]->isDefault());
        // exec() blocks, so the click is queued beforehand and delivered by the box's own loop.
        // Using the box as context drops the click if the box is destroyed first.
        QTimer::singleShot(0, &box, [&] { QTest::mouseClick(buttons[0], Qt::LeftButton); });
        QCOMPARE(box.exec(), int(QDialog::Accepted));
    }

    void info_box_wraps_and_centres_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("short lines stay whole")
            << "Merci d'utiliser le programme RUXAMO.\n\rA bientôt." << false;
        QTest::newRow("a long line wraps") << QString(QStringLiteral("mot ")).repeated(200) << true;
    }
    // Finds the label by its text, then infers wrapping from its height, since a QLabel does not
    // report how many lines it drew.
    void info_box_wraps_and_centres() {
        QFETCH(QString, text);
        QFETCH(bool, wraps);
        TMessageForm box(TMessageForm::kind::information, QStringLiteral("Information"), text);
        box.show();
        QLabel* label = nullptr;
        for (QLabel* l : box.findChildren<QLabel*>())
            if (l->text() == box.text()) label = l;
        QVERIFY(label);
        const QRect screen = box.screen()->geometry();
        // The text may take up at most half the screen's width; the extra pixel allows for
        // rounding.
        QVERIFY(label->width() <= screen.width() / 2 + 1);
        const int lines = box.text().count(u'\n') + 1;
        // The height needed if each line between breaks were drawn once. The short row has one
        // break, so two lines; a label taller than that, by more than the pixel of tolerance, must
        // have wrapped. The 800 characters of the long row have no break, so they count as one
        // line.
        const int one_pass = label->fontMetrics().lineSpacing() * lines;
        QCOMPARE(label->height() > one_pass + 1, wraps);
        // Centring halves whole numbers for both the box and the screen, so up to two pixels of
        // difference are accepted.
        QVERIFY(qAbs(box.frameGeometry().center().x() - screen.center().x()) <= 2);
        QVERIFY(qAbs(box.frameGeometry().center().y() - screen.center().y()) <= 2);
    }

    // A fault escaping a handler: an error box titled with the application's
    // title, its text and a period; then the program goes on.
    void error_report_from_a_handler() {
        modal_answer answer;
        bool after = false;
        // The flag after the throw must stay false: the fault ends the handler's body, while
        // run_handler() itself returns normally and lets the checks below run.
        run_handler([&] {
            throw french_fault();
            after = true;
        });
        QVERIFY(answer.box().seen);
        QCOMPARE(answer.box().title, application()->title());
        QCOMPARE(answer.box().kind, int(TMessageForm::kind::error));
        QCOMPARE(answer.box().text, QStringLiteral("Division flottante par zéro."));
        QVERIFY(!after);
    }

    // The same from each kind of handler that Qt calls, through Qt's own
    // frames: the box, then the program goes on and the handler runs again.
    // Nothing crosses those frames, so this holds wherever they cannot be
    // unwound (armhf) as where they can.
    void error_report_from_each_kind_of_handler_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a button's click") << "click";
        QTest::newRow("a menu item") << "menu";
        QTest::newRow("the window's close, which it refuses") << "close";
    }
    void error_report_from_each_kind_of_handler() {
        QFETCH(QString, kind);
        std::unique_ptr<faulty_form> form;
        {
            // Raised first while the form is made, by its `created` handler.
            modal_answer answer;
            // The answer in this block serves the constructor's box only. A modal_answer deals
            // with a single box, so each round below makes its own.
            form = std::make_unique<faulty_form>();
            QVERIFY(answer.box().seen);
            QCOMPARE(answer.box().text, QStringLiteral("Division flottante par zéro."));
            // For `created` the sender is the form itself, and it must have run exactly once.
            QCOMPARE(form->runs, QObjectList{form.get()});
            // Cleared so that the number of runs equals the round number in the loop below.
            form->runs.clear();
        }
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The object the handler should be told about: the button for a click, the action for a
        // menu item, the form for its own closing.
        QObject* sender = kind == QLatin1String("click")  ? static_cast<QObject*>(form->button)
                          : kind == QLatin1String("menu") ? static_cast<QObject*>(form->item)
                                                          : form.get();
        // The second round shows that the first fault left the connection and the form working.
        for (int round = 1; round <= 2; ++round) {
            modal_answer answer;
            if (kind == QLatin1String("click"))
                QTest::mouseClick(form->button, Qt::LeftButton);
            else if (kind == QLatin1String("menu"))
                form->item->trigger();
            else
                QVERIFY(!form->close());
            // Keeps the event loop turning while it waits, so a box that opens only after the
            // handler has returned to Qt is still seen and answered.
            QTRY_VERIFY(answer.box().seen);
            QCOMPARE(answer.box().title, application()->title());
            QCOMPARE(answer.box().kind, int(TMessageForm::kind::error));
            QCOMPARE(answer.box().text, QStringLiteral("Division flottante par zéro."));
            QCOMPARE(form->runs.size(), round);
            QCOMPARE(form->runs.back(), sender);
            // Holds for each kind, but matters most for closing: a fault in that handler must
            // leave the window open.
            QVERIFY(form->isVisible());
            QVERIFY(!QApplication::activeModalWidget());
        }
    }

    void scale_rounding_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<int>("scaled");
        QTest::newRow("same height") << 121 << 13 << 13 << 121;
        // 45 * 16 / 13 is 720 / 13, about 55.38, which goes down to 55.
        QTest::newRow("larger, rounded half up") << 45 << 16 << 13 << 55;  // 55.38
        QTest::newRow("half rounds away from zero") << 13 << 3 << 2 << 20; // 19.5
        QTest::newRow("smaller") << 522 << 11 << 13 << 442;                // 441.69
        // -13 * 3 / 2 is -19.5 and must give -20, the mirror of the row for 13. Adding a half and
        // rounding down would give -19.
        QTest::newRow("negative") << -13 << 3 << 2 << -20;
    }
    void scale_rounding() {
        QFETCH(int, value);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(int, scaled);
        QCOMPARE(scale_design(value, num, den), scaled);
    }

    // The stored layout is scaled by the real text height, and the client area
    // with it; labels widen to their text; the frame keeps its design place.
    void form_scales_to_text_height_data() {
        QTest::addColumn<int>("pixel_size");
        QTest::newRow("small text") << 9;
        QTest::newRow("large text") << 24;
    }
    // Compares the form with its design values multiplied by the real text height over the
    // design's. The ratio is read from the form, not fixed here, because the height a pixel size
    // yields depends on the fonts installed.
    void form_scales_to_text_height() {
        QFETCH(int, pixel_size);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(pixel_size);
        sample_form form(font);
        const int num = form.text_height();
        const int den = TForm::design_text_height;
        QCOMPARE(form.created_count, 1);
        // Position and size are each scaled and rounded on their own. At a ratio of 16 to 13, the
        // field's 100, 20, 121, 21 would become 123, 25, 149, 26.
        auto scaled = [&](int x, int y, int w, int h) {
            return QRect(scale_design(x, num, den), scale_design(y, num, den),
                         scale_design(w, num, den), scale_design(h, num, den));
        };
        QCOMPARE(form.field->geometry(), scaled(100, 20, 121, 21));
        QCOMPARE(form.button->geometry(), scaled(240, 18, 75, 25));
        // Only the label's position is compared exactly, since its width follows the text: at
        // least the size hint, and never less than the scaled design width.
        QCOMPARE(form.label->pos(), scaled(20, 25, 10, 13).topLeft());
        QVERIFY(form.label->width() >= form.label->sizeHint().width());
        QVERIFY(form.label->width() >= scaled(20, 25, 10, 13).width());
        QCOMPARE(form.pos(), QPoint(73, 48));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The frame's margins are known only once the window is on screen, so this part comes
        // after the wait.
        const QMargins frame = form.windowHandle()->frameMargins();
        // 522 by 242 is the design's outer size. The frame is taken off first and only the client
        // area is scaled: with no margins and a ratio of 11 to 13, the client area would be 442 by
        // 205.
        const QSize design(522 - frame.left() - frame.right(), 242 - frame.top() - frame.bottom());
        QCOMPARE(form.centralWidget()->size(),
                 scaled(0, 0, design.width(), design.height()).size());
        // Checked again after showing, as the placing of the frame could shift the window from the
        // position it had while hidden.
        QCOMPARE(form.frameGeometry().topLeft(), QPoint(73, 48));
    }

    // Web and mail addresses are handed to the launcher unchanged, with either no verb or "open".
    // Another verb, parameters, a file address or a bare program name must be refused before the
    // launcher is called.
    void shell_targets_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("operation");
        QTest::addColumn<QByteArray>("parameters");
        QTest::addColumn<bool>("handed_on");
        QTest::addColumn<QString>("url");
        QTest::newRow("web page") << QByteArray("https://a.example/") << QByteArray()
                                  << QByteArray() << true << "https://a.example/";
        QTest::newRow("plain http") << QByteArray("http://a.example/ruxamo") << QByteArray()
                                    << QByteArray() << true << "http://a.example/ruxamo";
        // The spaces in the subject must arrive as they are, not percent-encoded.
        QTest::newRow("mail link with subject")
            << QByteArray("mailto:a@b.example?Subject=A propos de RUXAMO") << QByteArray()
            << QByteArray() << true << "mailto:a@b.example?Subject=A propos de RUXAMO";
        QTest::newRow("verb open") << QByteArray("https://a.example/") << QByteArray("open")
                                   << QByteArray() << true << "https://a.example/";
        QTest::newRow("other verb") << QByteArray("https://a.example/") << QByteArray("print")
                                    << QByteArray() << false << "";
        QTest::newRow("parameters")
            << QByteArray("https://a.example/") << QByteArray() << QByteArray("-x") << false << "";
        QTest::newRow("local file")
            << QByteArray("file:///etc/passwd") << QByteArray() << QByteArray() << false << "";
        QTest::newRow("other program")
            << QByteArray("notepad.exe") << QByteArray() << QByteArray() << false << "";
        QTest::newRow("nothing") << QByteArray("") << QByteArray() << QByteArray() << false << "";
    }
    void shell_targets() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, operation);
        QFETCH(QByteArray, parameters);
        QFETCH(bool, handed_on);
        QFETCH(QString, url);
        std::vector<shell_request> requests;
        set_shell_launcher([&](const shell_request& r) {
            // Copied, because the reference is only good for the duration of the call.
            requests.push_back(r);
            return true;
        });
        // A null QByteArray in a row stands for a null pointer. constData() on it would give a
        // pointer to an empty string instead, hence the tests with isNull().
        const auto result = shell_execute(
            nullptr, operation.isNull() ? nullptr : operation.constData(), file.constData(),
            parameters.isNull() ? nullptr : parameters.constData(), nullptr, SW_SHOWNORMAL);
        // As with the Windows call of this shape, success is any value above the limit and a
        // refusal is a value at or below it.
        QCOMPARE(result > shell_error_limit, handed_on);
        QCOMPARE(requests.size(), handed_on ? std::size_t(1) : std::size_t(0));
        if (handed_on) {
            QVERIFY(requests[0].what == shell_request::type::url);
            QCOMPARE(requests[0].target, url);
        }
    }

    // "calc.exe" starts the first calculator of the build-time list found on PATH.
    void calculator_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<int>>("installed"); // indexes into the list
        QTest::addColumn<int>("started");          // index, or -1: none
        // The rows are built from the list's length, so they hold for any list with at least one
        // entry. With four entries the first row installs numbers 3 and 1 and expects 1: the
        // list's order decides, not the order of installation. With a single entry both indexes
        // are 0.
        const int last = int(std::size(platform::calculators)) - 1;
        QTest::newRow("the first of several")
            << QByteArray("calc.exe") << QList<int>{last, qMin(1, last)} << qMin(1, last);
        QTest::newRow("case of the name") << QByteArray("CALC.EXE") << QList<int>{last} << last;
        QTest::newRow("none installed") << QByteArray("calc.exe") << QList<int>{} << -1;
    }
    void calculator() {
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, installed);
        QFETCH(int, started);
        QTemporaryDir bin;
        for (int i : installed)
            make_executable(bin.filePath(QString::fromUtf8(platform::calculators[i])));
        const QByteArray path = qgetenv("PATH");
        // PATH holds nothing but the temporary folder, so a calculator installed on the machine
        // cannot change the outcome.
        qputenv("PATH", bin.path().toLocal8Bit());
        std::vector<shell_request> requests;
        set_shell_launcher([&](const shell_request& r) {
            requests.push_back(r);
            return true;
        });
        const auto result =
            shell_execute(nullptr, nullptr, file.constData(), nullptr, nullptr, SW_SHOWNORMAL);
        // Put back before the first check, because a failed check returns at once and would leave
        // later tests with the wrong PATH.
        qputenv("PATH", path);
        if (started < 0) {
            QCOMPARE(result, SE_ERR_FNF);
            QVERIFY(requests.empty());
            return;
        }
        QVERIFY(result > shell_error_limit);
        QCOMPARE(requests.size(), std::size_t(1));
        QVERIFY(requests[0].what == shell_request::type::program);
        // The target is the full path of the program found, not just its name.
        QCOMPARE(requests[0].target,
                 bin.filePath(QString::fromUtf8(platform::calculators[started])));
    }

    // Here the address is acceptable but the launcher reports failure. The caller must learn of it
    // from the return value, with no box left open.
    void shell_failure_is_reported_only_by_the_result() {
        set_shell_launcher([](const shell_request&) { return false; });
        QVERIFY(shell_execute(nullptr, nullptr, "https://a.example/", nullptr, nullptr,
                              SW_SHOWNORMAL) <= shell_error_limit);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// The application object must exist already; main() creates it. qExec() returns the number of
// failed tests, or another nonzero value if it could not run them properly, and main() turns
// anything but 0 into exit status 1.
int ruxamo::test::run_platform_tests(int argc, char** argv) {
    platform_test tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "platform_test.moc"
