// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "captionink.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QRect>
#include <QTextLayout>
#include <cmath>

namespace platform {

namespace {

// The text as drawn, with the access-key marks taken out ("&&" stands for one "&"), and whether
// a letter is underlined.
std::pair<QString, bool> withoutMarks(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    bool underlined = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == u'&' && at + 1 < text.size()) {
            ++at;
            underlined = underlined || text[at] != u'&';
        }
        shown += text[at];
    }
    return {shown, underlined};
}

} // namespace

CaptionInk captionInk(const QString& text, const QFont& font, bool mnemonics) {
    const auto [shown, underlined] = mnemonics ? withoutMarks(text) : std::pair{text, false};
    CaptionInk caption;
    if (shown.isEmpty()) {
        return caption;
    }
    // Laid out as the style lays a caption out, so the glyphs and their places are the ones
    // drawn: shaped, with each mark put where the typeface puts it.
    QTextLayout layout(shown, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    caption.line = QSizeF(line.naturalTextWidth(), line.ascent() + line.descent());
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype index = 0; index < glyphs.size() && index < positions.size(); ++index) {
            const QRectF glyph = face.boundingRect(glyphs[index]);
            if (!glyph.isEmpty()) {
                caption.ink |= glyph.translated(positions[index]);
            }
        }
    }
    if (underlined) {
        caption.ink |= QRectF(0, line.ascent(), caption.line.width(), line.descent());
    }
    return caption;
}

QMargins inkReach(const CaptionInk& caption, const QRect& area, int alignment, const QRect& box,
                  double slack) {
    if (caption.ink.isEmpty()) {
        return {};
    }
    // Where the style puts the line: as QPainter::drawText aligns one line within a rectangle.
    const QRectF within(area);
    qreal x = within.x();
    if (alignment & Qt::AlignRight) {
        x += within.width() - caption.line.width();
    } else if (alignment & Qt::AlignHCenter) {
        x += (within.width() - caption.line.width()) / 2;
    }
    qreal y = within.y();
    if (alignment & Qt::AlignBottom) {
        y += within.height() - caption.line.height();
    } else if (alignment & Qt::AlignVCenter) {
        y += (within.height() - caption.line.height()) / 2;
    }
    const QRectF ink = caption.ink.translated(x, y);
    const QRectF edges(box);
    auto beyond = [slack](qreal distance) {
        return distance > -slack ? static_cast<int>(std::ceil(distance + slack)) : 0;
    };
    return {beyond(edges.left() - ink.left()), beyond(edges.top() - ink.top()),
            beyond(ink.right() - edges.right()), beyond(ink.bottom() - edges.bottom())};
}

} // namespace platform
