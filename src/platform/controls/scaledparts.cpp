// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scaledparts.h"

#include "scalable.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform {

// A null control, or one that is not Scalable, fails the cast and gets 1, so callers need not
// check first.
double partsScale(const QWidget* control) {
    const auto* scalable = dynamic_cast<const Scalable*>(control);
    return scalable ? scalable->partsScale() : 1;
}

int scaledMetric(QStyle::PixelMetric metric, int measure, const QWidget* control) {
    switch (metric) {
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_RadioButtonLabelSpacing:
    case QStyle::PM_CheckBoxLabelSpacing:
    case QStyle::PM_FocusFrameHMargin:
    case QStyle::PM_FocusFrameVMargin: {
        // Rounded to the nearest whole pixel, halves away from zero: a measure of 13 at the factor
        // 1.5 is 19.5 and becomes 20.
        const double factor = partsScale(control);
        return factor == 1 ? measure : static_cast<int>(std::lround(measure * factor));
    }
    default:
        return measure;
    }
}

namespace detail {

bool isMagnifiedPart(QStyle::PrimitiveElement element) {
    return element == QStyle::PE_IndicatorRadioButton || element == QStyle::PE_IndicatorCheckBox ||
           element == QStyle::PE_FrameFocusRect;
}

// Each side is kept at 1 or more, since magnify and stretched divide by it. A width of 20 at the
// factor 1.5 gives 13.
QRect atDesignSize(const QRect& rect, double factor) {
    return {0, 0, std::max(1, static_cast<int>(std::lround(rect.width() / factor))),
            std::max(1, static_cast<int>(std::lround(rect.height() / factor)))};
}

// Across and down apart, so that the picture covers the rectangle to its last pixel though the
// design size was rounded.
void magnify(QPainter* painter, const QRect& rect, const QRect& design) {
    // Saves the painter's state, so each call must be matched by one of restore after the drawing.
    painter->save();
    painter->translate(rect.topLeft());
    painter->scale(static_cast<qreal>(rect.width()) / design.width(),
                   static_cast<qreal>(rect.height()) / design.height());
}

void restore(QPainter* painter) {
    painter->restore();
}

QRect stretched(const QRect& place, const QRect& design, const QRect& rect) {
    const qreal across = static_cast<qreal>(rect.width()) / design.width();
    const qreal down = static_cast<qreal>(rect.height()) / design.height();
    auto x = [&](int at) {
        return rect.x() + static_cast<int>(std::lround(at * across));
    };
    auto y = [&](int at) {
        return rect.y() + static_cast<int>(std::lround(at * down));
    };
    // QRect's right and bottom are the last pixels inside, so the edge one past them is mapped and
    // 1 taken off again. Parts that touch in the design therefore still touch: with 13 stretched
    // onto 20 from x = 0, a part over 0 to 4 ends at 7 and the next, from 5, begins at 8.
    return QRect(QPoint(x(place.left()), y(place.top())),
                 QPoint(x(place.right() + 1) - 1, y(place.bottom() + 1) - 1));
}

} // namespace detail

} // namespace platform
