// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Glyph tables of the 8-bit display fonts: they turn the Latin letter codes in which the
// Indian-language captions are stored into the Unicode text of their script.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

// The scripts a display font can draw; Latin means the code page 1252 characters themselves.
enum class Script { Latin, Devanagari, Gujarati, Gurmukhi };

// The Windows code page 1252 characters of the bytes (the five undefined codes map to U+FFFD).
QString cp1252ToUnicode(QByteArrayView bytes);

// The Unicode text that a display font of the script draws for the codes, in logical order.
// Every byte string converts; a code outside the script's table is its code page 1252 character.
QString glyphsToUnicode(Script script, QByteArrayView codes);

} // namespace platform
