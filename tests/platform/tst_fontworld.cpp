// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's fonts are matched in a fontconfig world of its own: the bundled typefaces and
// the face of the desktop's default font, under the system's and the user's rules, kept in
// $XDG_CACHE_HOME/orlimo. Fontconfig's configuration is the process's own, set once, so each
// case starts this program again as a child ("--report-fonts") with the environment a user
// could give it, and reads what the child reports: the families in fontconfig's world, the
// family that draws the default font, and how that font is rendered.
#include "displayfont.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fontconfig/fontconfig.h>

namespace {

const QSet<QString> bundledFamilies{
    QStringLiteral("Noto Sans Devanagari"), QStringLiteral("Noto Sans Gujarati"),
    QStringLiteral("Noto Sans Gurmukhi"), QStringLiteral("Liberation Sans")};

QString fromFc(const FcChar8* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

// The families of every face in fontconfig's current world.
QStringList worldFamilies() {
    FcPattern* all = FcPatternCreate();
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* faces = FcFontList(nullptr, all, family);
    QSet<QString> families;
    for (int index = 0; faces && index < faces->nfont; ++index) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(faces->fonts[index], FC_FAMILY, 0, &name) == FcResultMatch) {
            families.insert(fromFc(name));
        }
    }
    FcFontSetDestroy(faces);
    FcObjectSetDestroy(family);
    FcPatternDestroy(all);
    QStringList sorted(families.begin(), families.end());
    sorted.sort();
    return sorted;
}

// How fontconfig renders the family at 16 pixels, as the toolkit asks it when it opens a font.
QString renderingOf(const QString& family) {
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, 16);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    int rgba = -1, hintStyle = -1, lcdFilter = -1;
    FcBool antialias = FcFalse, hinting = FcFalse;
    FcChar8* file = nullptr;
    if (match) {
        FcPatternGetInteger(match, FC_RGBA, 0, &rgba);
        FcPatternGetInteger(match, FC_HINT_STYLE, 0, &hintStyle);
        FcPatternGetInteger(match, FC_LCD_FILTER, 0, &lcdFilter);
        FcPatternGetBool(match, FC_ANTIALIAS, 0, &antialias);
        FcPatternGetBool(match, FC_HINTING, 0, &hinting);
        FcPatternGetString(match, FC_FILE, 0, &file);
    }
    const QString rendering =
        QStringLiteral("file %1 rgba %2 hintstyle %3 lcdfilter %4 antialias %5 hinting %6")
            .arg(file ? QFileInfo(fromFc(file)).canonicalFilePath() : QString())
            .arg(rgba)
            .arg(hintStyle)
            .arg(lcdFilter)
            .arg(int(antialias))
            .arg(int(hinting));
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return rendering;
}

// What the child reports, once the program's fonts are set up as the window sets them up.
int reportFonts(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    platform::registerBundledFonts();
    // Without the foundry the toolkit adds ("C059 [UKWN]") where several foundries have the
    // family: the program's world has one face of it, the system's may have more.
    const QString family =
        QFontInfo(QGuiApplication::font()).family().section(QLatin1String(" ["), 0, 0);
    std::printf("world %s\n", qPrintable(worldFamilies().join(u'|')));
    std::printf("default %s\n", qPrintable(family));
    std::printf("rendering %s\n", qPrintable(renderingOf(QGuiApplication::font().family())));
    return 0;
}

struct Report {
    QStringList world;
    QString defaultFamily;
    QString rendering;
};

} // namespace

class TestFontWorld : public QObject {
    Q_OBJECT
private slots:
    void init();
    void ownWorldBuiltOnceThenKept();
    void fallsBackToTheSystemsWorld_data();
    void fallsBackToTheSystemsWorld();
    void followsTheUsersRules();

private:
    // Starts the child with a home, settings and caches of the case's own.
    Report start(const QString& cache, const QStringList& prefix = {},
                 const QStringList& environment = {});
    QString cachePath() const { return m_folder->filePath(QStringLiteral("cache")); }
    QString worldFolder() const { return cachePath() + QLatin1String("/orlimo"); }
    // The families the system's own world offers beyond the bundled ones, as this process's
    // fontconfig sees them.
    QStringList systemFamilies() const;
    void writeUserRules(const QString& rules);

    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestFontWorld::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    for (const char* name : {"home", "config", "cache"}) {
        QVERIFY(QDir(m_folder->path()).mkpath(QLatin1String(name)));
    }
}

