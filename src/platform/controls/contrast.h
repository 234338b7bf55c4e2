// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Colours that stay readable: the contrast ratio of two colours as the web's accessibility
// guidelines define it, and the nearest colour to a wanted one that reaches a ratio.
#pragma once

#include <QColor>
#include <QPalette>

namespace platform {

// The guidelines' ratio for text: 4.5 to 1.
inline constexpr double readableContrast = 4.5;

// From 1 (the same luminance) to 21 (black on white).
double contrastRatio(const QColor& first, const QColor& second);

// The wanted colour when it reaches the ratio against the background; otherwise the first
// colour on the way from it towards black or white (whichever stands further from the
// background) that does, so a red stays a red, only darker or lighter.
QColor readableOn(const QColor& wanted, const QColor& background, double ratio = readableContrast);

// The palette with its text in the readable colour nearest the wanted one on its own window
// colour, as a label shows a fore colour its design gives.
QPalette withReadableText(QPalette colors, const QColor& wanted);

} // namespace platform
