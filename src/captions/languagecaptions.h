// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts of the interface by language: the language's own option, the captions of the fixed
// labels and the command buttons, the operation messages, and the fonts they are drawn in.
// Captions are 8-bit codes that the language's display font draws as its script.
#pragma once

#include "operation.h"

#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>

namespace captions {

// The interface languages, in the order of the language options and of the table's rows.
enum class Language : std::size_t { English, Hindi, Marathi, Gujrati, Gurmukhi };
inline constexpr std::size_t languageCount = static_cast<std::size_t>(Language::Gurmukhi) + 1;

struct ControlCaption {
    const char* caption;
    double fontSize;
};

// The controls that change with the language, by name: a row names each one, and the window
// sets each control from its own member, so neither list relies on the other's order.
struct ControlCaptions {
    ControlCaption lblWrong;
    ControlCaption lblDigits;
    ControlCaption lblAnswer;
    ControlCaption lblMarksMessage;
    ControlCaption cmdCheck;
    ControlCaption cmdNext;
    ControlCaption cmdExit;
};

// A language option's caption: the language's own name, in its own script and display font,
// which no change of language relabels. An empty font name is the window's default font.
struct OptionCaption {
    const char* caption;
    const char* fontName;
    double fontSize;
};

struct LanguageCaptions {
    const char16_t* language; // the language identifier the window keeps in its state
    OptionCaption option;
    const char* fontName;
    ControlCaptions controls;
    const char* messageFontName;
    double messageFontSize;
    // By arithmetic::Operation.
    std::array<const char*, arithmetic::operationCount> messages;
};

// One row per language, in the order of the language options.
extern const std::array<LanguageCaptions, languageCount> languageTable;

// The first row whose identifier is exactly the language, or null.
const LanguageCaptions* captionsFor(QStringView language);

// The language whose identifier is exactly the text, or nothing: the index of its row in this
// table and in every other table by language.
std::optional<Language> languageFor(QStringView identifier);

} // namespace captions
