// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontworld.h"

#include <QDir>

#ifdef ORLIMO_WITH_FONTCONFIG

#include "fontcache.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <optional>
#include <unistd.h>

#endif

namespace platform {

QString fontCachePath() {
    const QString caches = qEnvironmentVariable("XDG_CACHE_HOME");
    if (QDir::isAbsolutePath(caches)) {
        return QDir::cleanPath(caches) + QLatin1String("/orlimo");
    }
    const QString home = QDir::homePath();
    if (QDir::isAbsolutePath(home)) {
        return QDir::cleanPath(home) + QLatin1String("/.cache/orlimo");
    }
    return {};
}

#ifdef ORLIMO_WITH_FONTCONFIG

namespace {

// The record of what the world was built from. The second form names the account, and its
// faces are checked against the links in the folder.
constexpr const char* recordHeader = "orlimo font world 2";

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

QString fromFc(const FcChar8* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

// A folder that the system's configuration names, as fontconfig reads the name.
QString folderNamed(const QString& name, QStringView prefix, QStandardPaths::StandardLocation xdg) {
    if (prefix == u"xdg") {
        return QStandardPaths::writableLocation(xdg) + u'/' + name;
    }
    if (name.startsWith(u"~/")) {
        return QDir::homePath() + name.mid(1);
    }
    return name;
}

struct Rules {
    QByteArray text;    // the system's configuration as the world reads it
    QStringList inputs; // files and folders the world depends on besides those it loads
};

// The system's configuration file, less what makes fontconfig scan the system's faces (its
// font and cache folders) and its rescan, with the world's own folders instead. Relative
// includes are made absolute, since the text is read from memory, not from its folder.
std::optional<Rules> ownRules(const QString& systemFile, const FontCache& folder) {
    QFile file(systemFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QDir systemFolder = QFileInfo(systemFile).absoluteDir();
    Rules rules;
    rules.inputs << systemFile;
    QXmlStreamReader reader(&file);
    QXmlStreamWriter writer(&rules.text);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            const QStringView name = reader.name();
            const QString prefix = reader.attributes().value(QLatin1String("prefix")).toString();
            if (depth == 2 && (name == u"dir" || name == u"cachedir")) {
                const bool cache = name == u"cachedir";
                rules.inputs << folderNamed(reader.readElementText().trimmed(), prefix,
                                            cache ? QStandardPaths::GenericCacheLocation
                                                  : QStandardPaths::GenericDataLocation);
                --depth;
                continue;
            }
            if (depth == 2 && name == u"config") {
                reader.skipCurrentElement();
                --depth;
                continue;
            }
            if (depth == 2 && name == u"include" && prefix.isEmpty()) {
                const QXmlStreamAttributes attributes = reader.attributes();
                QString target = reader.readElementText().trimmed();
                if (!target.startsWith(u'/') && !target.startsWith(u'~')) {
                    target = systemFolder.absoluteFilePath(target);
                }
                writer.writeStartElement(QLatin1String("include"));
                writer.writeAttributes(attributes);
                writer.writeCharacters(target);
                writer.writeEndElement();
                rules.inputs << target;
                --depth;
                continue;
            }
        } else if (reader.isEndElement()) {
            if (depth == 1) {
                writer.writeTextElement(QLatin1String("dir"), folder.facesPath());
                writer.writeTextElement(QLatin1String("cachedir"), folder.fontconfigPath());
                // The world is checked as the program starts; a rescan while it runs would put
                // the system's whole world in its place.
                writer.writeStartElement(QLatin1String("config"));
                writer.writeStartElement(QLatin1String("rescan"));
                writer.writeTextElement(QLatin1String("int"), QLatin1String("0"));
                writer.writeEndElement();
                writer.writeEndElement();
            }
            --depth;
        }
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError() || rules.text.isEmpty()) {
        return std::nullopt;
    }
    // Where the user's own rules live, whether they are there yet or not.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    rules.inputs << config + QLatin1String("/fontconfig")
                 << config + QLatin1String("/fontconfig/conf.d")
                 << config + QLatin1String("/fontconfig/fonts.conf")
                 << QDir::homePath() + QLatin1String("/.fonts.conf")
                 << QDir::homePath() + QLatin1String("/.fonts.conf.d");
    return rules;
}

// A line of the record: a file or folder as it is now.
QString stateOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return path + QLatin1String(" -");
    }
    return QStringLiteral("%1 %2 %3")
        .arg(path)
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.size());
}

// What the world is built from, apart from the faces it offers: the account, the families
// asked for, every configuration file loaded and its folder, and the rest of the inputs.
QStringList recordOf(FcConfig* own, const Rules& rules, const QList<WantedFamily>& families) {
    QStringList record{QLatin1String(recordHeader),
                       QStringLiteral("user %1").arg(qulonglong(::geteuid()))};
    for (const WantedFamily& wanted : families) {
        record
            << QStringLiteral("family %1 %2").arg(int(wanted.onlyUnderItsName)).arg(wanted.family);
    }
    QStringList paths = rules.inputs;
    if (FcStrList* files = FcConfigGetConfigFiles(own)) {
        while (const FcChar8* name = FcStrListNext(files)) {
            const QString path = fromFc(name);
            paths << path << QFileInfo(path).absolutePath();
        }
        FcStrListDone(files);
    }
    paths.removeDuplicates();
    for (const QString& path : paths) {
        record << QLatin1String("input ") + stateOf(path);
    }
    return record;
}

