// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The small parts a style draws for a control (an option's mark, a check mark, a digit
// selector's arrows and buttons, the focus frame): drawn at the factor the control's form lays
// it out at, as its caption is, so that they grow with the drill instead of staying a dot beside
// a caption on a projector. Both of the program's styles, the application's and the one that
// draws frames on whole device pixels, ask here; at the factor 1 nothing changes.
#pragma once

#include "partpictures.h"

#include <QStyle>
#include <QStyleOption>

class QPainter;
class QWidget;

namespace platform {

// The factor the control is drawn at: its form's, for a control that follows it; else 1.
double partsScale(const QWidget* control);

// The style's measure, grown with the control's factor where it is a small part's.
int scaledMetric(QStyle::PixelMetric metric, int measure, const QWidget* control);

// Whether the primitive is a small part's that is drawn magnified: the style's own picture of
// it at the design size, with the painter scaled by the control's factor, so that its lines and
// dots grow with it, drawn from the style's `pictures` where they can be. `draw` draws the
// primitive for an option (the one given, or its copy at the design size) with a painter (the
// one given, or one on a picture of the part).
template <class Draw>
bool drawPartAtScale(QStyle::PrimitiveElement element, const QStyleOption* option,
                     QPainter* painter, const QWidget* control, PartPictures& pictures, Draw draw);

// A selector (a scroll bar) drawn magnified: the style's picture of it at the design size,
// stretched onto the control, its buttons, arrows and lines grown alike. `draw` draws an option
// (the one given, or its copy at the design size).
template <class Draw>
void drawComplexAtScale(QStyle::ComplexControl control, const QStyleOptionComplex* option,
                        QPainter* painter, const QWidget* widget, Draw draw);
// Where a part of a selector drawn magnified lies: the style's place for it at the design size,
// stretched as the picture is; `place` gives the style's place for an option. Hit tests and
// the slider's movement go by it, so they follow what is drawn.
template <class Place>
QRect subControlAtScale(QStyle::ComplexControl control, const QStyleOptionComplex* option,
                        QStyle::SubControl part, const QWidget* widget, Place place);

namespace detail {
bool isMagnifiedPart(QStyle::PrimitiveElement element);
// The rectangle at the design size, from (0, 0).
QRect atDesignSize(const QRect& rect, double factor);
// Scales the painter about the rectangle's corner so that `design` covers it.
void magnify(QPainter* painter, const QRect& rect, const QRect& design);
void restore(QPainter* painter);
// A place within `design` where `design` is stretched onto `rect`.
QRect stretched(const QRect& place, const QRect& design, const QRect& rect);
} // namespace detail

template <class Draw>
bool drawPartAtScale(QStyle::PrimitiveElement element, const QStyleOption* option,
                     QPainter* painter, const QWidget* control, PartPictures& pictures, Draw draw) {
    const double factor = partsScale(control);
    if (factor == 1 || !detail::isMagnifiedPart(element)) {
        return false;
    }
    auto magnified = [&](auto copy, quint64 look) {
        copy.rect = detail::atDesignSize(option->rect, factor);
        pictures.draw({element, *option, copy.rect, look}, painter,
                      [&](QPainter* on) { draw(&copy, on); });
        return true;
    };
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        return magnified(*button, static_cast<quint64>(button->features));
    }
    if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option)) {
        const QColor& behind = focus->backgroundColor;
        return magnified(*focus, behind.isValid() ? quint64{behind.rgba64()} : ~quint64{0});
    }
    return magnified(*option, 0);
}

template <class Draw>
void drawComplexAtScale(QStyle::ComplexControl control, const QStyleOptionComplex* option,
                        QPainter* painter, const QWidget* widget, Draw draw) {
    const double factor = partsScale(widget);
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (factor == 1 || control != QStyle::CC_ScrollBar || !slider) {
        draw(option);
        return;
    }
    QStyleOptionSlider design = *slider;
    design.rect = detail::atDesignSize(option->rect, factor);
    detail::magnify(painter, option->rect, design.rect);
    draw(&design);
    detail::restore(painter);
}

template <class Place>
QRect subControlAtScale(QStyle::ComplexControl control, const QStyleOptionComplex* option,
                        QStyle::SubControl part, const QWidget* widget, Place place) {
    const double factor = partsScale(widget);
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // The style asks too while it draws the picture at the design size: that is the design's.
    if (factor == 1 || control != QStyle::CC_ScrollBar || !slider || !widget ||
        option->rect.size() != widget->size()) {
        return place(option, part);
    }
    QStyleOptionSlider design = *slider;
    design.rect = detail::atDesignSize(option->rect, factor);
    return detail::stretched(place(&design, part), design.rect, option->rect);
}

} // namespace platform
