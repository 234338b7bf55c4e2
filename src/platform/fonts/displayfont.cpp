// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "displayfont.h"

#include "commandline.h"
#include "fontworld.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <QStringList>
#include <array>

#ifdef ORLIMO_WITH_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace platform {

namespace {

struct NamedFont {
    QByteArrayView name;
    Script script;
    const char* family;
};

constexpr const char* arialName = "Arial";

constexpr std::array<NamedFont, 6> namedFonts{{
    {"Movane", Script::Devanagari, "Noto Sans Devanagari"},
    {"Movane05", Script::Devanagari, "Noto Sans Devanagari"},
    {"Trelvik05", Script::Devanagari, "Noto Sans Devanagari"},
    {"Bodrane_01", Script::Gujarati, "Noto Sans Gujarati"},
    {"Quenvel01", Script::Gurmukhi, "Noto Sans Gurmukhi"},
    {arialName, Script::Latin, nullptr}, // resolved at run time, see arialFamily()
}};

constexpr std::array<const char*, 4> bundledFontFiles{
    ":/fonts/NotoSansDevanagari-Regular.ttf",
    ":/fonts/NotoSansGujarati-Regular.ttf",
    ":/fonts/NotoSansGurmukhi-Regular.ttf",
    ":/fonts/LiberationSans-Regular.ttf",
};

QString arialFamily() {
    registerBundledFonts();
    static const QString family = QFontDatabase::families().contains(QLatin1String(arialName))
                                      ? QString::fromLatin1(arialName)
                                      : QStringLiteral("Liberation Sans");
    return family;
}

// Loads the system's font configuration as fontconfig's own start-up does, less one step: that
// start-up also parses every template in conf.avail, only so that tools such as fc-conflist
// can describe them, which costs a first frame about as much as all of Orlimo's controls. When
// anything is amiss this leaves the start-up to fontconfig.
void loadSystemFontConfiguration() {
#ifdef ORLIMO_WITH_FONTCONFIG
    FcConfig* config = FcConfigCreate();
    if (!config) {
        return;
    }
    bool loaded = FcConfigParseAndLoad(config, nullptr, FcTrue);
    if (loaded) {
        // Without a cache folder fontconfig's start-up adds its default one; leave it that.
        FcStrList* cacheFolders = FcConfigGetCacheDirs(config);
        loaded = cacheFolders && FcStrListNext(cacheFolders);
        FcStrListDone(cacheFolders);
    }
    if (loaded && FcConfigBuildFonts(config)) {
        FcConfigSetCurrent(config); // which keeps its own reference
    }
    FcConfigDestroy(config);
#endif
}

// The program's fonts are matched in a fontconfig world of its own, with the system's rules
// but only the faces the program shows: the bundled ones, the face of the desktop's default
// font (which draws the menu and the English option), and Arial where the system has it.
// Each font the window opens is matched against a handful of faces instead of all the
// system's. Where that world cannot be set up, the system's is loaded.
void loadFontConfiguration() {
    if (qGuiApp) {
        const QList<WantedFamily> families{{QGuiApplication::font().family(), false},
                                           {QString::fromLatin1(arialName), true}};
        const FontWorldOutcome world = useOwnFontWorld(fontCachePath(), families);
        if (world.used) {
            return;
        }
        if (!world.problem.isEmpty()) {
            printLine(stderr, QStringLiteral("orlimo: ") + world.problem +
                                  QStringLiteral("; the system's fonts are used"));
        }
    }
    loadSystemFontConfiguration();
}

} // namespace

void registerBundledFonts() {
    static const bool registered = [] {
        loadFontConfiguration();
        for (const char* file : bundledFontFiles) {
            // Registering by name would read the typeface into a copy first; an uncompressed
            // resource lies in the program's own memory for the whole run, so the font
            // database can take it from there.
            const QResource resource(QString::fromLatin1(file));
            if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
                QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                    reinterpret_cast<const char*>(resource.data()), resource.size()));
            } else {
                QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            }
        }
        return true;
    }();
    (void)registered;
}

DisplayFont displayFontFor(QByteArrayView fontName) {
    for (const NamedFont& font : namedFonts) {
        if (fontName.compare(font.name, Qt::CaseInsensitive) == 0) {
            registerBundledFonts();
            return {font.script, font.family ? QString::fromLatin1(font.family) : arialFamily()};
        }
    }
    return {Script::Latin, cp1252ToUnicode(fontName)};
}

QFont fontFor(QByteArrayView fontName, double pointSize, const QFont& base) {
    QFont font = base;
    const DisplayFont display = displayFontFor(fontName);
    if (!display.family.isEmpty()) {
        font.setFamilies({display.family});
    }
    if (pointSize > 0) {
        font.setPointSizeF(pointSize);
    }
    // A display font's text is drawn from its own typeface alone, which holds every glyph of
    // the captions. With fallback typefaces allowed, the toolkit would open each bundled
    // typeface twice, once for the text's measures and once for its script, because it has no
    // Latin letters; a first frame shows all four.
    const bool alone = display.script != Script::Latin;
    if (alone != bool(font.styleStrategy() & QFont::NoFontMerging)) {
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() ^ QFont::NoFontMerging));
    }
    return font;
}

QString displayTextFor(QByteArrayView fontName, QByteArrayView codes) {
    return glyphsToUnicode(displayFontFor(fontName).script, codes);
}

} // namespace platform
