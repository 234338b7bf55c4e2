// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "noticelabel.h"

#include "contrast.h"
#include "displayfont.h"
#include "layoutscale.h"
#include "pixelalignedstyle.h"
#include "visibility.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>

namespace platform {

NoticeLabel::NoticeLabel(QWidget* parent)
    : QLabel(parent) {
    PixelAlignedStyle::applyTo(this);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMargin(0);
}

void NoticeLabel::setTextAndFont(const QString& text, const QByteArray& fontName, double points) {
    m_fontName = fontName;
    m_points = points;
    // The text, font name and size must all be in place before fitText(), which measures from
    // them.
    setText(text);
    setAccessibleName(text);
    fitText();
}

void NoticeLabel::setForeColor(const QColor& color) {
    m_foreColor = color;
    showForeColor();
}

void NoticeLabel::showForeColor() {
    // setPalette() sends a PaletteChange, which changeEvent() answers by calling this again; the
    // flag ends that round. An invalid colour leaves the palette alone.
    if (!m_foreColor.isValid() || m_adjusting) {
        return;
    }
    m_adjusting = true;
    setPalette(withReadableText(palette(), m_foreColor));
    m_adjusting = false;
}

void NoticeLabel::setVisible(bool visible) {
    setVisibleAnnounced<QLabel>(this, visible);
}

void NoticeLabel::applyLayout(const LayoutScale& scale, const QRect& place) {
    m_scale = scale.factor;
    // A null place keeps the label where it is. The text is fitted even so, since the factor may
    // change without a resize.
    if (!place.isNull()) {
        setGeometry(place);
    }
    fitText();
}

void NoticeLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        showForeColor();
    }
}

void NoticeLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fitText();
}

void NoticeLabel::fitText() {
    if (m_fitting) {
        return;
    }
    m_fitting = true;
    // Starts from the full scaled size each time, not from the last fitted one, so the text grows
    // back when the label does.
    QFont font = fontFor(m_fontName, m_points * m_scale, QApplication::font(this));
    const QRectF room(contentsRect());
    const auto fits = [&](const QFont& candidate) {
        const QRectF needed = QFontMetricsF(candidate).boundingRect(
            room, Qt::TextWordWrap | int(alignment()), text());
        // Wrapping breaks only between words, so one long word can be wider than the label though
        // the height fits.
        return needed.height() <= room.height() && needed.width() <= room.width();
    };
    // Lowered in quarter points: a desktop's larger fonts or a longer translation still show
    // the whole text, never cut off at the label's edge.
    qreal points = font.pointSizeF();
    // From 12 points it tries 11.75, 11.5 and so on, stopping at 1 even if the text is still too
    // large. An empty label or text keeps the full size.
    while (!room.isEmpty() && !text().isEmpty() && points > 1 && !fits(font)) {
        points -= 0.25;
        font.setPointSizeF(points);
    }
    setFont(font);
    m_fitting = false;
}

} // namespace platform
