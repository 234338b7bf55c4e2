// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibletextbox.h"

#include "accessiblefactory.h"
#include "textbox.h"

#include <QAccessibleWidget>
#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace platform {

namespace {

// Gives assistive technology a text box's content, caret and selection, and lets it edit them.
// Offsets count UTF-16 units of the plain text; those passed in are clamped to it, so one past the
// end means the end. Reads go straight to the box or its document, while setText for the value,
// insertText and deleteText all end in replaceText, the one place that checks whether the box
// accepts text, keeps surrogate pairs whole and applies the limit. The factory installed at the
// end of the file creates one for a TextBox.
class AccessibleTextBox : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit AccessibleTextBox(TextBox* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    // Each base has its own address within the object, and the caller gets only a void pointer, so
    // the cast to the requested base must come first; returning plain "this" would hand over the
    // wrong address.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.selectableText = true;
        if (box()->isReadOnly()) {
            state.readOnly = true;
        } else {
            state.editable = true;
        }
        return state;
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return box()->toPlainText();
        }
        return QAccessibleWidget::text(type);
    }
    void setText(QAccessible::Text type, const QString& text) override {
        if (type == QAccessible::Value) {
            // Goes through replaceText so that setting the whole value meets the same checks as
            // any other edit.
            replaceText(0, characterCount(), text);
        } else {
            QAccessibleWidget::setText(type, text);
        }
    }

    // Text, caret and selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        // Without a selection, or for an index other than 0, both offsets are 0.
        const QTextCursor cursor = box()->textCursor();
        const bool selected = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = selected ? cursor.selectionStart() : 0;
        *endOffset = selected ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return box()->textCursor().hasSelection() ? 1 : 0; }
    // The box holds one selection, so adding one replaces what was selected.
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            // textCursor() returns a copy, so the change shows only once the cursor is set back.
            // The caret stays where it was.
            QTextCursor cursor = box()->textCursor();
            cursor.clearSelection();
            box()->setTextCursor(cursor);
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            // The start becomes the anchor and the end the caret, so 5 and 2 select backwards with
            // the caret at 2; selection() then still reports 2 to 5.
            QTextCursor cursor = cursorAt(startOffset);
            cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
            box()->setTextCursor(cursor);
        }
    }
    int cursorPosition() const override { return box()->textCursor().position(); }
    void setCursorPosition(int position) override { box()->setTextCursor(cursorAt(position)); }
    QString text(int startOffset, int endOffset) const override {
        // Offsets may come in either order: 5 and 2 read the same text as 2 and 5.
        const int start = clamped(std::min(startOffset, endOffset));
        const int end = clamped(std::max(startOffset, endOffset));
        return box()->toPlainText().mid(start, end - start);
    }
    // The document counts its closing paragraph separator too, so an empty box counts 1 there and
    // 0 here.
    int characterCount() const override { return box()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override {
        const QRect caret = box()->cursorRect(cursorAt(offset));
        const QString character = text(offset, offset + 1);
        // A line break and the end of the text have no glyph to measure, so they get the caret's
        // width.
        const int width = character.isEmpty() || character == u"\n"
                              ? caret.width()
                              : box()->fontMetrics().horizontalAdvance(character);
        return {box()->viewport()->mapToGlobal(caret.topLeft()), QSize(width, caret.height())};
    }
    int offsetAtPoint(const QPoint& point) const override {
        // The point is in screen coordinates; one outside the visible text area gives -1.
        const QPoint local = box()->viewport()->mapFromGlobal(point);
        if (!box()->viewport()->rect().contains(local)) {
            return -1;
        }
        return box()->cursorForPosition(local).position();
    }
    // The box keeps its caret in view itself; like the toolkit's own plain-text interface, this
    // one does not scroll on request.
    void scrollToSubstring(int, int) override {}
    // One font and no formats: the whole text is one run, whose only attribute is the language
    // of the box's window, so that a screen reader reads its text in that language's voice.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QStringLiteral("language:%1;").arg(box()->locale().bcp47Name());
    }

    // Changes, as far as the learner could make them.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        TextBox* textBox = box();
        // A cursor edits the document directly and is not stopped by the widget being read-only,
        // so this check has to come before any change.
        if (!textBox->acceptsText()) {
            return;
        }
        // Whole characters only: an offset between the halves of a surrogate pair is moved
        // outwards.
        const QString held = textBox->toPlainText();
        int start = clamped(std::min(startOffset, endOffset));
        int end = clamped(std::max(startOffset, endOffset));
        const auto splitsPair = [&held](int at) {
            return at > 0 && at < held.size() && held[at - 1].isHighSurrogate() &&
                   held[at].isLowSurrogate();
        };
        if (splitsPair(start)) {
            // With a pair at offsets 1 and 2, an insertion at 2 moves to 3, behind the pair, and
            // deletes nothing; a replacement of 2 to 4 starts at 1 and takes the whole pair.
            start = start == end ? start + 1 : start - 1;
            end = std::max(start, end);
        }
        if (splitsPair(end)) {
            ++end;
        }
        // Asked before the removal, while start and end still refer to the text in the box.
        const QString fitting = textBox->fittingText(text, start, end);
        QTextCursor cursor = cursorAt(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        // Removed separately, because the new text may be empty and the range must go even then.
        cursor.removeSelectedText();
        if (!fitting.isEmpty()) {
            cursor.insertText(fitting);
        }
    }

private:
    TextBox* box() const { return static_cast<TextBox*>(widget()); }
    // The count is never below 0, so the bounds stay in order even for an empty box.
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QTextCursor cursorAt(int offset) const {
        QTextCursor cursor(box()->document());
        cursor.setPosition(clamped(offset));
        return cursor;
    }
};

} // namespace

void installAccessibleTextBox() {
    installAccessibleFactory<TextBox, AccessibleTextBox>();
}

} // namespace platform
