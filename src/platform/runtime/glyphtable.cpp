// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Glyph tables of the 8-bit display fonts in which the Indian-language captions are typed, and the
// conversion of their codes (typed in visual order) into Unicode text in logical order.
#include "glyphtable.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace platform {

namespace {

// Code page 1252 differs from Latin-1 only in 0x80-0x9F; its five holes become U+FFFD.
constexpr std::array<char16_t, 32> cp1252From80 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, // 0x88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178, // 0x98
};

QChar cp1252Char(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(cp1252From80[byte - 0x80]);
    return QChar(byte);
}

// What a code draws decides where its text goes once the visual order is undone.
enum class Role : std::uint8_t {
    Vowel,       // an independent vowel letter (or a vowel-bearer)
    Consonant,   // a consonant drawn whole
    Half,        // a consonant drawn as its half form until a stem after it completes it
    Stem,        // the aa stroke: completes the half form before it, otherwise the aa sign
    Sign,        // a vowel sign or mark drawn on the letter before it
    Nukta,       // the dot below the consonant before it, half form or not
    SubjoinedRa, // the ra drawn below the consonant before it, still part of its cluster
    ShortI,      // the short i sign, drawn left of the cluster it belongs to
};

struct Glyph {
    unsigned char code;
    Role role;
    std::u16string_view text;
    // A mark can draw something else when it stands directly before one particular code.
    unsigned char beforeCode = 0;
    std::u16string_view textBefore = {};
};

// Two adjacent signs (or a vowel-bearer and a sign) that the font draws as one.
struct Merge {
    char16_t first;
    char16_t second;
    char16_t merged;
};

struct Font {
    std::span<const Glyph> glyphs;
    std::span<const Merge> merges;
    char16_t virama;
};

// Devanagari and Gujarati fonts share one keyboard scheme, but not every consonant exists in both
// fonts, and some are drawn whole in one and as a half form in the other.
constexpr Glyph devanagariGlyphs[] = {
    {'A', Role::Vowel, u"\u0905"},             // अ
    {']', Role::Vowel, u"\u0909"},             // उ
    {'k', Role::Consonant, u"\u0915"},         // क
    {'h', Role::Consonant, u"\u0939"},         // ह
    {'d', Role::Consonant, u"\u0926"},         // द
    {'D', Role::Consonant, u"\u0921"},         // ड
    {'T', Role::Consonant, u"\u091F"},         // ट
    {'z', Role::Consonant, u"\u0920"},         // ठ
    {'r', Role::Consonant, u"\u0930"},         // र
    {'t', Role::Consonant, u"\u0924"},         // त
    {'p', Role::Consonant, u"\u092A"},         // प
    {'s', Role::Half, u"\u0938"},              // स
    {'m', Role::Half, u"\u092E"},              // म
    {'g', Role::Half, u"\u0917"},              // ग
    {'l', Role::Half, u"\u0932"},              // ल
    {'j', Role::Half, u"\u091C"},              // ज
    {'y', Role::Half, u"\u092F"},              // य
    {'n', Role::Half, u"\u0928"},              // न
    {'c', Role::Half, u"\u091A"},              // च
    {'G', Role::Half, u"\u0918"},              // घ
    {'N', Role::Half, u"\u0923"},              // ण
    {'B', Role::Half, u"\u092D"},              // भ
    {'#', Role::Half, u"\u0916"},              // ख
    {'P', Role::Half, u"\u092A"},              // प
    {'<', Role::Half, u"\u0924\u094D\u0924"},  // त्त
    {'a', Role::Stem, u"\u093E"},              // ा
    {'I', Role::Sign, u"\u0940"},              // ी
    {'u', Role::Sign, u"\u0941"},              // ु
    {'o', Role::Sign, u"\u0947"},              // े
    {'M', Role::Sign, u"\u0902"},              // ं anusvara
    {'^', Role::Sign, u"\u0901"},              // ँ candrabindu
    {',', Role::Nukta, u"\u093C"},             // ़
    {'`', Role::SubjoinedRa, u"\u094D\u0930"}, // ्र
    {'i', Role::ShortI, u"\u093F"},            // ि
};

constexpr Merge devanagariMerges[] = {
    {0x093E, 0x0947, 0x094B}, // ा + े = ो
};

