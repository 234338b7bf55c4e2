// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keypadwords.h"

#include <algorithm>

namespace captions {

// Hindi and Marathi share the Devanagari digits and differ in some of their names.
constexpr std::array<KeypadWords, languageCount> keypadWordsTable{{
    {u'0',
     "Arial",
     14,
     {u"zero", u"one", u"two", u"three", u"four", u"five", u"six", u"seven", u"eight", u"nine"},
     u"minus",
     u"decimal point",
     u"backspace"},
    {u'\u0966',
     "Movane",
     18,
     {u"शून्य", u"एक", u"दो", u"तीन", u"चार", u"पाँच", u"छह", u"सात", u"आठ", u"नौ"},
     u"ऋण",
     u"दशमलव",
     u"मिटाएँ"},
    {u'\u0966',
     "Trelvik05",
     16,
     {u"शून्य", u"एक", u"दोन", u"तीन", u"चार", u"पाच", u"सहा", u"सात", u"आठ", u"नऊ"},
     u"ऋण",
     u"दशांश चिन्ह",
     u"खोडा"},
    {u'\u0AE6',
     "Bodrane_01",
     16,
     {u"શૂન્ય", u"એક", u"બે", u"ત્રણ", u"ચાર", u"પાંચ", u"છ", u"સાત", u"આઠ", u"નવ"},
     u"ઋણ",
     u"દશાંશ ચિહ્ન",
     u"ભૂંસો"},
    {u'\u0A66',
     "Quenvel01",
     14,
     {u"ਸਿਫ਼ਰ", u"ਇੱਕ", u"ਦੋ", u"ਤਿੰਨ", u"ਚਾਰ", u"ਪੰਜ", u"ਛੇ", u"ਸੱਤ", u"ਅੱਠ", u"ਨੌਂ"},
     u"ਰਿਣ",
     u"ਦਸ਼ਮਲਵ",
     u"ਮਿਟਾਓ"},
}};

// A row left out, or a word left out of a row, would be null.
constexpr bool hasEveryWord(const KeypadWords& row) {
    const auto present = [](const auto* word) {
        return word != nullptr;
    };
    return row.zero != 0 && present(row.digitFontName) &&
           std::ranges::all_of(row.digitNames, present) && present(row.minus) &&
           present(row.point) && present(row.backspace);
}
static_assert(std::ranges::all_of(keypadWordsTable, hasEveryWord),
              "every language has the keypad's digits, font and the name of every key");

const KeypadWords* keypadWordsFor(QStringView language) {
    const std::optional<Language> found = languageFor(language);
    return found ? &keypadWordsTable[static_cast<std::size_t>(*found)] : nullptr;
}

} // namespace captions
