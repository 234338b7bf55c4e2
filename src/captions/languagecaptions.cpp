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
     {"English", "", 0},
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
     {"ihndI", "Movane", 15.75},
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
     {"marazI", "Trelvik05", 14.25},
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
     {"gaujratI", "Bodrane_01", 12.75},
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
     {"gurmuKI", "Quenvel01", 12},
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

// Names every language, so that one added to Language but not here fails to build; the
// assertion below then fails until languageCount counts it, and with it every table by
// language grows by a row that each table's own assertion finds empty.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr bool isLanguage(Language language) {
    switch (language) {
    case Language::English:
    case Language::Hindi:
    case Language::Marathi:
    case Language::Gujrati:
    case Language::Gurmukhi:
        return true;
    }
    return false;
}
#pragma GCC diagnostic pop
static_assert(isLanguage(static_cast<Language>(languageCount - 1)) &&
                  !isLanguage(static_cast<Language>(languageCount)),
              "languageCount counts every language");

// A row left out, or a text left out of a row, would be null; so would the last messages of a
// row with fewer messages than operations.
constexpr bool isComplete(const LanguageCaptions& row) {
    const auto present = [](const auto* text) {
        return text != nullptr;
    };
    const ControlCaptions& controls = row.controls;
    return present(row.language) && present(row.option.caption) && present(row.option.fontName) &&
           present(row.fontName) && present(controls.lblWrong.caption) &&
           present(controls.lblDigits.caption) && present(controls.lblAnswer.caption) &&
           present(controls.lblMarksMessage.caption) && present(controls.cmdCheck.caption) &&
           present(controls.cmdNext.caption) && present(controls.cmdExit.caption) &&
           present(row.messageFontName) && std::ranges::all_of(row.messages, present);
}
static_assert(std::ranges::all_of(languageTable, isComplete),
              "every language has its option, every caption and a message for every operation");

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
