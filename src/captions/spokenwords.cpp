// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spokenwords.h"

#include "languagecaptions.h"

#include <algorithm>

namespace captions {

// Words of everyday schoolroom speech in each language: the ones a teacher says when reading
// out a sum and a child's marks. Hindi and Marathi share their captions but not these words.
// docs/spoken-words.md lists every text made of them, with its transliteration, for review.
constexpr std::array<SpokenWords, languageCount> spokenWordsTable{{
    {.locale = "en",
     .right = u"Right",
     .marks = u"%1 right out of %2, %3 percent",
     .negative = u"minus",
     .typeAnswer = u"Type %1",
     .signs = {u"plus", u"minus", u"times", u"divided by"},
     .yourAnswer = u"Your answer",
     .correctAnswer = u"Correct answer",
     .digitsOf = {u"Digits of the first number", u"Digits of the second number"},
     .notSaved = u"Your answers are not being saved. Tell your teacher.",
     .chooseName = u"Choose your name",
     .notRecorded = u"Not recorded",
     .rosterUnreadable = u"The class list could not be read. Tell your teacher."},
    {.locale = "hi",
     .right = u"सही",
     .marks = u"%2 में से %1 सही, %3 प्रतिशत",
     .negative = u"ऋण",
     .typeAnswer = u"%1 लिखो",
     .signs = {u"जमा", u"घटा", u"गुणा", u"भाग"},
     .yourAnswer = u"तुम्हारा उत्तर",
     .correctAnswer = u"सही उत्तर",
     .digitsOf = {u"पहली संख्या के अंक", u"दूसरी संख्या के अंक"},
     .notSaved = u"तुम्हारे उत्तर सहेजे नहीं जा रहे हैं. अपने शिक्षक को बताओ.",
     .chooseName = u"अपना नाम चुनो",
     .notRecorded = u"दर्ज नहीं होगा",
     .rosterUnreadable = u"कक्षा की सूची पढ़ी नहीं जा सकी. अपने शिक्षक को बताओ."},
    {.locale = "mr",
     .right = u"बरोबर",
     .marks = u"%2 पैकी %1 बरोबर, %3 टक्के",
     .negative = u"ऋण",
     .typeAnswer = u"%1 लिही",
     .signs = {u"अधिक", u"वजा", u"गुणिले", u"भागिले"},
     .yourAnswer = u"तुझे उत्तर",
     .correctAnswer = u"बरोबर उत्तर",
     .digitsOf = {u"पहिल्या संख्येचे अंक", u"दुसऱ्या संख्येचे अंक"},
     .notSaved = u"तुझी उत्तरे जतन होत नाहीत. तुझ्या शिक्षकांना सांग.",
     .chooseName = u"तुझे नाव निवड",
     .notRecorded = u"नोंद होणार नाही",
     .rosterUnreadable = u"वर्गाची यादी वाचता आली नाही. तुझ्या शिक्षकांना सांग."},
    {.locale = "gu",
     .right = u"સાચું",
     .marks = u"%2 માંથી %1 સાચા, %3 ટકા",
     .negative = u"ઋણ",
     .typeAnswer = u"%1 લખ",
     .signs = {u"વત્તા", u"ઓછા", u"ગુણ્યા", u"ભાગ્યા"},
     .yourAnswer = u"તારો ઉત્તર",
     .correctAnswer = u"સાચો ઉત્તર",
     .digitsOf = {u"પહેલી સંખ્યાના અંક", u"બીજી સંખ્યાના અંક"},
     .notSaved = u"તારા ઉત્તરો સાચવાતા નથી. તારા શિક્ષકને કહે.",
     .chooseName = u"તારું નામ પસંદ કર",
     .notRecorded = u"નોંધાશે નહીં",
     .rosterUnreadable = u"વર્ગની યાદી વાંચી શકાઈ નહીં. તારા શિક્ષકને કહે."},
    {.locale = "pa",
     .right = u"ਸਹੀ",
     .marks = u"%2 ਵਿੱਚੋਂ %1 ਸਹੀ, %3 ਪ੍ਰਤੀਸ਼ਤ",
     .negative = u"ਰਿਣ",
     .typeAnswer = u"%1 ਲਿਖੋ",
     .signs = {u"ਜਮ੍ਹਾਂ", u"ਘਟਾਓ", u"ਗੁਣਾ", u"ਭਾਗ"},
     .yourAnswer = u"ਤੁਹਾਡਾ ਉੱਤਰ",
     .correctAnswer = u"ਸਹੀ ਉੱਤਰ",
     .digitsOf = {u"ਪਹਿਲੀ ਸੰਖਿਆ ਦੇ ਅੰਕ", u"ਦੂਜੀ ਸੰਖਿਆ ਦੇ ਅੰਕ"},
     .notSaved = u"ਤੁਹਾਡੇ ਉੱਤਰ ਸੰਭਾਲੇ ਨਹੀਂ ਜਾ ਰਹੇ. ਆਪਣੇ ਅਧਿਆਪਕ ਨੂੰ ਦੱਸੋ.",
     .chooseName = u"ਆਪਣਾ ਨਾਮ ਚੁਣੋ",
     .notRecorded = u"ਦਰਜ ਨਹੀਂ ਹੋਵੇਗਾ",
     .rosterUnreadable = u"ਜਮਾਤ ਦੀ ਸੂਚੀ ਪੜ੍ਹੀ ਨਹੀਂ ਜਾ ਸਕੀ. ਆਪਣੇ ਅਧਿਆਪਕ ਨੂੰ ਦੱਸੋ."},
}};

// A row that leaves out a word would leave it null.
constexpr bool hasEveryWord(const SpokenWords& row) {
    // The parameter is a pointer to any character type, because the locale is a plain char string
    // and the words are char16_t strings; one lambda then serves both, and the elements of the
    // arrays too.
    const auto present = [](const auto* word) {
        // Only null fails here. An empty string literal still has an address, so a word written as
        // an empty text would pass.
        return word != nullptr;
    };
    // The members are listed by hand, so a field added to SpokenWords is checked only once it is
    // named here as well. The two arrays are tested element by element, since a shorter
    // initializer list leaves its tail null: three signs for four operations would leave the last
    // sign null, and all_of would return false.
    return present(row.locale) && present(row.right) && present(row.marks) &&
           present(row.negative) && present(row.typeAnswer) &&
           std::ranges::all_of(row.signs, present) && present(row.yourAnswer) &&
           present(row.correctAnswer) && std::ranges::all_of(row.digitsOf, present) &&
           present(row.notSaved) && present(row.chooseName) && present(row.notRecorded) &&
           present(row.rosterUnreadable);
}
// Evaluated while compiling, so an incomplete table never reaches a running program. If
// languageCount grows to 6 with five rows written, the sixth is all null and fails at its locale.
// The order of the rows is not tested: two complete rows exchanged would still compile, and each
// of the two languages would then be given the other's words.
static_assert(std::ranges::all_of(spokenWordsTable, hasEveryWord),
              "every language has every spoken word");

// The text is matched against the identifiers of the caption table, not against the locale in this
// one, so "Hindi" finds a row and "hi" gives null. The pointer refers to a constant table that
// lasts as long as the program, so the caller must not free it.
const SpokenWords* spokenWordsFor(QStringView language) {
    const std::optional<Language> found = languageFor(language);
    // The enum value doubles as the row number: "Marathi" gives Language::Marathi, which is 2, and
    // so the third row, whose locale is "mr". The index needs no range check, because languageFor
    // returns only positions within the caption table, and both tables have languageCount rows.
    return found ? &spokenWordsTable[static_cast<std::size_t>(*found)] : nullptr;
}

} // namespace captions
