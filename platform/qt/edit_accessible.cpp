// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "platform/qt/edit_accessible.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

namespace ruxamo {

// Answers a screen reader's questions about a QLineEdit and carries out its edits, holding no copy
// of the text: each call reads the widget afresh. Queries about content go through shown_text(),
// so offsets, counts and segments all refer to what the edit displays. The before, at and after
// queries share segment(), which picks from the ranges that text_segments() cuts. Deletions and
// insertions both end in replaceText(), while a whole new value goes through setText().
QList<std::pair<int, int>> text_segments(const QString& text, QAccessible::TextBoundaryType type) {
    QList<std::pair<int, int>> segments;
    const int size = static_cast<int>(text.size());
    if (size == 0) return segments;

    // Cuts rise strictly from 0 to size, and the loop below admits only positions between them, so
    // no segment comes out empty. For words, "ab, cd" has boundaries at 2, 3 and 4; the one at 3,
    // between comma and space, neither starts nor ends a word and is dropped. Cuts 0, 2, 4, 6 give
    // "ab", ", " and "cd".
    QList<int> cuts{0};
    if (type == QAccessible::CharBoundary || type == QAccessible::WordBoundary ||
        type == QAccessible::SentenceBoundary) {
        const auto finder_type = type == QAccessible::CharBoundary ? QTextBoundaryFinder::Grapheme
                                 : type == QAccessible::WordBoundary
                                     ? QTextBoundaryFinder::Word
                                     : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(finder_type, text);
        // toNextBoundary() gives -1 past the end: the loop stops there.
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < size;
             at = finder.toNextBoundary()) {
            // Word boundaries also fall between two punctuation marks; only
            // the starts and ends of words cut the text.
            if (type == QAccessible::WordBoundary &&
                !(finder.boundaryReasons() &
                  (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)))
                continue;
            cuts.append(static_cast<int>(at));
        }
    }
    // Lines, paragraphs and "no boundary": a single-line edit is one of each.
    cuts.append(size);
    for (qsizetype i = 1; i < cuts.size(); ++i) segments.append({cuts[i - 1], cuts[i]});
    return segments;
}