constexpr Glyph gujaratiGlyphs[] = {
    {'A', Role::Vowel, u"\u0A85"},             // અ
    {']', Role::Vowel, u"\u0A89"},             // ઉ
    {'k', Role::Consonant, u"\u0A95"},         // ક
    {'j', Role::Consonant, u"\u0A9C"},         // જ
    {'r', Role::Consonant, u"\u0AB0"},         // ર
    {'t', Role::Consonant, u"\u0AA4"},         // ત
    {'p', Role::Consonant, u"\u0AAA"},         // પ
    {'D', Role::Consonant, u"\u0AA1"},         // ડ
    {'T', Role::Consonant, u"\u0A9F"},         // ટ
    {'d', Role::Consonant, u"\u0AA6"},         // દ
    {'g', Role::Half, u"\u0A97"},              // ગ
    {'l', Role::Half, u"\u0AB2"},              // લ
    {'s', Role::Half, u"\u0AB8"},              // સ
    {'m', Role::Half, u"\u0AAE"},              // મ
    {'y', Role::Half, u"\u0AAF"},              // ય
    {'c', Role::Half, u"\u0A9A"},              // ચ
    {'G', Role::Half, u"\u0A98"},              // ઘ
    {'N', Role::Half, u"\u0AA3"},              // ણ
    {'B', Role::Half, u"\u0AAD"},              // ભ
    {'P', Role::Half, u"\u0AAA"},              // પ
    {'<', Role::Half, u"\u0AA4\u0ACD\u0AA4"},  // ત્ત
    {'a', Role::Stem, u"\u0ABE"},              // ા
    {'I', Role::Sign, u"\u0AC0"},              // ી
    {'u', Role::Sign, u"\u0AC1"},              // ુ
    {'o', Role::Sign, u"\u0AC7"},              // ે
    {'M', Role::Sign, u"\u0A82"},              // ં anusvara
    {'^', Role::Sign, u"\u0A81"},              // ઁ candrabindu
    {',', Role::Nukta, u"\u0ABC"},             // ઼
    {'`', Role::SubjoinedRa, u"\u0ACD\u0AB0"}, // ્ર
    {'i', Role::ShortI, u"\u0ABF"},            // િ
};

constexpr Merge gujaratiMerges[] = {
    {0x0ABE, 0x0AC7, 0x0ACB}, // ા + ે = ો
};

// The Gurmukhi font has no half forms: every consonant is drawn whole.
constexpr Glyph gurmukhiGlyphs[] = {
    {'A', Role::Vowel, u"\u0A05"},                 // ਅ
    {']', Role::Vowel, u"\u0A09"},                 // ਉ
    {'y', Role::Vowel, u"\u0A73"},                 // ੳ
    {'g', Role::Consonant, u"\u0A17"},             // ਗ
    {'r', Role::Consonant, u"\u0A30"},             // ਰ
    {'m', Role::Consonant, u"\u0A2E"},             // ਮ
    {'K', Role::Consonant, u"\u0A16"},             // ਖ
    {'l', Role::Consonant, u"\u0A32"},             // ਲ
    {'t', Role::Consonant, u"\u0A24"},             // ਤ
    {'n', Role::Consonant, u"\u0A28"},             // ਨ
    {'k', Role::Consonant, u"\u0A15"},             // ਕ
    {'b', Role::Consonant, u"\u0A2C"},             // ਬ
    {'j', Role::Consonant, u"\u0A1C"},             // ਜ
    {'c', Role::Consonant, u"\u0A1A"},             // ਚ
    {'D', Role::Consonant, u"\u0A5C"},             // ੜ
    {'G', Role::Consonant, u"\u0A18"},             // ਘ
    {'T', Role::Consonant, u"\u0A1F"},             // ਟ
    {'N', Role::Consonant, u"\u0A23"},             // ਣ
    {'B', Role::Consonant, u"\u0A2D"},             // ਭ
    {'d', Role::Consonant, u"\u0A26"},             // ਦ
    {'a', Role::Sign, u"\u0A3E"},                  // ਾ
    {'I', Role::Sign, u"\u0A40"},                  // ੀ
    {'u', Role::Sign, u"\u0A41"},                  // ੁ
    {'o', Role::Sign, u"\u0A47"},                  // ੇ
    {0xDC, Role::Sign, u"\u0A4B"},                 // ੋ
    {'M', Role::Sign, u"\u0A70"},                  // ੰ tippi
    {'^', Role::Sign, u"\u0A02"},                  // ਂ bindi
    {0xDE, Role::Sign, u"\u0A70", 't', u"\u0A71"}, // ੰ tippi, but the addak ੱ of a doubled t
    {'i', Role::ShortI, u"\u0A3F"},                // ਿ
};

constexpr Merge gurmukhiMerges[] = {
    {0x0A47, 0x0A4B, 0x0A4B}, // ੇ + ੋ = ੋ
    {0x0A4B, 0x0A47, 0x0A4B}, // ੋ + ੇ = ੋ
    {0x0A73, 0x0A4B, 0x0A13}, // ੳ + ੋ = ਓ
    {0x0A13, 0x0A47, 0x0A13}, // ਓ + ੇ = ਓ, when the e sign comes after the o sign
};

constexpr bool codesAreUnique(std::span<const Glyph> glyphs) {
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        for (std::size_t j = i + 1; j < glyphs.size(); ++j)
            if (glyphs[i].code == glyphs[j].code)
                return false;
    return true;
}

static_assert(codesAreUnique(devanagariGlyphs));
static_assert(codesAreUnique(gujaratiGlyphs));
static_assert(codesAreUnique(gurmukhiGlyphs));