Report TestFontWorld::start(const QString& cache, const QStringList& prefix,
                            const QStringList& environment) {
    QProcess child;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    variables.insert(QStringLiteral("HOME"), m_folder->filePath(QStringLiteral("home")));
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"),
                     m_folder->filePath(QStringLiteral("config")));
    variables.insert(QStringLiteral("XDG_DATA_HOME"), m_folder->filePath(QStringLiteral("home")));
    variables.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    variables.remove(QStringLiteral("FONTCONFIG_FILE"));
    variables.remove(QStringLiteral("FONTCONFIG_PATH"));
    for (const QString& variable : environment) {
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    }
    child.setProcessEnvironment(variables);
    const QStringList command = prefix + QStringList{QCoreApplication::applicationFilePath(),
                                                     QStringLiteral("--report-fonts")};
    child.start(command.first(), command.mid(1));
    Report report;
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        qWarning("the child failed: %s", child.readAllStandardError().constData());
        return report;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(QLatin1String("world "))) {
            report.world = text.mid(6).split(u'|');
        } else if (text.startsWith(QLatin1String("default "))) {
            report.defaultFamily = text.mid(8);
        } else if (text.startsWith(QLatin1String("rendering "))) {
            report.rendering = text.mid(10);
        }
    }
    return report;
}

QStringList TestFontWorld::systemFamilies() const {
    QStringList families = worldFamilies();
    families.removeIf([](const QString& family) { return bundledFamilies.contains(family); });
    return families;
}

void TestFontWorld::writeUserRules(const QString& rules) {
    const QString folder = m_folder->filePath(QStringLiteral("config/fontconfig"));
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QLatin1String("/fonts.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
                              "\"urn:fontconfig:fonts.dtd\">\n<fontconfig>%1</fontconfig>\n")
                   .arg(rules)
                   .toUtf8());
}

// Files of the world's folder with their contents and times of change.
QMap<QString, QString> folderState(const QString& folder) {
    QMap<QString, QString> state;
    const QDir root(folder);
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::System)) {
        state.insert(file.fileName(), QString::number(file.lastModified().toMSecsSinceEpoch()));
    }
    for (const char* sub : {"faces", "fontconfig"}) {
        for (const QFileInfo& file :
             QDir(root.filePath(QLatin1String(sub))).entryInfoList(QDir::Files | QDir::System)) {
            state.insert(QLatin1String(sub) + u'/' + file.fileName(),
                         QString::number(file.lastModified().toMSecsSinceEpoch()) + u' ' +
                             file.symLinkTarget());
        }
    }
    return state;
}

void TestFontWorld::ownWorldBuiltOnceThenKept() {
    // The system's world, for what the program's own must agree with.
    const QString unwritable = m_folder->filePath(QStringLiteral("a-file"));
    QFile(unwritable).open(QIODevice::WriteOnly);
    const Report system = start(unwritable);
    QVERIFY(!system.defaultFamily.isEmpty());

    const Report first = start(cachePath());
    QSet<QString> expected = bundledFamilies;
    expected.insert(first.defaultFamily);
    QCOMPARE(QSet<QString>(first.world.begin(), first.world.end()), expected);
    QCOMPARE(first.defaultFamily, system.defaultFamily);
    QCOMPARE(first.rendering, system.rendering);
    const QMap<QString, QString> built = folderState(worldFolder());
    QVERIFY2(built.contains(QStringLiteral("world")), qPrintable(built.keys().join(u' ')));
    QVERIFY(std::any_of(built.keyBegin(), built.keyEnd(), [](const QString& name) {
        return name.startsWith(QLatin1String("fontconfig/"));
    }));

    // A later start finds the world as it was built and leaves it be.
    QTest::qWait(20); // a rewrite would show in the times of change
    const Report later = start(cachePath());
    QCOMPARE(later.world, first.world);
    QCOMPARE(later.defaultFamily, first.defaultFamily);
    QCOMPARE(later.rendering, first.rendering);
    QCOMPARE(folderState(worldFolder()), built);
}

