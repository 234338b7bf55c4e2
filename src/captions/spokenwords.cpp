// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spokenwords.h"

#include "languagecaptions.h"

namespace captions {

// Words of everyday schoolroom speech in each language: the ones a teacher says when reading
// out a child's marks.
const std::array<SpokenWords, languageCount> spokenWordsTable{{
    {u"Right", u"%1 right out of %2, %3 percent", u"minus"},
    // "2 में से 1 सही, 50 प्रतिशत"
    {u"\u0938\u0939\u0940",
     u"%2 \u092E\u0947\u0902 \u0938\u0947 %1 \u0938\u0939\u0940, %3 "
     u"\u092A\u094D\u0930\u0924\u093F\u0936\u0924",
     u"\u090B\u0923"},
    // "2 पैकी 1 बरोबर, 50 टक्के"
    {u"\u092C\u0930\u094B\u092C\u0930",
     u"%2 \u092A\u0948\u0915\u0940 %1 \u092C\u0930\u094B\u092C\u0930, %3 "
     u"\u091F\u0915\u094D\u0915\u0947",
     u"\u090B\u0923"},
    // "2 માંથી 1 સાચા, 50 ટકા"
    {u"\u0AB8\u0ABE\u0A9A\u0AC1\u0A82",
     u"%2 \u0AAE\u0ABE\u0A82\u0AA5\u0AC0 %1 \u0AB8\u0ABE\u0A9A\u0ABE, %3 \u0A9F\u0A95\u0ABE",
     u"\u0A8B\u0AA3"},
    // "2 ਵਿੱਚੋਂ 1 ਸਹੀ, 50 ਪ੍ਰਤੀਸ਼ਤ"
    {u"\u0A38\u0A39\u0A40",
     u"%2 \u0A35\u0A3F\u0A71\u0A1A\u0A4B\u0A02 %1 \u0A38\u0A39\u0A40, %3 "
     u"\u0A2A\u0A4D\u0A30\u0A24\u0A40\u0A38\u0A3C\u0A24",
     u"\u0A30\u0A3F\u0A23"},
}};

const SpokenWords* spokenWordsFor(QStringView language) {
    const LanguageCaptions* row = captionsFor(language);
    return row ? &spokenWordsTable[static_cast<std::size_t>(row - languageTable.data())] : nullptr;
}

} // namespace captions
