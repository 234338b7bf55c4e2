// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textbox.h"

#include "contrast.h"
#include "displayfont.h"
#include "pixelalignedstyle.h"
#include "visibility.h"

#include <QApplication>
#include <QFontMetricsF>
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
    m_font = font();
    makeDisabledTextReadable();
    connect(this, &QPlainTextEdit::textChanged, this, &TextBox::fitText);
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
    m_font = fontFor(fontName, points, QApplication::font(this));
    setFont(m_font);
    fitText();
}

void TextBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::ReadOnlyChange:
        fitText();
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        makeDisabledTextReadable();
        break;
    default:
        break;
    }
}

void TextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    fitText();
}

void TextBox::fitText() {
    QFont shown = m_font;
    if (!isEnabled() || isReadOnly()) {
        // The room the document leaves for text, less a pixel for the cursor's place.
        const qreal room = viewport()->width() - 2 * document()->documentMargin() - 1;
        auto widest = [this](const QFont& font) {
            const QFontMetricsF metrics(font);
            qreal width = 0;
            for (const QString& line : toPlainText().split(u'\n')) {
                width = std::max(width, metrics.horizontalAdvance(line));
            }
            return width;
        };
        qreal width = widest(shown);
        // Text widths do not shrink quite in proportion to the size, so the size found from
        // the ratio is checked, and lowered in quarter points until the text fits.
        if (width > room && room > 0) {
            qreal points = std::floor(shown.pointSizeF() * room / width * 4) / 4;
            shown.setPointSizeF(std::max<qreal>(points, 1));
            while ((width = widest(shown)) > room && points > 1) {
                points -= 0.25;
                shown.setPointSizeF(points);
            }
        }
    }
    if (shown != font()) {
        setFont(shown);
    }
}

// The style draws a disabled box's text in a grey meant to look faded, which on its background
// is too faint to read (about 1.6 to 1); the box shows the checked answer and the digit counts,
// so their grey is darkened (or, on a dark background, lightened) until it reads, while the
// box keeps the disabled background that tells it cannot be used.
void TextBox::makeDisabledTextReadable() {
    if (m_adjusting) {
        return;
    }
    m_adjusting = true;
    const QPalette inherited =
        parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
    QPalette colors = palette();
    colors.setColor(QPalette::Disabled, QPalette::Text,
                    readableOn(inherited.color(QPalette::Disabled, QPalette::Text),
                               inherited.color(QPalette::Disabled, QPalette::Base)));
    setPalette(colors);
    m_adjusting = false;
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
    // A letter held with Alt, Ctrl or Meta is a command, never text: an Alt+letter that is not
    // an access key here (in another language, say) must not slip a letter into an answer. The
    // box still sees the key without its text, so copy, paste and the other editing commands
    // work as ever.
    constexpr Qt::KeyboardModifiers commandKeys =
        Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    if ((event->modifiers() & commandKeys) && !event->text().isEmpty()) {
        QKeyEvent command(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                          event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                          event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&command);
        event->setAccepted(command.isAccepted());
        return;
    }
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