void TestFontWorld::fallsBackToTheSystemsWorld_data() {
    QTest::addColumn<QString>("cache");
    QTest::addColumn<QStringList>("prefix");
    QTest::addColumn<QStringList>("environment");
    QTest::newRow("the cache folder is a file")
        << QStringLiteral("a-file") << QStringList() << QStringList();
    QTest::newRow("the cache folder is read-only")
        << QStringLiteral("read-only")
        << QStringList{QStringLiteral("unshare"),
                       QStringLiteral("-rm"),
                       QStringLiteral("sh"),
                       QStringLiteral("-c"),
                       QStringLiteral(
                           "mount -t tmpfs -o ro none \"$XDG_CACHE_HOME\" && exec \"$@\""),
                       QStringLiteral("sh")}
        << QStringList();
    QTest::newRow("no configuration file")
        << QStringLiteral("cache") << QStringList()
        << QStringList{QStringLiteral("FONTCONFIG_FILE=/nonexistent/fonts.conf")};
}

void TestFontWorld::fallsBackToTheSystemsWorld() {
    QFETCH(QString, cache);
    QFETCH(QStringList, prefix);
    QFETCH(QStringList, environment);
    if (systemFamilies().size() < 2) {
        QSKIP("the system has one family of its own: its world and the program's look alike");
    }
    const QString path = m_folder->filePath(cache);
    if (cache == QLatin1String("a-file")) {
        QFile(path).open(QIODevice::WriteOnly);
    } else {
        QDir().mkpath(path);
    }
    if (!prefix.isEmpty() &&
        QProcess::execute(QStringLiteral("unshare"),
                          {QStringLiteral("-rm"), QStringLiteral("true")}) != 0) {
        QSKIP("no private mount namespace (unshare -rm) for a read-only folder");
    }
    const Report report = start(path, prefix, environment);
    QVERIFY(!report.defaultFamily.isEmpty());
    // The system's whole world: the bundled typefaces and more than the default font's face.
    for (const QString& family : bundledFamilies) {
        QVERIFY2(report.world.contains(family), qPrintable(family));
    }
    QVERIFY2(report.world.size() > bundledFamilies.size() + 1, qPrintable(report.world.join(u'|')));
    QVERIFY(!QFileInfo::exists(path + QLatin1String("/orlimo/world")));
}

void TestFontWorld::followsTheUsersRules() {
    const QString defaultFamily = start(cachePath()).defaultFamily;
    QStringList others = systemFamilies();
    others.removeAll(defaultFamily);
    if (others.isEmpty()) {
        QSKIP("the system has no other family to prefer for the default font");
    }
    // The user prefers another family for the default font and renders text another way; the
    // world built before must follow at the next start, as the system's does.
    writeUserRules(
        QStringLiteral(
            "<alias binding=\"strong\"><family>sans-serif</family><prefer><family>%1</family>"
            "</prefer></alias><match target=\"pattern\"><edit name=\"rgba\" mode=\"assign\">"
            "<const>bgr</const></edit><edit name=\"hintstyle\" mode=\"assign\"><const>hintfull"
            "</const></edit></match>")
            .arg(others.first().toHtmlEscaped()));
    const QString unwritable = m_folder->filePath(QStringLiteral("a-file"));
    QFile(unwritable).open(QIODevice::WriteOnly);
    const Report system = start(unwritable);
    const Report own = start(cachePath());
    QCOMPARE(own.defaultFamily, system.defaultFamily);
    QCOMPARE(own.rendering, system.rendering);
    QVERIFY2(own.rendering.contains(QLatin1String("rgba 2 hintstyle 3")),
             qPrintable(own.rendering));
    QSet<QString> expected = bundledFamilies;
    expected.insert(system.defaultFamily);
    QCOMPARE(QSet<QString>(own.world.begin(), own.world.end()), expected);
}

int main(int argc, char* argv[]) {
    if (argc > 1 && qstrcmp(argv[1], "--report-fonts") == 0) {
        return reportFonts(argc, argv);
    }
    QGuiApplication application(argc, argv);
    TestFontWorld test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontworld.moc"
