#include "captions/languagecaptions.h"

namespace captions {

// The codes 0xDC and 0xDE are written as escapes; a string literal is split after each so the
// hexadecimal escape does not swallow the letters that follow.
const std::array<LanguageCaptions, 5> languageTable{{
    {u"English",
     "Arial",
     {{{"Wrong", 14},
       {"Digits", 12},
       {"Answer", 12},
       {"Marks Obtained", 12},
       {"&Check", 14},
       {"N&ext", 14},
       {"E&xit", 14}}},
     "Arial",
     14,
     {"Add Numbers", "Subtract Numbers", "Multiply Numbers", "Divide"}},
    {u"Hindi",
     "Movane",
     {{{"galat", 18},
       {"saM#yaa ko AMk", 18},
       {"]<ar", 18},
       {"p`aPt AMk", 18},
       {"jaa^ca kroM", 18},
       {"Agalaa", 18},
       {"samaaPt", 18}}},
     "Movane05",
     14,
     {"jaaoD, lagaayaoM", "GaTayaoM", "gauNaa kroM", "Baaga doM"}},
    {u"Marathi",
     "Trelvik05",
     {{{"galat", 16},
       {"saM#yaa ko AMk", 16},
       {"]<ar", 16},
       {"p`aPt AMk", 16},
       {"jaa^ca kroM", 16},
       {"Agalaa", 16},
       {"samaaPt", 16}}},
     "Trelvik05",
     14,
     {"jaaoD, lagaayaoM", "GaTayaoM", "gauNaa kroM", "Baaga doM"}},
    {u"Gujrati",
     "Bodrane_01",
     {{{"galat", 16},
       {"AMk", 16},
       {"]<ar", 16},
       {"p`aPt AMk", 16},
       {"ja^ca kroM", 16},
       {"Agalaa", 16},
       {"samaaPt", 16}}},
     "Bodrane_01",
     14,
     {"jaoD, lagaayaoM", "GaTayaoM", "gauNaa kroM", "Baaga doM"}},
    {u"Gurmukhi",
     "Quenvel01",
     {{{"glt", 14},
       {"igntI ko AMk", 14},
       {"]\xDE"
        "tr",
        14},
       {"imlo n\xDE"
        "br",
        14},
       {"ja^c kr\xDC", 14},
       {"Agla", 14},
       {"Ktm", 14}}},
     "Quenvel01",
     16,
     {"j\xDC"
      "oD\xDC",
      "GTay\xDC", "guNa kr\xDC", "Bag do\xDC"}},
}};

const LanguageCaptions* captionsFor(QStringView language) {
    for (const LanguageCaptions& row : languageTable) {
        if (language == QStringView(row.language)) {
            return &row;
        }
    }
    return nullptr;
}

const char* messageFor(const LanguageCaptions& captions, QStringView operation) {
    for (std::size_t index = 0; index < operationIdentifiers.size(); ++index) {
        if (operation == QStringView(operationIdentifiers[index])) {
            return captions.messages[index];
        }
    }
    return nullptr;
}

} // namespace captions
