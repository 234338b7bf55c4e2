// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the form maps the design's twips onto a container's pixels at the window's present size:
// one factor for every place, font and pen, and where the design's top left corner lies.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>

namespace platform {

struct LayoutScale {
    double factor = 1;
    QPointF offset; // in the container's pixels

    // A place in twips: each side rounded on its own, as at the design size, so that controls
    // of one size keep one size.
    QRect rect(const QRectF& twips) const;
    QPoint point(double x, double y) const;

    friend bool operator==(const LayoutScale&, const LayoutScale&) = default;
};

} // namespace platform
