// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textbox.h"

#include "accessibletextbox.h"
#include "contrast.h"
#include "displayfont.h"
#include "layoutscale.h"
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
    installAccessibleTextBox();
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
    if (m_scale == 1) {
        setFont(m_font);
    }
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

void TextBox::applyLayout(const LayoutScale& scale, const QRect& place) {
    m_scale = scale.factor;
    if (!place.isNull()) {
        setGeometry(place);
    }
    fitText();
}

void TextBox::fitText() {
    QFont shown = m_font;
    if (m_scale != 1 && shown.pointSizeF() > 0) {
        shown.setPointSizeF(shown.pointSizeF() * m_scale);
    }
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
    // A letter held with Alt, Ctrl or Meta is a command, never text: an Alt+letter that is not
    // an access key here (in another language, say) must not slip a letter into an answer. The
    // box still sees the key without its text, so copy, paste and the other editing commands
    // work as ever.
    constexpr Qt::KeyboardModifiers commandKeys =
        Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    if ((event->modifiers() & commandKeys) && !event->text().isEmpty()) {
        QKeyEvent command(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                          event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                          event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QPlainTextEdit::keyPressEvent(&command);
        event->setAccepted(command.isAccepted());
        return;
    }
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
