// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The on-screen keypad's words by language: the digits its keys show and type, in the
// language's script, the font they are drawn in, and the name a screen reader gives each key.
// They are Unicode text: a display font draws its digit codes as Latin digits.
#pragma once

#include "languagecaptions.h"

#include <QStringView>
#include <array>
#include <cstddef>

namespace captions {

inline constexpr std::size_t keypadDigitCount = 10;

struct KeypadWords {
    // The zero of the digits the keys show and type; the nine after it are one to nine, as
    // in Unicode. A keyboard laid out for the script types the same characters.
    char16_t zero;
    // The typeface of the digits, as a font name the window sets (a display font of the
    // script), and the size of every key's face in points.
    const char* digitFontName;
    double fontSize;
    // What a screen reader calls each key, by the digit's value.
    std::array<const char16_t*, keypadDigitCount> digitNames;
    const char16_t* minus;
    const char16_t* point;
    const char16_t* backspace;
};

// One row per language, by captions::Language, in the caption table's order.
extern const std::array<KeypadWords, languageCount> keypadWordsTable;

// The row of the language whose identifier is exactly the text, or null.
const KeypadWords* keypadWordsFor(QStringView language);

} // namespace captions
