// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which typeface draws a font name the program sets, and in which script: the display fonts of
// the Indian-language captions are glyph tables drawn in bundled Unicode typefaces, and "Arial"
// is the system's Arial or the bundled metric-compatible Liberation Sans.
#pragma once

#include "glyphtable.h"

#include <QByteArrayView>
#include <QFont>
#include <QString>

namespace platform {

struct DisplayFont {
    Script script = Script::Latin;
    QString family; // empty: the toolkit's default family
};

// Registers the bundled typefaces with the font database; later calls do nothing.
void registerBundledFonts();

// The typeface and script for a font name (names compare without regard to case, as font
// names do); an unknown name is a Latin font of that family.
DisplayFont displayFontFor(QByteArrayView fontName);

// The font that draws the font name at the size in points, on top of the base font; an empty
// name keeps the base family, a size of 0 keeps the base size.
QFont fontFor(QByteArrayView fontName, double pointSize, const QFont& base);

// The text that the font name draws for the 8-bit codes.
QString displayTextFor(QByteArrayView fontName, QByteArrayView codes);

} // namespace platform
