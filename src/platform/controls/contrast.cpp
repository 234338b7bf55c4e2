// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// The luminance of a colour of 8-bit channels, the same as luminance() gives for it, from the
// linear light of each level worked out once: a search tries up to 256 such colours, and the
// window's text boxes and labels search on their construction.
double luminanceOf8Bit(const QColor& color) {
    static const std::array<double, 256> levels = [] {
        std::array<double, 256> light{};
        for (int level = 0; level < 256; ++level) {
            light[level] = linear(QColor(level, 0, 0).redF());
        }
        return light;
    }();
    return 0.2126 * levels[color.red()] + 0.7152 * levels[color.green()] +
           0.0722 * levels[color.blue()];
}

double ratioOf(double firstLuminance, double secondLuminance) {
    return (std::max(firstLuminance, secondLuminance) + 0.05) /
           (std::min(firstLuminance, secondLuminance) + 0.05);
}

// In 8-bit channels, as the colour will be painted, so its ratio is the one measured.
QColor blend(const QColor& from, const QColor& to, double share) {
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    auto mix = [share](int x, int y) {
        return static_cast<int>(std::lround(x + (y - x) * share));
    };
    return {mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())};
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second) {
    return ratioOf(luminance(first), luminance(second));
}

QColor readableOn(const QColor& wanted, const QColor& background, double ratio) {
    const double ground = luminance(background);
    if (ratioOf(luminance(wanted), ground) >= ratio) {
        return wanted;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor towards =
        ratioOf(luminance(black), ground) >= ratioOf(luminance(white), ground) ? black : white;
    // Steps of 1/256 are finer than one level of an 8-bit channel.
    constexpr int steps = 256;
    for (int step = 1; step <= steps; ++step) {
        const QColor candidate = blend(wanted, towards, static_cast<double>(step) / steps);
        if (ratioOf(luminanceOf8Bit(candidate), ground) >= ratio) {
            return candidate;
        }
    }
    return towards;
}

QPalette withReadableText(QPalette colors, const QColor& wanted) {
    colors.setColor(QPalette::WindowText, readableOn(wanted, colors.color(QPalette::Window)));
    return colors;
}

} // namespace platform
