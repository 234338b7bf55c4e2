// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the display-font glyph tables: any font name (the program's own, in any letter case, or
// arbitrary bytes) with any 8-bit codes must give well-formed Unicode text of bounded length.
#include "check.h"
#include "displayfont.h"
#include "glyphtable.h"

#include <QByteArray>
#include <QGuiApplication>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::array<const char*, 6> knownNames{"Movane",     "Movane05",  "Trelvik05",
                                                "Bodrane_01", "Quenvel01", "Arial"};

// The Unicode block each script's table writes into.
bool inBlock(platform::Script script, char16_t c) {
    switch (script) {
    case platform::Script::Devanagari:
        return c >= 0x0900 && c <= 0x097F;
    case platform::Script::Gujarati:
        return c >= 0x0A80 && c <= 0x0AFF;
    case platform::Script::Gurmukhi:
        return c >= 0x0A00 && c <= 0x0A7F;
    case platform::Script::Latin:
        break;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The font names resolve against the font database, which needs the application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process and never destroyed: tearing it down among the exit
    // handlers would run after the toolkit's thread storage is gone.
    static QGuiApplication* application = new QGuiApplication(*argc, *argv);
    (void)application;
    // Registering the bundled typefaces once here keeps their one-time allocations out of the
    // per-input leak check.
    platform::registerBundledFonts();
    (void)platform::displayFontFor("Arial");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::uint8_t selector = data[0];
    QByteArray name;
    std::size_t at = 1;
    if (selector % 8 < knownNames.size()) {
        name = knownNames[selector % 8];
        // Font names compare without regard to case.
        if (selector & 0x08) {
            name = name.toUpper();
        } else if (selector & 0x10) {
            name = name.toLower();
        }
    } else if (size > 1) {
        const std::size_t length = std::min<std::size_t>(data[1], size - 2);
        name = QByteArray(bytes + 2, static_cast<qsizetype>(length));
        at = 2 + length;
    }
    const QByteArrayView codes(bytes + at, static_cast<qsizetype>(size - at));

    const QString text = platform::displayTextFor(name, codes);
    const platform::DisplayFont font = platform::displayFontFor(name);
    CHECK(text == platform::glyphsToUnicode(font.script, codes));

    // The longest any one code writes is a conjunct half form: three characters and a virama.
    CHECK(text.size() <= 4 * codes.size());
    if (font.script == platform::Script::Latin) {
        CHECK(text == platform::cp1252ToUnicode(codes));
        CHECK(text.size() == codes.size());
    }

    const QString latin = platform::cp1252ToUnicode(codes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The tables write no surrogates at all, so there is none to be left alone.
        CHECK(!QChar::isSurrogate(c));
        // Every character is of the script's block or the code page character of some code.
        CHECK(inBlock(font.script, c) || latin.contains(QChar(c)));
    }
    return 0;
}