constexpr Font devanagariFont{devanagariGlyphs, devanagariMerges, 0x094D};
constexpr Font gujaratiFont{gujaratiGlyphs, gujaratiMerges, 0x0ACD};
constexpr Font gurmukhiFont{gurmukhiGlyphs, gurmukhiMerges, 0x0A4D};

const Glyph* findGlyph(const Font& font, unsigned char code) {
    for (const Glyph& glyph : font.glyphs)
        if (glyph.code == code)
            return &glyph;
    return nullptr;
}

void appendText(QString& text, std::u16string_view part) {
    text.append(QStringView(part.data(), qsizetype(part.size())));
}

// A sign lands on whatever the text ends with; where the font draws the pair as one glyph, the
// pair becomes that glyph, which may merge again (ੳ + ੇ + ੋ is ਓ).
void appendSign(const Font& font, QString& text, std::u16string_view sign) {
    if (sign.size() != 1) {
        appendText(text, sign);
        return;
    }
    char16_t last = sign.front();
    while (!text.isEmpty()) {
        const char16_t before = text.back().unicode();
        const Merge* found = nullptr;
        for (const Merge& merge : font.merges)
            if (merge.first == before && merge.second == last)
                found = &merge;
        if (!found)
            break;
        text.chop(1);
        last = found->merged;
    }
    text.append(QChar(last));
}

QString fontToUnicode(const Font& font, QByteArrayView codes) {
    QString text;
    text.reserve(codes.size() * 2);

    // The short i is typed before its cluster but belongs after it. A cluster is the half forms
    // typed after the i and the full consonant that ends them, with the nukta and subjoined ra on
    // that consonant; the i is held until some other code shows the cluster is over. A code that
    // cannot begin a cluster (a space, a vowel letter, a sign) also releases it, so an i with no
    // consonant to draw on stays where it was typed.
    qsizetype heldShortI = 0;
    std::u16string_view shortI;
    bool clusterComplete = false; // the held i's cluster has its full consonant
    const auto placeShortI = [&] {
        for (; heldShortI > 0; --heldShortI)
            appendText(text, shortI);
        clusterComplete = false;
    };
    // The text ends with the virama of a half form, which a stem can still take back.
    bool halfOpen = false;

    for (qsizetype pos = 0; pos < codes.size(); ++pos) {
        const auto code = static_cast<unsigned char>(codes[pos]);
        const Glyph* glyph = findGlyph(font, code);
        const bool afterHalf = std::exchange(halfOpen, false);
        if (!glyph) {
            placeShortI();
            text.append(cp1252Char(code));
            continue;
        }
        switch (glyph->role) {
        case Role::ShortI:
            if (clusterComplete)
                placeShortI();
            shortI = glyph->text;
            ++heldShortI;
            break;
        case Role::Half:
            if (clusterComplete)
                placeShortI();
            appendText(text, glyph->text);
            text.append(QChar(font.virama));
            halfOpen = true;
            break;
        case Role::Consonant:
            if (clusterComplete)
                placeShortI();
            appendText(text, glyph->text);
            clusterComplete = heldShortI > 0;
            break;
        case Role::Stem:
            if (afterHalf) {
                text.chop(1);
                clusterComplete = heldShortI > 0;
                break;
            }
            placeShortI();
            appendSign(font, text, glyph->text);
            break;
        case Role::Nukta:
            // Unicode wants the nukta on the consonant itself, before the half form's virama.
            if (afterHalf) {
                text.insert(text.size() - 1, QStringView(glyph->text.data(), 1));
                halfOpen = true;
                break;
            }
            if (!clusterComplete)
                placeShortI();
            appendText(text, glyph->text);
            break;
        case Role::SubjoinedRa:
            if (!clusterComplete)
                placeShortI();
            appendText(text, glyph->text);
            break;
        case Role::Sign: {
            placeShortI();
            const bool before = !glyph->textBefore.empty() && pos + 1 < codes.size() &&
                                static_cast<unsigned char>(codes[pos + 1]) == glyph->beforeCode;
            appendSign(font, text, before ? glyph->textBefore : glyph->text);
            break;
        }
        case Role::Vowel:
            placeShortI();
            appendText(text, glyph->text);
            break;
        }
    }
    placeShortI();
    return text;
}

} // namespace

QString cp1252ToUnicode(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = cp1252Char(static_cast<unsigned char>(bytes[i]));
    return text;
}

QString glyphsToUnicode(Script script, QByteArrayView codes) {
    switch (script) {
    case Script::Devanagari:
        return fontToUnicode(devanagariFont, codes);
    case Script::Gujarati:
        return fontToUnicode(gujaratiFont, codes);
    case Script::Gurmukhi:
        return fontToUnicode(gurmukhiFont, codes);
    case Script::Latin:
        break;
    }
    return cp1252ToUnicode(codes);
}

} // namespace platform
