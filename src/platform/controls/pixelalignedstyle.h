// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's style, drawing a control's frame and parts on whole device pixels: at a
// scale of 1.25, 1.5 or 1.75 a control whose place or size in logical pixels is odd begins or
// ends in the middle of a device pixel.
#pragma once

#include "partpictures.h"

#include <QProxyStyle>

namespace platform {

class PixelAlignedStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes over the base style.
    explicit PixelAlignedStyle(QStyle* base);

    // Gives the control this style over the application's own, where the application's style
    // can be made again by its name (the style a user chose, by -style or the desktop's
    // settings); otherwise the control keeps the application's style as it is.
    static void applyTo(QWidget* control);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    // A control's small parts at the factor its form draws it at.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;

private:
    mutable PartPictures m_pictures;
};

} // namespace platform