// The faces of the world kept, when its record is the one the world would be built from now:
// the same lines, and then the faces it offers, each as it was when the world was built.
std::optional<QStringList> keptFaces(const QStringList& kept, const QStringList& record) {
    if (kept.size() <= record.size() || kept.mid(0, record.size()) != record) {
        return std::nullopt;
    }
    QStringList faces;
    for (const QString& line : kept.mid(record.size())) {
        const QString path = line.mid(5).section(u' ', 0, -3);
        if (!line.startsWith(QLatin1String("face ")) ||
            line != QLatin1String("face ") + stateOf(path)) {
            return std::nullopt;
        }
        faces << path;
    }
    return faces;
}

// The file of the system's face for each family, in the system's whole world; empty when a
// family that is not only wanted under its name has no face.
std::optional<QStringList> systemFaces(const QList<WantedFamily>& families) {
    Config system(FcConfigCreate());
    if (!system || !FcConfigParseAndLoad(system.get(), nullptr, FcTrue) ||
        !FcConfigBuildFonts(system.get())) {
        return std::nullopt;
    }
    QStringList faces;
    for (const WantedFamily& wanted : families) {
        const QByteArray family = wanted.family.toUtf8();
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family.constData()));
        FcConfigSubstitute(system.get(), pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(system.get(), pattern, &result);
        FcPatternDestroy(pattern);
        FcChar8* file = nullptr;
        FcChar8* matched = nullptr;
        const bool found = match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                           FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch;
        if (found && (!wanted.onlyUnderItsName ||
                      fromFc(matched).compare(wanted.family, Qt::CaseInsensitive) == 0)) {
            faces << fromFc(file);
        } else if (!wanted.onlyUnderItsName) {
            FcPatternDestroy(match);
            return std::nullopt;
        }
        FcPatternDestroy(match);
    }
    faces.removeDuplicates();
    return faces;
}

FontWorldOutcome refused(const QString& folder, const QString& why) {
    return {false, QStringLiteral("not using the font cache %1: %2").arg(folder, why)};
}

// The fault in words, about "it" where it is the cache folder itself.
QString refusal(FileFault fault, const QString& folder) {
    if (QFile::decodeName(fault.at) == folder) {
        fault.at.clear();
    }
    return fault.words();
}

// Builds the world anew in the cache: the faces linked, an empty folder for fontconfig to
// fill; the record is written once the world offers them all. The faces linked, or nothing
// and why in `failed`.
std::optional<QStringList> rebuild(FontCache& cache, const QString& folder,
                                   const QList<WantedFamily>& families, FontWorldOutcome& failed) {
    if (const FileStatus fault = cache.clear()) {
        failed = refused(folder, fault->words());
        return std::nullopt;
    }
    std::optional<QStringList> system = systemFaces(families);
    if (!system) {
        return std::nullopt;
    }
    if (const FileStatus fault = cache.linkFaces(*system)) {
        failed = refused(folder, fault->words());
        return std::nullopt;
    }
    return system;
}

} // namespace

FontWorldOutcome useOwnFontWorld(const QString& folder, const QList<WantedFamily>& families) {
    if (folder.isEmpty()) {
        return {false, QStringLiteral("no font cache: neither XDG_CACHE_HOME nor HOME is an "
                                      "absolute path")};
    }
    Config own(FcConfigCreate());
    if (!own) {
        return {};
    }
    FcChar8* found = FcConfigGetFilename(own.get(), nullptr);
    if (!found) {
        return {};
    }
    const QString systemFile = fromFc(found);
    FcStrFree(found);
    FileResult<FontCache> cache = FontCache::open(folder);
    if (!cache) {
        return refused(folder, refusal(cache.fault(), folder));
    }
    const std::optional<Rules> rules = ownRules(systemFile, *cache);
    if (!rules ||
        !FcConfigParseAndLoadFromMemory(
            own.get(), reinterpret_cast<const FcChar8*>(rules->text.constData()), FcTrue)) {
        return {};
    }
    QStringList record = recordOf(own.get(), *rules, families);
    std::optional<QStringList> faces = keptFaces(cache->record(), record);
    const bool current = faces && cache->holdsFaces(*faces);
    if (!current) {
        FontWorldOutcome failed;
        faces = rebuild(*cache, folder, families, failed);
        if (!faces) {
            return failed;
        }
        // The inputs as they are now that the system's world is built: building it may have
        // brought the system's font caches up to date.
        record = recordOf(own.get(), *rules, families);
        for (const QString& face : *faces) {
            record << QLatin1String("face ") + stateOf(face);
        }
    }
    // Every face offered must be in the world: one that went after the record was read leaves
    // it short.
    FcFontSet* offered =
        FcConfigBuildFonts(own.get()) ? FcConfigGetFonts(own.get(), FcSetSystem) : nullptr;
    if (!offered || offered->nfont < faces->size()) {
        return {};
    }
    if (!current) {
        if (const FileStatus fault = cache->writeRecord(record)) {
            return refused(folder,
                           QStringLiteral("its record could not be written: ") + fault->words());
        }
    }
    return {bool(FcConfigSetCurrent(own.get())), {}}; // which keeps its own reference
}

#else

FontWorldOutcome useOwnFontWorld(const QString&, const QList<WantedFamily>&) {
    return {};
}

#endif

} // namespace platform
