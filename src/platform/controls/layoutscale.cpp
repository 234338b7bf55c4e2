// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layoutscale.h"

#include "twips.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// At the factor 1 and no offset this is the design's own rounding (pixelsFromTwips).
int pixels(double value) {
    return std::isfinite(value) ? static_cast<int>(std::round(std::clamp(value, -1e6, 1e6))) : 0;
}

} // namespace

QRect LayoutScale::rect(const QRectF& twips) const {
    return {pixels(offset.x() + twips.left() / twipsPerPixel * factor),
            pixels(offset.y() + twips.top() / twipsPerPixel * factor),
            pixels(twips.width() / twipsPerPixel * factor),
            pixels(twips.height() / twipsPerPixel * factor)};
}

QPoint LayoutScale::point(double x, double y) const {
    return {pixels(offset.x() + x / twipsPerPixel * factor),
            pixels(offset.y() + y / twipsPerPixel * factor)};
}

} // namespace platform