TEditAccessible::TEditAccessible(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

// The cast holds because the constructor accepts nothing but a QLineEdit.
QLineEdit* TEditAccessible::edit() const { return static_cast<QLineEdit*>(widget()); }

// Every echo mode but Normal goes through displayText(), so a password's real characters don't
// leave by this path; with NoEcho the result is empty and characterCount() is 0.
QString TEditAccessible::shown_text() const {
    return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : edit()->displayText();
}

QString TEditAccessible::text(QAccessible::Text t) const noexcept {
    QString str;
    if (t == QAccessible::Value && edit()->echoMode() != QLineEdit::NoEcho) str = shown_text();
    if (str.isEmpty()) str = QAccessibleWidget::text(t);
    // The placeholder serves as description only when the base class has none to give.
    if (str.isEmpty() && t == QAccessible::Description) str = edit()->placeholderText();
    return str;
}

void TEditAccessible::setText(QAccessible::Text t, const QString& text) noexcept {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // A read-only edit refuses only the user's typing; QLineEdit::setText() would still change it,
    // hence the check here.
    if (edit()->isReadOnly()) return;
    edit()->setText(text);
}

QAccessible::State TEditAccessible::state() const noexcept {
    QAccessible::State state = QAccessibleWidget::state();
    if (edit()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    if (edit()->echoMode() != QLineEdit::Normal) state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

// The casts matter: each interface is a separate base at its own address inside the object, and a
// void pointer can't be adjusted afterwards. Returning plain `this` would hand Qt the wrong
// address.
void* TEditAccessible::interface_cast(QAccessible::InterfaceType t) noexcept {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void TEditAccessible::selection(int selectionIndex, int* startOffset,
                                int* endOffset) const noexcept {
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, index 0. Both offsets are already zero here, so the
    // caller reads an empty range rather than leftover values.
    if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int TEditAccessible::selectionCount() const noexcept { return edit()->hasSelectedText() ? 1 : 0; }

// With a single selection to hold, adding one replaces the one before.
void TEditAccessible::addSelection(int startOffset, int endOffset) noexcept {
    setSelection(0, startOffset, endOffset);
}

void TEditAccessible::removeSelection(int selectionIndex) noexcept {
    if (selectionIndex == 0) edit()->deselect();
}

void TEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) noexcept {
    if (selectionIndex != 0) return;
    const int size = characterCount();
    startOffset = qBound(0, startOffset, size);
    endOffset = qBound(0, endOffset, size);
    // QLineEdit takes a start and a length, and the length may be negative: 5 to 2 becomes start
    // 5, length -3, which selects the same characters with the cursor left at 2.
    edit()->setSelection(startOffset, endOffset - startOffset);
}

int TEditAccessible::cursorPosition() const noexcept { return edit()->cursorPosition(); }

void TEditAccessible::setCursorPosition(int position) noexcept {
    edit()->setCursorPosition(position);
}

QString TEditAccessible::text(int startOffset, int endOffset) const noexcept {
    const QString all = shown_text();
    const int size = static_cast<int>(all.size());
    // -1 as an end is the end of the text.
    if (endOffset < 0 || endOffset > size) endOffset = size;
    // The end is settled first because it bounds the start. In "19.60", 3 to -1 becomes 3 to 5 and
    // gives "60"; 4 to 2 becomes 2 to 2 and gives "".
    startOffset = qBound(0, startOffset, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

QString TEditAccessible::segment(int offset, QAccessible::TextBoundaryType type, int step,
                                 int* startOffset, int* endOffset) const {
    const QString all = shown_text();
    const int size = static_cast<int>(all.size());
    offset = qBound(0, offset, size);
    const QList<std::pair<int, int>> segments = text_segments(all, type);
    // The segment holding the offset; at the end of the text there is no
    // character, but there is a last word, sentence or line.
    qsizetype at = 0;
    while (at < segments.size() && segments[at].second <= offset) ++at;
    // Characters are left out so that, at the end of the text, step 0 finds nothing and step -1
    // finds the last character. Words step back: in "ab, cd" offset 6 lands on "cd", and step -1
    // from there gives ", ".
    if (at == segments.size() && type != QAccessible::CharBoundary && at > 0) --at;
    at += step;
    // An empty text has no segments and ends here too, with both offsets 0.
    if (at < 0 || at >= segments.size()) {
        *startOffset = *endOffset = at < 0 ? 0 : size;
        return QString();
    }
    *startOffset = segments[at].first;
    *endOffset = segments[at].second;
    return all.mid(*startOffset, *endOffset - *startOffset);
}

QString TEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const noexcept {
    return segment(offset, boundaryType, -1, startOffset, endOffset);
}

QString TEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const noexcept {
    return segment(offset, boundaryType, +1, startOffset, endOffset);
}

QString TEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const noexcept {
    return segment(offset, boundaryType, 0, startOffset, endOffset);
}

int TEditAccessible::characterCount() const noexcept {
    return static_cast<int>(shown_text().size());
}

QRect TEditAccessible::characterRect(int offset) const noexcept {
    const QString all = shown_text();
    // The offset equal to the size is a valid cursor position but has no character, so it gets a
    // null rectangle.
    if (offset < 0 || offset >= all.size()) return QRect();
    // Where the line edit draws its text: its contents rectangle, less its
    // fixed inner margin of two pixels; the texts are short enough to show
    // whole, so there is no scrolling to account for.
    QStyleOptionFrame option;
    option.initFrom(edit());
    // The style subtracts this width when it works out the contents rectangle, so it must be set
    // before subElementRect() is called.
    option.lineWidth =
        edit()->hasFrame()
            ? edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit())
            : 0;
    const QRect contents =
        edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit()) -
        edit()->textMargins();
    const QFontMetrics metrics(edit()->font());
    const int x = contents.left() + 2 + metrics.horizontalAdvance(all.left(offset));
    // The added 1 sends an odd spare pixel above the text: height 20 with a 15-pixel font gives
    // (20 - 15 + 1) / 2 = 3 above and 2 below.
    const int y = contents.top() + (contents.height() - metrics.height() + 1) / 2;
    const QRect r(x, y, metrics.horizontalAdvance(all.mid(offset, 1)), metrics.height());
    // Accessibility rectangles are in screen coordinates; offsetAtPoint() makes the opposite
    // conversion.
    return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
}

int TEditAccessible::offsetAtPoint(const QPoint& point) const noexcept {
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void TEditAccessible::scrollToSubstring(int startIndex, int endIndex) noexcept {
    // The edit scrolls to keep its cursor visible, so visiting the end first and the start last
    // favours the start where both don't fit. The cursor stays at startIndex.
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
}

QString TEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const noexcept {
    const int size = characterCount();
    *startOffset = 0;
    *endOffset = size;
    // An offset equal to the size passes, so a query with the cursor at the end still gets the
    // run.
    if (offset < 0 || offset > size) {
        *startOffset = *endOffset = qBound(0, offset, size);
        return QString();
    }
    // "name:value;" pairs, which Qt's bridge translates for the screen reader.
    const QFontInfo font(edit()->font());
    QString family = font.family();
    // Either character inside a family name would be read as a separator and break the pairs that
    // follow.
    family.remove(u':').remove(u';');
    return QStringLiteral("font-family:%1;font-size:%2pt;font-weight:%3;font-style:%4;")
        .arg(family)
        .arg(font.pointSize())
        .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"))
        .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
}

void TEditAccessible::deleteText(int startOffset, int endOffset) noexcept {
    replaceText(startOffset, endOffset, QString());
}

void TEditAccessible::insertText(int offset, const QString& text) noexcept {
    replaceText(offset, offset, text);
}

void TEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) noexcept {
    // The offsets count characters of the shown text, which stands for the real one only in normal
    // echo.
    if (edit()->isReadOnly() || edit()->echoMode() != QLineEdit::Normal) return;
    QString all = edit()->text();
    const int size = static_cast<int>(all.size());
    startOffset = qBound(0, startOffset, size);
    // Bounding the end by the start turns a reversed range into a plain insertion at the start.
    endOffset = qBound(startOffset, endOffset, size);
    all.replace(startOffset, endOffset - startOffset, text);
    edit()->setText(all);
    // setText() leaves the cursor at the end of the text, so it is put back after the inserted
    // part: replacing 0 to 2 of "19.60" with "7" gives "7.60" and cursor 1.
    edit()->setCursorPosition(startOffset + static_cast<int>(text.size()));
}

} // namespace ruxamo
