// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "languagecaptions.h"

#include <algorithm>

namespace captions {

// The codes 0xDC and 0xDE are written as escapes; a string literal is split after each so the
// hexadecimal escape does not swallow the letters that follow.
constexpr std::array<LanguageCaptions, languageCount> languageTable{{
    {u"English",
     "Arial",
     {.lblWrong = {"Wrong", 14},
      .lblDigits = {"Digits", 12},
      .lblAnswer = {"Answer", 12},
      .lblMarksMessage = {"Marks Obtained", 12},
      .cmdCheck = {"&Check", 14},
      .cmdNext = {"N&ext", 14},
      .cmdExit = {"E&xit", 14}},
     "Arial",
     14,
     {"Add Numbers", "Subtract Numbers", "Multiply Numbers", "Divide"}},
    {u"Hindi",
     "Movane",
     {.lblWrong = {"galat", 18},
      .lblDigits = {"saM#yaa ko AMk", 18},
      .lblAnswer = {"]<ar", 18},
      .lblMarksMessage = {"p`aPt AMk", 18},
      .cmdCheck = {"jaa^ca kroM", 18},
      .cmdNext = {"Agalaa", 18},
      .cmdExit = {"samaaPt", 18}},
     "Movane05",
     14,
     {"jaaoD, lagaayaoM", "GaTayaoM", "gauNaa kroM", "Baaga doM"}},
    {u"Marathi",
     "Trelvik05",
     {.lblWrong = {"galat", 16},
      .lblDigits = {"saM#yaa ko AMk", 16},
      .lblAnswer = {"]<ar", 16},
      .lblMarksMessage = {"p`aPt AMk", 16},
      .cmdCheck = {"jaa^ca kroM", 16},
      .cmdNext = {"Agalaa", 16},
      .cmdExit = {"samaaPt", 16}},
     "Trelvik05",
     14,
     {"jaaoD, lagaayaoM", "GaTayaoM", "gauNaa kroM", "Baaga doM"}},
    {u"Gujrati",
     "Bodrane_01",
     {.lblWrong = {"galat", 16},
      .lblDigits = {"AMk", 16},
      .lblAnswer = {"]<ar", 16},
      .lblMarksMessage = {"p`aPt AMk", 16},
      .cmdCheck = {"ja^ca kroM", 16},
      .cmdNext = {"Agalaa", 16},
      .cmdExit = {"samaaPt", 16}},
     "Bodrane_01",
     14,
     {"jaoD, lagaayaoM", "GaTayaoM", "gauNaa kroM", "Baaga doM"}},
    {u"Gurmukhi",
     "Quenvel01",
     {.lblWrong = {"glt", 14},
      .lblDigits = {"igntI ko AMk", 14},
      .lblAnswer = {"]\xDE"
                    "tr",
                    14},
      .lblMarksMessage = {"imlo n\xDE"
                          "br",
                          14},
      .cmdCheck = {"ja^c kr\xDC", 14},
      .cmdNext = {"Agla", 14},
      .cmdExit = {"Ktm", 14}},
     "Quenvel01",
     16,
     {"j\xDC"
      "oD\xDC",
      "GTay\xDC", "guNa kr\xDC", "Bag do\xDC"}},
}};

// A row with fewer messages than operations would leave the last ones null.
static_assert(std::ranges::all_of(languageTable,
                                  [](const LanguageCaptions& row) {
                                      return std::ranges::none_of(
                                          row.messages,
                                          [](const char* message) { return message == nullptr; });
                                  }),
              "every language has a message for every operation");

std::optional<Language> languageFor(QStringView identifier) {
    for (std::size_t index = 0; index < languageTable.size(); ++index) {
        if (identifier == QStringView(languageTable[index].language)) {
            return static_cast<Language>(index);
        }
    }
    return std::nullopt;
}

const LanguageCaptions* captionsFor(QStringView language) {
    const std::optional<Language> found = languageFor(language);
    return found ? &languageTable[static_cast<std::size_t>(*found)] : nullptr;
}

} // namespace captions
