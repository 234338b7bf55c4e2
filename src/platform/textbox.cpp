#include "platform/textbox.h"

#include "platform/accessibletextbox.h"
#include "platform/displayfont.h"
#include "platform/visibility.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

namespace platform {

TextBox::TextBox(QWidget* parent)
    : QPlainTextEdit(parent) {
    static const bool accessible = (QAccessible::installFactory(accessibleTextBoxFor), true);
    (void)accessible;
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

namespace {

// A high surrogate followed by a low one is one character; any other UTF-16 unit is one too.
bool startsPair(QStringView text, qsizetype at) {
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
}

qsizetype characterCount(QStringView text) {
    qsizetype count = 0;
    for (qsizetype at = 0; at < text.size(); at += startsPair(text, at) ? 2 : 1) {
        ++count;
    }
    return count;
}

QStringView firstCharacters(QStringView text, qsizetype count) {
    qsizetype at = 0;
    for (qsizetype taken = 0; at < text.size() && taken < count; ++taken) {
        at += startsPair(text, at) ? 2 : 1;
    }
    return text.first(at);
}

} // namespace

QString TextBox::fittingText(QStringView text, int from, int to) const {
    if (m_maxLength <= 0) {
        return text.toString();
    }
    const QString held = toPlainText();
    const qsizetype start = std::clamp<qsizetype>(std::min(from, to), 0, held.size());
    const qsizetype end = std::clamp<qsizetype>(std::max(from, to), 0, held.size());
    const qsizetype kept =
        characterCount(held) - characterCount(QStringView(held).sliced(start, end - start));
    return firstCharacters(text, std::max<qsizetype>(0, m_maxLength - kept)).toString();
}

QString TextBox::fittingSelection(QStringView text) const {
    const QTextCursor cursor = textCursor();
    return fittingText(text, cursor.selectionStart(), cursor.selectionEnd());
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    // Whatever the key carries counts, emoji, format and private-use characters included;
    // Enter inserts a line break, which counts like any other character.
    const QString text = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                             ? QStringLiteral("\n")
                             : event->text();
    const bool inserts = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c.category() != QChar::Other_Control;
    });
    if (inserts && acceptsText() && m_maxLength > 0) {
        const QString fitting = fittingSelection(text);
        if (fitting.size() < text.size()) {
            if (!fitting.isEmpty()) {
                insertPlainText(fitting);
            }
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    if (!acceptsText()) {
        event->ignore();
        return;
    }
    const QString fitting = fittingSelection(event->commitString());
    if (fitting.size() < event->commitString().size()) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(fitting, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    // Pasted or dropped, only the plain text counts, cut to what fits; rich text alone brings
    // nothing.
    if (!acceptsText() || !source->hasText()) {
        return;
    }
    insertPlainText(fittingSelection(source->text()));
}

} // namespace platform
