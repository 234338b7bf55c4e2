// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's style, drawing as it does, without the image-format plugins: the toolkit's
// image reader, asked for a picture whose format it is not told, loads every such plugin (and
// with them the JPEG and SVG libraries) before it reads even a PNG, which it reads itself. So
// the icon of a menu bar's extension button, which the toolkit makes with every menu bar and
// shows only when the bar's items do not fit, is read when it is first drawn, not when the bar
// is made; and the pictures the style draws the window's controls with are read as PNG.
#pragma once

#include "partpictures.h"

#include <QImage>
#include <QProxyStyle>

namespace platform {

class PluginFreeStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes over the base style.
    explicit PluginFreeStyle(QStyle* base);

    // Makes the application's style this one over a new instance of the style it has, where
    // that style can be made again by its name; otherwise, or when it is this one already,
    // leaves it as it is. Call it before the first menu bar is made.
    static void install();

    // The application's style itself, or the one under this style when it is installed: the
    // style a user chose, by -style or the desktop's settings.
    static QStyle* chosenStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    // A control's small parts at the factor its form draws it at.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

private:
    bool m_picturesRead = false;
    mutable PartPictures m_pictures;
};

// A PNG picture read as the toolkit reads PNG itself: with the format named, the image reader
// does not look through every image-format plugin first, which would load them all.
QImage pngPicture(const QString& path);

} // namespace platform
