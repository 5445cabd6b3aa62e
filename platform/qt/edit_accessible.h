// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// What a screen reader learns of a single-line edit. Qt 6.4's own interface
// loops forever on some word and sentence queries (at the end of the text, at
// offset 0 before leading spaces) and reports empty attribute runs, from which
// a screen reader drops the last character; this one answers every query from
// segments computed once per call and reports one run over the whole text.
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace ruxamo {

// Segments of `text` for a boundary type: consecutive, covering [0, size),
// none empty. Words and sentences follow Unicode's rules (a run of spaces is a
// segment of its own); a single-line text is one line and one paragraph.
//   "  19.60", word -> [0, 2) [2, 7)
//   "",        any  -> none
QList<std::pair<int, int>> text_segments(const QString& text, QAccessible::TextBoundaryType type);

// Qt's accessibility bridge calls every member: none lets a fault out.
class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit TEditAccessible(QLineEdit* edit);

    QString text(QAccessible::Text t) const noexcept override;
    void setText(QAccessible::Text t, const QString& text) noexcept override;
    QAccessible::State state() const noexcept override;
    void* interface_cast(QAccessible::InterfaceType t) noexcept override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const noexcept override;
    int selectionCount() const noexcept override;
    void addSelection(int startOffset, int endOffset) noexcept override;
    void removeSelection(int selectionIndex) noexcept override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) noexcept override;
    int cursorPosition() const noexcept override;
    void setCursorPosition(int position) noexcept override;
    QString text(int startOffset, int endOffset) const noexcept override;
    // A segment is the one holding `offset`; at the end of the text, the last
    // one (no character there). Before the first and after the last: "" at
    // the text's start or end. Offsets outside the text are taken as its ends.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const noexcept override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const noexcept override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const noexcept override;
    int characterCount() const noexcept override;
    QRect characterRect(int offset) const noexcept override;
    int offsetAtPoint(const QPoint& point) const noexcept override;
    void scrollToSubstring(int startIndex, int endIndex) noexcept override;
    // One run over the whole text: the field has one font.
    QString attributes(int offset, int* startOffset, int* endOffset) const noexcept override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) noexcept override;
    void insertText(int offset, const QString& text) noexcept override;
    void replaceText(int startOffset, int endOffset, const QString& text) noexcept override;

private:
    QLineEdit* edit() const;
    // The text as a screen reader may know it: masked for password echo.
    QString shown_text() const;
    QString segment(int offset, QAccessible::TextBoundaryType type, int step, int* startOffset,
                    int* endOffset) const;
};

} // namespace ruxamo
