// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The names a teacher gives the languages and operations in the lab's options and settings,
// and the one name of each that the record writes.
#pragma once

#include "languagecaptions.h"
#include "operation.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <optional>

namespace lab {

struct Names {
    // What the record writes, and the first name accepted.
    const char* written;
    // Also accepted; the unused places are null.
    std::array<const char*, 2> others;
};

// By captions::Language. The record writes each language's English name; "Gujrati" is the
// window's own spelling of Gujarati, and Gurmukhi, the script, is the window's name for Punjabi.
inline constexpr std::array<Names, captions::languageCount> languageNames{{
    {"English", {"en", nullptr}},
    {"Hindi", {"hi", nullptr}},
    {"Marathi", {"mr", nullptr}},
    {"Gujarati", {"Gujrati", "gu"}},
    {"Gurmukhi", {"Punjabi", "pa"}},
}};

// By arithmetic::Operation: the signs as plain ASCII, and the words.
inline constexpr std::array<Names, arithmetic::operationCount> operationNames{{
    {"+", {"plus", nullptr}},
    {"-", {"minus", nullptr}},
    {"x", {"times", nullptr}},
    {"/", {"divide", nullptr}},
}};

// A row left out would have no name to write.
static_assert(std::ranges::none_of(languageNames,
                                   [](const Names& names) { return names.written == nullptr; }),
              "every language has its names");
static_assert(std::ranges::none_of(operationNames,
                                   [](const Names& names) { return names.written == nullptr; }),
              "every operation has its names");

// The language or operation of that name, in any case, or nothing.
std::optional<captions::Language> languageNamed(QStringView name);
std::optional<arithmetic::Operation> operationNamed(QStringView name);

// Every name accepted, for a message that lists them: "English (en), ..., Gurmukhi (Punjabi, pa)".
QString acceptedLanguageNames();
QString acceptedOperationNames();

QString writtenName(const Names& names);

} // namespace lab
