#include "textbox.h"

#include "displayfont.h"
#include "pixelalignedstyle.h"
#include "visibility.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

namespace platform {

TextBox::TextBox(QWidget* parent)
    : QPlainTextEdit(parent) {
    PixelAlignedStyle::applyTo(this);
    setTabChangesFocus(true);
    // Lines are not wrapped: a box holds a number, and wrapping a long line without break
    // opportunities costs time that grows with the square of its length (a pasted megabyte
    // froze the window for minutes); unwrapped, the box scrolls to keep the cursor in view.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    document()->setDocumentMargin(1);
}

void TextBox::setText(const QString& text) {
    setPlainText(text);
}

void TextBox::setRightAligned(bool rightAligned) {
    // The document's default option aligns every line, including those typed later.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(rightAligned ? Qt::AlignRight : Qt::AlignLeft);
    document()->setDefaultTextOption(option);
}

void TextBox::setFontNameAndSize(const QByteArray& fontName, double points) {
    setFont(fontFor(fontName, points, QApplication::font(this)));
}

void TextBox::setVisible(bool visible) {
    setVisibleAnnounced<QPlainTextEdit>(this, visible);
}

qsizetype TextBox::roomLeft() const {
    if (m_maxLength <= 0) {
        return std::numeric_limits<qsizetype>::max();
    }
    const qsizetype kept = toPlainText().size() - textCursor().selectedText().size();
    return std::max<qsizetype>(0, m_maxLength - kept);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    // Enter inserts a line break, which counts against the limit like any typed character.
    const bool inserts = !event->text().isEmpty() &&
                         (event->text().at(0).isPrint() || event->key() == Qt::Key_Return ||
                          event->key() == Qt::Key_Enter);
    if (inserts && roomLeft() < event->text().size()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    if (m_maxLength > 0 && event->commitString().size() > roomLeft()) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(event->commitString().left(roomLeft()), event->replacementStart(),
                            event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    if (m_maxLength <= 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    insertPlainText(source->text().left(roomLeft()));
}

} // namespace platform
