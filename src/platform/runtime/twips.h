// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Places and sizes are given in twips, 1440 to the inch: 15 to a logical pixel at 96 dots per
// inch. Qt's own high-DPI scaling takes logical pixels on from there.
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

inline constexpr double twipsPerPixel = 15.0;

inline int pixelsFromTwips(double twips) {
    // Stored placements may hold any float; clamp so the conversion to int stays defined.
    if (!std::isfinite(twips)) {
        return 0;
    }
    const double pixels = std::round(twips / twipsPerPixel);
    return static_cast<int>(std::clamp(pixels, -1.0e6, 1.0e6));
}

inline float twipsFromPixels(int pixels) {
    return static_cast<float>(pixels * twipsPerPixel);
}

} // namespace platform
