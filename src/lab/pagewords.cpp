// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pagewords.h"

#include <algorithm>

namespace lab {

// A teacher's words: "fluent" is what a class calls a fact known by heart ("pakka"), "missed"
// a fact whose last try was wrong. Hindi and Marathi share a script, not these words.
constexpr std::array<PageWords, captions::languageCount> pageWordsTable{{
    {.scriptFamily = nullptr,
     .classTitle = u"What the class knows",
     .learner = u"Learner",
     .fluentFacts = u"Fluent facts",
     .percentRight = u"% right",
     .medianSeconds = u"Median seconds",
     .daysPractised = u"Days practised",
     .lastDay = u"Last day",
     .progress = u"Fluent facts over the days",
     .sortedBy = u"Sorted by the share of right answers, lowest first, so that whoever needs "
                 u"help comes first.",
     .mostMissed = u"Facts the class misses most",
     .fact = u"Fact",
     .learnersMissing = u"Learners missing it",
     .wrongTries = u"Wrong tries",
     .noneMissed = u"No learner is missing a fact.",
     .printAll = u"Every learner, one to a page, for printing",
     .none = u"none",
     .learnerTitle = u"What %1 knows",
     .backToClass = u"The class",
     .key = u"Key",
     .fluentMeans = u"Fluent: right the last time, and right within %1 seconds in 2 of the last "
                    u"3 tries.",
     .states = {u"unseen", u"being learned", u"fluent", u"missed"},
     .oneTry = u"%1 try",
     .tries = u"%1 tries",
     .lastTry = u"last %1 seconds",
     .onDay = u"on %1",
     .operations = {u"Addition", u"Subtraction", u"Multiplication", u"Division"},
     .rowsFirst = u"Rows: the first number. Columns: the second number.",
     .rowsAnswer = u"Rows: the answer. Columns: the second number.",
     .moreDigits = u"Problems with more digits",
     .operation = u"Operation",
     .problems = u"Problems",
     .right = u"Right",
     .noMoreDigits = u"None.",
     .chartSummary = u"%1 fluent facts on %2, %3 on %4"},
    {.scriptFamily = u"Noto Sans Devanagari",
     .classTitle = u"कक्षा की प्रगति",
     .learner = u"विद्यार्थी",
     .fluentFacts = u"पक्के तथ्य",
     .percentRight = u"% सही",
     .medianSeconds = u"माध्यिका (सेकंड)",
     .daysPractised = u"अभ्यास के दिन",
     .lastDay = u"अंतिम दिन",
     .progress = u"दिनों के साथ पक्के तथ्य",
     .sortedBy = u"सही उत्तरों के हिस्से के क्रम में, सबसे कम पहले, ताकि जिसे मदद चाहिए वह सबसे "
                 u"ऊपर हो।",
     .mostMissed = u"कक्षा में सबसे ज़्यादा गलत होने वाले तथ्य",
     .fact = u"तथ्य",
     .learnersMissing = u"गलत करने वाले विद्यार्थी",
     .wrongTries = u"गलत प्रयास",
     .noneMissed = u"किसी विद्यार्थी का कोई तथ्य गलत नहीं है।",
     .printAll = u"हर विद्यार्थी, एक पन्ने पर एक, छापने के लिए",
     .none = u"कोई नहीं",
     .learnerTitle = u"%1 की प्रगति",
     .backToClass = u"कक्षा",
     .key = u"संकेत",
     .fluentMeans = u"पक्का: पिछली बार सही, और पिछले 3 में से 2 प्रयासों में %1 सेकंड के भीतर "
                    u"सही।",
     .states = {u"अभी नहीं पूछा", u"सीखा जा रहा", u"पक्का", u"गलत"},
     .oneTry = u"%1 प्रयास",
     .tries = u"%1 प्रयास",
     .lastTry = u"पिछली बार %1 सेकंड",
     .onDay = u"%1 को",
     .operations = {u"जोड़", u"घटाव", u"गुणा", u"भाग"},
     .rowsFirst = u"पंक्तियाँ: पहली संख्या। स्तंभ: दूसरी संख्या।",
     .rowsAnswer = u"पंक्तियाँ: उत्तर। स्तंभ: दूसरी संख्या।",
     .moreDigits = u"अधिक अंकों वाले प्रश्न",
     .operation = u"संक्रिया",
     .problems = u"प्रश्न",
     .right = u"सही",
     .noMoreDigits = u"कोई नहीं।",
     .chartSummary = u"%2 को %1 पक्के तथ्य, %4 को %3"},
    {.scriptFamily = u"Noto Sans Devanagari",
     .classTitle = u"वर्गाची प्रगती",
     .learner = u"विद्यार्थी",
     .fluentFacts = u"पक्की तथ्ये",
     .percentRight = u"% बरोबर",
     .medianSeconds = u"मध्यक (सेकंद)",
     .daysPractised = u"सरावाचे दिवस",
     .lastDay = u"शेवटचा दिवस",
     .progress = u"दिवसागणिक पक्की तथ्ये",
     .sortedBy = u"बरोबर उत्तरांच्या प्रमाणानुसार, कमी आधी, म्हणजे ज्याला मदत हवी तो सर्वात वर.",
     .mostMissed = u"वर्गात सर्वात जास्त चुकणारी तथ्ये",
     .fact = u"तथ्य",
     .learnersMissing = u"चुकलेले विद्यार्थी",
     .wrongTries = u"चुकीचे प्रयत्न",
     .noneMissed = u"कोणत्याही विद्यार्थ्याचे कोणतेही तथ्य चुकलेले नाही.",
     .printAll = u"प्रत्येक विद्यार्थी, एका पानावर एक, छापण्यासाठी",
     .none = u"काही नाही",
     .learnerTitle = u"%1 ची प्रगती",
     .backToClass = u"वर्ग",
     .key = u"खुणा",
     .fluentMeans = u"पक्के: मागच्या वेळी बरोबर, आणि शेवटच्या 3 पैकी 2 प्रयत्नांत %1 सेकंदांच्या "
                    u"आत बरोबर.",
     .states = {u"अजून विचारले नाही", u"शिकत आहे", u"पक्के", u"चुकले"},
     .oneTry = u"%1 प्रयत्न",
     .tries = u"%1 प्रयत्न",
     .lastTry = u"मागच्या वेळी %1 सेकंद",
     .onDay = u"%1 रोजी",
     .operations = {u"बेरीज", u"वजाबाकी", u"गुणाकार", u"भागाकार"},
     .rowsFirst = u"ओळी: पहिली संख्या. स्तंभ: दुसरी संख्या.",
     .rowsAnswer = u"ओळी: उत्तर. स्तंभ: दुसरी संख्या.",
     .moreDigits = u"जास्त अंकांची गणिते",
     .operation = u"क्रिया",
     .problems = u"गणिते",
     .right = u"बरोबर",
     .noMoreDigits = u"एकही नाही.",
     .chartSummary = u"%2 रोजी %1 पक्की तथ्ये, %4 रोजी %3"},
    {.scriptFamily = u"Noto Sans Gujarati",
     .classTitle = u"વર્ગની પ્રગતિ",
     .learner = u"વિદ્યાર્થી",
     .fluentFacts = u"પાકા તથ્યો",
     .percentRight = u"% સાચા",
     .medianSeconds = u"મધ્યસ્થ (સેકન્ડ)",
     .daysPractised = u"મહાવરાના દિવસો",
     .lastDay = u"છેલ્લો દિવસ",
     .progress = u"દિવસો સાથે પાકા તથ્યો",
     .sortedBy = u"સાચા ઉત્તરોના પ્રમાણ મુજબ, ઓછા પહેલાં, જેથી જેને મદદ જોઈએ તે સૌથી ઉપર આવે.",
     .mostMissed = u"વર્ગમાં સૌથી વધુ ખોટા પડતા તથ્યો",
     .fact = u"તથ્ય",
     .learnersMissing = u"ખોટું કરનાર વિદ્યાર્થીઓ",
     .wrongTries = u"ખોટા પ્રયાસો",
     .noneMissed = u"કોઈ વિદ્યાર્થીનું કોઈ તથ્ય ખોટું નથી.",
     .printAll = u"દરેક વિદ્યાર્થી, એક પાને એક, છાપવા માટે",
     .none = u"કંઈ નહીં",
     .learnerTitle = u"%1 ની પ્રગતિ",
     .backToClass = u"વર્ગ",
     .key = u"સંકેતો",
     .fluentMeans = u"પાકું: છેલ્લી વાર સાચું, અને છેલ્લા 3 માંથી 2 પ્રયાસોમાં %1 સેકન્ડમાં સાચું.",
     .states = {u"હજી પૂછ્યું નથી", u"શીખી રહ્યાં છે", u"પાકું", u"ખોટું"},
     .oneTry = u"%1 પ્રયાસ",
     .tries = u"%1 પ્રયાસો",
     .lastTry = u"છેલ્લી વાર %1 સેકન્ડ",
     .onDay = u"%1 ના રોજ",
     .operations = {u"સરવાળો", u"બાદબાકી", u"ગુણાકાર", u"ભાગાકાર"},
     .rowsFirst = u"હાર: પહેલી સંખ્યા. સ્તંભ: બીજી સંખ્યા.",
     .rowsAnswer = u"હાર: ઉત્તર. સ્તંભ: બીજી સંખ્યા.",
     .moreDigits = u"વધુ અંકોવાળા દાખલા",
     .operation = u"ક્રિયા",
     .problems = u"દાખલા",
     .right = u"સાચા",
     .noMoreDigits = u"એક પણ નહીં.",
     .chartSummary = u"%2 ના રોજ %1 પાકા તથ્યો, %4 ના રોજ %3"},
    {.scriptFamily = u"Noto Sans Gurmukhi",
     .classTitle = u"ਜਮਾਤ ਦੀ ਤਰੱਕੀ",
     .learner = u"ਵਿਦਿਆਰਥੀ",
     .fluentFacts = u"ਪੱਕੇ ਤੱਥ",
     .percentRight = u"% ਸਹੀ",
     .medianSeconds = u"ਮੱਧਿਕਾ (ਸਕਿੰਟ)",
     .daysPractised = u"ਅਭਿਆਸ ਦੇ ਦਿਨ",
     .lastDay = u"ਆਖ਼ਰੀ ਦਿਨ",
     .progress = u"ਦਿਨਾਂ ਨਾਲ ਪੱਕੇ ਤੱਥ",
     .sortedBy = u"ਸਹੀ ਉੱਤਰਾਂ ਦੇ ਹਿੱਸੇ ਅਨੁਸਾਰ, ਘੱਟ ਪਹਿਲਾਂ, ਤਾਂ ਜੋ ਜਿਸ ਨੂੰ ਮਦਦ ਚਾਹੀਦੀ ਹੈ ਉਹ ਸਭ ਤੋਂ "
                 u"ਉੱਪਰ ਹੋਵੇ।",
     .mostMissed = u"ਜਮਾਤ ਵਿੱਚ ਸਭ ਤੋਂ ਵੱਧ ਗ਼ਲਤ ਹੋਣ ਵਾਲੇ ਤੱਥ",
     .fact = u"ਤੱਥ",
     .learnersMissing = u"ਗ਼ਲਤ ਕਰਨ ਵਾਲੇ ਵਿਦਿਆਰਥੀ",
     .wrongTries = u"ਗ਼ਲਤ ਕੋਸ਼ਿਸ਼ਾਂ",
     .noneMissed = u"ਕਿਸੇ ਵਿਦਿਆਰਥੀ ਦਾ ਕੋਈ ਤੱਥ ਗ਼ਲਤ ਨਹੀਂ ਹੈ।",
     .printAll = u"ਹਰ ਵਿਦਿਆਰਥੀ, ਇੱਕ ਸਫ਼ੇ ਤੇ ਇੱਕ, ਛਾਪਣ ਲਈ",
     .none = u"ਕੋਈ ਨਹੀਂ",
     .learnerTitle = u"%1 ਦੀ ਤਰੱਕੀ",
     .backToClass = u"ਜਮਾਤ",
     .key = u"ਸੰਕੇਤ",
     .fluentMeans = u"ਪੱਕਾ: ਪਿਛਲੀ ਵਾਰ ਸਹੀ, ਅਤੇ ਆਖ਼ਰੀ 3 ਵਿੱਚੋਂ 2 ਕੋਸ਼ਿਸ਼ਾਂ ਵਿੱਚ %1 ਸਕਿੰਟਾਂ ਦੇ ਅੰਦਰ "
                    u"ਸਹੀ।",
     .states = {u"ਅਜੇ ਨਹੀਂ ਪੁੱਛਿਆ", u"ਸਿੱਖਿਆ ਜਾ ਰਿਹਾ", u"ਪੱਕਾ", u"ਗ਼ਲਤ"},
     .oneTry = u"%1 ਕੋਸ਼ਿਸ਼",
     .tries = u"%1 ਕੋਸ਼ਿਸ਼ਾਂ",
     .lastTry = u"ਪਿਛਲੀ ਵਾਰ %1 ਸਕਿੰਟ",
     .onDay = u"%1 ਨੂੰ",
     .operations = {u"ਜੋੜ", u"ਘਟਾਓ", u"ਗੁਣਾ", u"ਭਾਗ"},
     .rowsFirst = u"ਕਤਾਰਾਂ: ਪਹਿਲੀ ਸੰਖਿਆ। ਕਾਲਮ: ਦੂਜੀ ਸੰਖਿਆ।",
     .rowsAnswer = u"ਕਤਾਰਾਂ: ਉੱਤਰ। ਕਾਲਮ: ਦੂਜੀ ਸੰਖਿਆ।",
     .moreDigits = u"ਵੱਧ ਅੰਕਾਂ ਵਾਲੇ ਸਵਾਲ",
     .operation = u"ਕਿਰਿਆ",
     .problems = u"ਸਵਾਲ",
     .right = u"ਸਹੀ",
     .noMoreDigits = u"ਕੋਈ ਨਹੀਂ।",
     .chartSummary = u"%2 ਨੂੰ %1 ਪੱਕੇ ਤੱਥ, %4 ਨੂੰ %3"},
}};

// A row that leaves out a word would leave it null; only English has no script of its own.
constexpr bool hasEveryWord(const PageWords& row) {
    // One test serves both the single words and the two arrays, where all_of() calls it on each
    // element. It looks only at the pointer: an empty string literal is not null and would pass,
    // so a word that is meant to be blank can be written as u"".
    const auto present = [](const char16_t* word) {
        return word != nullptr;
    };
    // The fields are listed by hand, so a word added to PageWords must be added here too, or a row
    // could leave it null and still compile. scriptFamily is left out on purpose, because it is
    // null in the English row; the last assertion tests it for the others. The arrays are tested
    // element by element, since a list that is too short is filled up with nulls: three names
    // given for the four states would leave the fourth null and make this false. In the same way a
    // new operation lengthens the operations array, and the build stops until each language has a
    // heading for it.
    return present(row.classTitle) && present(row.learner) && present(row.fluentFacts) &&
           present(row.percentRight) && present(row.medianSeconds) && present(row.daysPractised) &&
           present(row.lastDay) && present(row.progress) && present(row.sortedBy) &&
           present(row.mostMissed) && present(row.fact) && present(row.learnersMissing) &&
           present(row.wrongTries) && present(row.noneMissed) && present(row.printAll) &&
           present(row.none) && present(row.learnerTitle) && present(row.backToClass) &&
           present(row.key) && present(row.fluentMeans) &&
           std::ranges::all_of(row.states, present) && present(row.oneTry) && present(row.tries) &&
           present(row.lastTry) && present(row.onDay) &&
           std::ranges::all_of(row.operations, present) && present(row.rowsFirst) &&
           present(row.rowsAnswer) && present(row.moreDigits) && present(row.operation) &&
           present(row.problems) && present(row.right) && present(row.noMoreDigits) &&
           present(row.chartSummary);
}
// Evaluated while compiling, so a gap in the table stops the build and costs nothing at run time.
// It also catches a language with no row at all: the array has languageCount places, and one
// without an initializer is all null, so its classTitle already fails. It does not see the order
// of the rows or the placeholders within the words. Both must be kept by hand: pageWordsOf() takes
// the row at the language's number, and a translation may move %1 to %4 about, as the Hindi
// chartSummary does by putting %2 first, but each must keep its meaning.
static_assert(std::ranges::all_of(pageWordsTable, hasEveryWord),
              "every language has every word of the teacher's pages");
// Starting at begin() + 1 skips exactly the first row, which has to be the English one. If another
// language came first, its typeface would go untested and English, with its null, would fail here.
// Two languages may name the same typeface, as Hindi and Marathi do; only a null is refused. A new
// language written in Latin script would have a null here as well, so this assertion would have to
// change along with the table.
static_assert(std::ranges::all_of(pageWordsTable.begin() + 1, pageWordsTable.end(),
                                  [](const PageWords& row) { return row.scriptFamily != nullptr; }),
              "every language but English names its script's typeface");

} // namespace lab
