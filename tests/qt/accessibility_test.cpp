// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// What screen readers are told, asked of the accessible interfaces directly:
// the fields' segments and attribute runs, the boxes' role, the read-outs.
#include "fixture.h"
#include "tests.h"

#include "platform/qt/announce.h"
#include "platform/qt/edit_accessible.h"
#include "platform/qt/message_form.h"
#include "ui/texts.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

using namespace ruxamo;
using namespace ruxamo::test;

using segments = QList<std::pair<int, int>>;
// Lets the enum be a column type of the test tables, which store their cells by metatype. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

namespace {

// A labelled field as the main window has them.
struct labelled_field {
    // Declared first because the label and the field are created as its children; it also deletes
    // them, so neither is deleted by hand.
    QWidget window;
    QLabel* label = new QLabel(QStringLiteral("&Hors-taxe"), &window);
    QLineEdit* field = new QLineEdit(&window);
    // The buddy link is what gives the field its accessible name, "Hors-taxe", with the "&" marker
    // dropped.
    labelled_field() { label->setBuddy(field); }
};

// The types that every_query_answers runs through; a type left out here is not covered by it.
constexpr QAccessible::TextBoundaryType all_boundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

} // namespace

// Qt Test finds the tests through the private slots: a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. init and cleanup run around each of
// these runs.
class accessibility_test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Armed afresh for each run, with the name of the test function, so that one slow row does not
    // eat into the time of the next.
    void init() { arm_watchdog(QTest::currentTestFunction()); }
    void cleanup() { disarm_watchdog(); }

    // A segment is {start, end}, end excluded, counted in QString's 16-bit units. The segments of
    // a row leave no gap: spaces between words form a segment of their own.
    void segments_of_text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QAccessible::TextBoundaryType>("type");
        QTest::addColumn<segments>("expected");
        QTest::newRow("empty text has no words") << "" << QAccessible::WordBoundary << segments{};
        QTest::newRow("empty text has no line") << "" << QAccessible::LineBoundary << segments{};
        // Ten spaces and six characters, the 16 columns of a result: the amount is a word by
        // itself, apart from its padding.
        QTest::newRow("a result: its leading spaces, then the amount")
            << "          100.00" << QAccessible::WordBoundary << segments{{0, 10}, {10, 16}};
        QTest::newRow("words and the space between")
            << "Hors taxe" << QAccessible::WordBoundary << segments{{0, 4}, {4, 5}, {5, 9}};
        // The emoji takes two 16-bit units, so its segment is {1, 3}; cutting at 2 would split a
        // surrogate pair.
        QTest::newRow("a character outside the BMP is one character")
            << "a\U0001F600b" << QAccessible::CharBoundary << segments{{0, 1}, {1, 3}, {3, 4}};
        // The space after the first full stop belongs to the first sentence, hence {0, 4}.
        QTest::newRow("two sentences")
            << "Un. Deux." << QAccessible::SentenceBoundary << segments{{0, 4}, {4, 9}};
        QTest::newRow("one line") << "  1 2.5 " << QAccessible::LineBoundary << segments{{0, 8}};
        QTest::newRow("one paragraph")
            << "  1 2.5 " << QAccessible::ParagraphBoundary << segments{{0, 8}};
    }
    void segments_of_text() {
        QFETCH(QString, text);
        QFETCH(QAccessible::TextBoundaryType, type);
        QFETCH(segments, expected);
        QCOMPARE(text_segments(text, type), expected);
    }

    // Every query at every offset answers, with the text it says it spans; the
    // watchdog fails the test if one never returns.
    void every_query_answers_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("a result") << "          119.60";
        QTest::newRow("spaces only") << "   ";
        QTest::newRow("words, punctuation, sentences") << "  1 2.5 , x. Y  ";
    }
    void every_query_answers() {
        QFETCH(QString, text);
        labelled_field form;
        form.field->setText(text);
        // Qt keeps and frees the interface; the test must not delete it.
        QAccessibleTextInterface* iface =
            QAccessible::queryAccessibleInterface(form.field)->textInterface();
        QVERIFY(iface);
        const int size = static_cast<int>(text.size());
        QCOMPARE(iface->characterCount(), size);
        for (QAccessible::TextBoundaryType type : all_boundaries) {
            // Runs up to size itself, since the cursor can stand after the last character. For an
            // empty text that leaves offset 0 alone.
            for (int offset = 0; offset <= size; ++offset) {
                // No valid answer contains -2, so a query that leaves its outputs untouched fails
                // the range check.
                int start = -2, end = -2;
                // At offset 16, the end of "          119.60", the word must still be the last
                // one, 10 to 16, while a character query may come back empty.
                const QString at = iface->textAtOffset(offset, type, &start, &end);
                // Built from the answer of textAtOffset; the checks of the two queries below reuse
                // it, so it tells their type and offset but not their own range.
                const QByteArray where = QByteArray::number(type) + " at " +
                                         QByteArray::number(offset) + ": " + at.toUtf8() + " " +
                                         QByteArray::number(start) + "-" + QByteArray::number(end);
                QVERIFY2(0 <= start && start <= end && end <= size, where);
                QVERIFY2(at == text.mid(start, end - start), where);
                // Only a character is missing at the end of the text.
                if (size > 0 && (offset < size || type != QAccessible::CharBoundary))
                    QVERIFY2(start < end && start <= offset && (offset < end || end == size),
                             where);
                // The segment before must end at or before the offset, and the one after, further
                // down, must start beyond it unless it is empty. A reader stepping through the
                // text thus moves on each time.
                const QString before = iface->textBeforeOffset(offset, type, &start, &end);
                QVERIFY2(before == text.mid(start, end - start) && end <= qMax(offset, 0), where);
                const QString after = iface->textAfterOffset(offset, type, &start, &end);
                QVERIFY2(after == text.mid(start, end - start) &&
                             (after.isEmpty() || start > offset),
                         where);
            }
        }
    }

    // Whatever the offset, the answer is one run over all 16 characters, padding included, so
    // there is no change of attributes to report inside a field.
    void attribute_run_covers_the_text() {
        labelled_field form;
        form.field->setText(QStringLiteral("          119.60"));
        QAccessibleTextInterface* iface =
            QAccessible::queryAccessibleInterface(form.field)->textInterface();
        for (int offset = 0; offset < 16; ++offset) {
            int start = -1, end = -1;
            const QString attributes = iface->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, 16);
            // "name:value;" pairs only: Qt's bridge splits them so.
            for (const QString& pair : attributes.split(u';', Qt::SkipEmptyParts))
                QCOMPARE(pair.count(u':'), 1);
        }
    }

    // The steps build on one another: each edit starts from the text left by the one before, so
    // their order matters.
    void field_keeps_name_state_and_editing() {
        labelled_field form;
        form.field->setText(QStringLiteral("19.6"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(form.field);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Hors-taxe"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("19.6"));
        QVERIFY(iface->state().editable);
        QVERIFY(iface->state().selectableText);
        QVERIFY(!iface->relations(QAccessible::Label).isEmpty());

        QAccessibleTextInterface* text = iface->textInterface();
        // The end is excluded: 1 to 3 of "19.6" selects "9.".
        text->setSelection(0, 1, 3);
        QCOMPARE(form.field->selectedText(), QStringLiteral("9."));
        QCOMPARE(text->selectionCount(), 1);
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        text->setCursorPosition(2);
        QCOMPARE(form.field->cursorPosition(), 2);

        QAccessibleEditableTextInterface* edit = iface->editableTextInterface();
        QVERIFY(edit);
        edit->insertText(0, QStringLiteral("1"));
        QCOMPARE(form.field->text(), QStringLiteral("119.6"));
        // Replaces the range 4 to 5, the final "6" of "119.6", by "60".
        edit->replaceText(4, 5, QStringLiteral("60"));
        QCOMPARE(form.field->text(), QStringLiteral("119.60"));
        edit->deleteText(0, 1);
        QCOMPARE(form.field->text(), QStringLiteral("19.60"));
        form.field->setReadOnly(true);
        // A read-only field must ignore edits that come through the accessible interface, not just
        // those from the keyboard: the text stays "19.60".
        edit->deleteText(0, 5);
        QCOMPARE(form.field->text(), QStringLiteral("19.60"));
        QVERIFY(iface->state().readOnly);
    }

    void boxes_are_alerts_with_their_title() {
        for (auto kind : {TMessageForm::kind::information, TMessageForm::kind::error}) {
            TMessageForm box(kind, QStringLiteral("Titre"), QStringLiteral("Un texte."));
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
            QCOMPARE(iface->role(), QAccessible::AlertMessage);
            QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Titre"));
        }
    }

    // What the read-outs call a field is what screen readers call it, its label.
    void read_out_names_are_the_fields_names() {
        // Outlives the loop and owns the label and field made in each turn; all are deleted
        // together when it goes out of scope.
        QWidget window;
        for (ui::field f : ui::fields) {
            auto* label =
                new QLabel(QString::fromUtf8(ui::control_of(ui::field_label(f)).text), &window);
            auto* field = new QLineEdit(&window);
            label->setBuddy(field);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
            QVERIFY(iface);
            // One side is the name Qt derives from the label, the other the name used in the
            // read-outs. Changing a label's wording without the matching name fails here.
            QCOMPARE(iface->text(QAccessible::Name), QString::fromStdString(ui::field_name(f)));
        }
    }
};

// Widgets need a QApplication and none is created here, so one must exist before the call. The
// result is qExec's: 0 when all tests pass.
int ruxamo::test::run_accessibility_tests(int argc, char** argv) {
    accessibility_test tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "accessibility_test.moc"
