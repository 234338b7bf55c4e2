// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's fonts are matched in a fontconfig world of its own: the bundled typefaces and
// the face of the desktop's default font, under the system's and the user's rules, kept in
// $XDG_CACHE_HOME/orlimo. Fontconfig's configuration is the process's own, set once, so each
// case starts this program again as a child (fontchild.h) with the environment a user could
// give it, and reads what the child reports: the families in fontconfig's world, the family
// that draws the default font, and how that font is rendered.
#include "fontchild.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <fontconfig/fontconfig.h>

using fontchild::Report;

namespace {

const QSet<QString> bundledFamilies{
    QStringLiteral("Noto Sans Devanagari"), QStringLiteral("Noto Sans Gujarati"),
    QStringLiteral("Noto Sans Gurmukhi"), QStringLiteral("Liberation Sans")};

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
    QProcessEnvironment variables =
        fontchild::childEnvironment(m_folder->filePath(QStringLiteral("home")), cache);
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"),
                     m_folder->filePath(QStringLiteral("config")));
    variables.insert(QStringLiteral("XDG_DATA_HOME"), m_folder->filePath(QStringLiteral("home")));
    for (const QString& variable : environment) {
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    }
    return fontchild::startChild(variables, prefix);
}

QStringList TestFontWorld::systemFamilies() const {
    QStringList families = fontchild::worldFamilies();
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

// The system's font folders, fontconfig's cache folders and configuration files as this
// process's fontconfig names them, each with its time of change and size: what a world is
// built from, less the caches of the test's own.
QStringList systemFontState() {
    FcConfig* config = FcConfigGetCurrent();
    QStringList state;
    const QString ownCaches = qEnvironmentVariable("XDG_CACHE_HOME");
    for (FcStrList* paths : {FcConfigGetFontDirs(config), FcConfigGetCacheDirs(config),
                             FcConfigGetConfigFiles(config)}) {
        while (const FcChar8* name = paths ? FcStrListNext(paths) : nullptr) {
            const QFileInfo path(QString::fromUtf8(reinterpret_cast<const char*>(name)));
            if (!ownCaches.isEmpty() && path.filePath().startsWith(ownCaches)) {
                continue;
            }
            state << QStringLiteral("%1 %2 %3")
                         .arg(path.filePath())
                         .arg(path.lastModified().toMSecsSinceEpoch())
                         .arg(path.size());
        }
        if (paths) {
            FcStrListDone(paths);
        }
    }
    return state;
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

    // The system's fonts may change while this runs (a package installed, fontconfig's cache
    // brought up to date by another program): the world is then rightly built again, so the
    // case is tried again on a cache of its own, a few times at most.
    constexpr int attempts = 3;
    for (int attempt = 1;; ++attempt) {
        const QStringList systemBefore = systemFontState();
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
        if (systemFontState() != systemBefore && attempt < attempts) {
            qInfo("the system's fonts changed while the world was checked; again");
            QVERIFY(QDir(cachePath()).removeRecursively() && QDir().mkpath(cachePath()));
            continue;
        }
        QCOMPARE(later.world, first.world);
        QCOMPARE(later.defaultFamily, first.defaultFamily);
        QCOMPARE(later.rendering, first.rendering);
        QCOMPARE(folderState(worldFolder()), built);
        break;
    }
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
    TestFontWorld test;
    return fontchild::testMain(argc, argv, test);
}

#include "tst_fontworld.moc"
