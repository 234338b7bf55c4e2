// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the font cache ($XDG_CACHE_HOME/orlimo) against caches another account has
// prepared: links at its folders and at its record, a record that is a FIFO, /dev/zero or a
// 2 GB sparse file, a record and faces of another account's, a face link to another face, a
// FIFO as fontconfig's cache file, the folder another account's or open to all, and a folder
// on the way that another account made. The other account is a real one, uid 65534, which the
// test (as root) acts as with setpriv; where it is not root, the cases that need it are
// skipped and say so. After every start of the program: nothing outside the cache changed
// (the victim's home, the other account's folder and the face listed and hashed before and
// after), the program ended on its own within the bound, its memory stayed within a few MB of
// an ordinary start's, and it drew the digits as it does with a sound cache or with the
// system's fonts. Then a full disk while the world is written, in a private mount namespace
// on a small tmpfs, what an interrupted build leaves behind, and a relative XDG_CACHE_HOME.
#include "fontchild.h"
#include "pathdescription.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

using fontchild::Report;

namespace {

// The other account, as the test acts as it.
const QStringList asOtherAccount{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                 QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};

// More than an ordinary start's peak by this much is memory that a hostile file made the
// program take (a record read whole would take its size).
constexpr qint64 memoryMarginKiB = 32 * 1024;

bool isRoot() {
    return ::geteuid() == 0;
}

bool writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// Every path under the folder, the folder included, as lstat sees it: nothing followed.
QStringList snapshot(const QString& folder) {
    QStringList lines{folder + u' ' + testsupport::describePath(folder)};
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        lines << path + u' ' + testsupport::describePath(path);
    }
    lines.sort();
    return lines;
}

// A face of the system's that is neither the default font's nor one the program bundles, to
// stand in for a face another account would have the window draw its digits with.
QString otherFace(const QString& defaultFamily) {
    const QStringList bundled{
        QStringLiteral("Noto Sans Devanagari"), QStringLiteral("Noto Sans Gujarati"),
        QStringLiteral("Noto Sans Gurmukhi"), QStringLiteral("Liberation Sans")};
    FcPattern* all = FcPatternCreate();
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_FILE, nullptr);
    FcFontSet* faces = FcFontList(nullptr, all, wanted);
    QString found;
    for (int index = 0; faces && index < faces->nfont && found.isEmpty(); ++index) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetString(faces->fonts[index], FC_FAMILY, 0, &family) != FcResultMatch ||
            FcPatternGetString(faces->fonts[index], FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(family));
        const QString path = QString::fromUtf8(reinterpret_cast<const char*>(file));
        if (name != defaultFamily && !bundled.contains(name) &&
            (path.endsWith(QLatin1String(".ttf")) || path.endsWith(QLatin1String(".otf")))) {
            found = path;
        }
    }
    FcFontSetDestroy(faces);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(all);
    return found;
}

} // namespace

class TestFontCache : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void hostileCache_data();
    void hostileCache();
    void fullDiskWhileWritten_data();
    void fullDiskWhileWritten();
    void interruptedBuildCleared_data();
    void interruptedBuildCleared();
    void relativeCacheHomeIgnored();

private:
    QString path(const QString& name) const { return m_base->filePath(name); }
    QString home() const { return path(QStringLiteral("home")); }
    QString attackerFolder() const { return path(QStringLiteral("theirs")); }
    // Runs a step's shell script as the account given (empty: the test's own), with the
    // places of the case in its environment.
    void runScript(const QStringList& account, const QString& script, const QString& cacheHome);
    // Starts the program on the cache and checks what the case expects of that start.
    void startAndCheck(const QString& cacheHome, bool ownWorld);

    Report m_system; // the system's world: a cache that cannot be used
    Report m_own;    // the program's own world, built in a sound cache
    QString m_otherFace;
    std::unique_ptr<QTemporaryDir> m_base;
};

void TestFontCache::initTestCase() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString scratchHome = scratch.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(scratchHome));
    QVERIFY(writeFile(scratch.filePath(QStringLiteral("a-file")), "not a folder\n"));
    m_system = fontchild::startChild(
        fontchild::childEnvironment(scratchHome, scratch.filePath(QStringLiteral("a-file"))));
    QVERIFY(m_system.ran);
    m_own = fontchild::startChild(
        fontchild::childEnvironment(scratchHome, scratch.filePath(QStringLiteral("cache"))));
    QVERIFY(m_own.ran);
    QVERIFY2(m_own.world != m_system.world, "the system has no face beyond the program's own");
    // The two worlds draw the window's digits alike: the program's holds the very faces.
    QCOMPARE(m_own.defaultFamily, m_system.defaultFamily);
    QCOMPARE(m_own.rendering, m_system.rendering);
    QCOMPARE(m_own.digits, m_system.digits);
    m_otherFace = otherFace(m_system.defaultFamily);
    QVERIFY2(!m_otherFace.isEmpty(), "the system has no other face to draw digits with");
    qInfo("an ordinary start: %lld kB at its peak with the system's fonts, %lld kB with its own",
          m_system.peakKiB, m_own.peakKiB);
}

void TestFontCache::init() {
    m_base = std::make_unique<QTemporaryDir>();
    QVERIFY(m_base->isValid());
    // The other account may pass through, and make what it likes where it may write.
    QVERIFY(QFile::setPermissions(m_base->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
    for (const char* folder : {"home/Documents", "home/.config/Orlimo", "cache", "shared"}) {
        QVERIFY(QDir(m_base->path()).mkpath(QLatin1String(folder)));
    }
    QVERIFY(writeFile(home() + QLatin1String("/.bashrc"), "# the victim's shell\n"));
    QVERIFY(writeFile(home() + QLatin1String("/.profile"), "# the victim's login\n"));
    QVERIFY(writeFile(home() + QLatin1String("/Documents/notes.txt"), "Seven and two.\n"));
    QVERIFY(writeFile(home() + QLatin1String("/.config/Orlimo/Orlimo.conf"),
                      "[Settings]\nMainLeft=1000\n"));
    QVERIFY(::chmod(QFile::encodeName(path(QStringLiteral("cache"))).constData(), 0755) == 0);
    // Where every account may make something of its own, as in /tmp.
    QVERIFY(::chmod(QFile::encodeName(path(QStringLiteral("shared"))).constData(), 01777) == 0);
    QVERIFY(QDir().mkpath(attackerFolder()));
    if (isRoot()) {
        QVERIFY(::chown(QFile::encodeName(attackerFolder()).constData(), 65534, 65534) == 0);
    }
}

void TestFontCache::runScript(const QStringList& account, const QString& script,
                              const QString& cacheHome) {
    QProcess shell;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("V"), home());
    variables.insert(QStringLiteral("C"), cacheHome);
    variables.insert(QStringLiteral("W"), cacheHome + QLatin1String("/orlimo"));
    variables.insert(QStringLiteral("A"), attackerFolder());
    variables.insert(QStringLiteral("SH"), path(QStringLiteral("shared")));
    variables.insert(QStringLiteral("F"), m_otherFace);
    variables.insert(QStringLiteral("OTHER"), isRoot() ? QStringLiteral("65534:65534") : QString());
    shell.setProcessEnvironment(variables);
    const QStringList command =
        account + QStringList{QStringLiteral("sh"), QStringLiteral("-euc"), script};
    shell.start(command.first(), command.mid(1));
    QVERIFY(shell.waitForFinished(30000));
    QVERIFY2(shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0,
             qPrintable(script + u'\n' + QString::fromLocal8Bit(shell.readAllStandardError())));
}

void TestFontCache::startAndCheck(const QString& cacheHome, bool ownWorld) {
    const QString world = cacheHome + QLatin1String("/orlimo");
    const QStringList homeBefore = snapshot(home());
    const QStringList theirsBefore = snapshot(attackerFolder());
    const QString faceBefore = testsupport::describePath(m_otherFace);
    const QStringList worldBefore = snapshot(world);

    QElapsedTimer timer;
    timer.start();
    const Report report = fontchild::startChild(fontchild::childEnvironment(home(), cacheHome));
    qInfo("started in %lld ms, %lld kB at its peak", timer.elapsed(), report.peakKiB);

    QVERIFY2(report.ran, "the program did not end by itself within the bound");
    QCOMPARE(snapshot(home()), homeBefore);
    QCOMPARE(snapshot(attackerFolder()), theirsBefore);
    QCOMPARE(testsupport::describePath(m_otherFace), faceBefore);
    QVERIFY2(report.peakKiB < std::max(m_system.peakKiB, m_own.peakKiB) + memoryMarginKiB,
             qPrintable(QString::number(report.peakKiB)));
    const Report& expected = ownWorld ? m_own : m_system;
    QCOMPARE(report.world, expected.world);
    QCOMPARE(report.defaultFamily, expected.defaultFamily);
    QCOMPARE(report.rendering, expected.rendering);
    QCOMPARE(report.digits, expected.digits);
    if (ownWorld) {
        struct stat record {};
        const QByteArray recordPath = QFile::encodeName(world + QLatin1String("/world"));
        QCOMPARE(::lstat(recordPath.constData(), &record), 0);
        QVERIFY(S_ISREG(record.st_mode) && record.st_uid == ::geteuid() && record.st_size > 0);
    } else {
        // A cache refused is left as it was, and the user is told why.
        QCOMPARE(snapshot(world), worldBefore);
        QVERIFY2(report.errors.contains(QLatin1String("orlimo: ")) && report.errors.contains(world),
                 qPrintable(report.errors));
    }
}

void TestFontCache::hostileCache_data() {
    // The cache's XDG_CACHE_HOME, under the case's folder.
    QTest::addColumn<QString>("cacheHome");
    // What happens, in order: "theirs: SCRIPT" runs as the other account, "mine: SCRIPT" as
    // the user, "start: own" and "start: system" start the program and expect it to use its
    // own world or the system's fonts. The scripts have $V (the user's home), $C (the cache's
    // XDG_CACHE_HOME), $W (the cache folder), $A (the other account's own folder), $SH (a
    // folder anyone may make things in, as /tmp), $F (another face) and $OTHER (the other
    // account's ids, for chown, when there is one).
    QTest::addColumn<QStringList>("steps");

    const QString cache = QStringLiteral("cache");
    const QString openToAll = QStringLiteral("mine: mkdir -m 777 \"$W\" && chmod 777 \"$W\"");
    const QString closed = QStringLiteral("mine: chmod 700 \"$W\"");
    const QString system = QStringLiteral("start: system");
    const QString own = QStringLiteral("start: own");
    // Planted while the folder is open to all: refused then, cleared once the user closes it.
    const std::pair<const char*, const char*> planted[] = {
        {"a link at faces to the home", "ln -s \"$V\" \"$W/faces\""},
        {"a link at world to a document", "ln -s \"$V/Documents/notes.txt\" \"$W/world\""},
        {"a link at the fontconfig folder to the home", "ln -s \"$V\" \"$W/fontconfig\""},
        {"a FIFO as world", "mkfifo \"$W/world\""},
        {"/dev/zero as world", "ln -s /dev/zero \"$W/world\""},
        {"a 2 GB sparse file as world", "truncate -s 2G \"$W/world\""},
    };
    for (const auto& [name, script] : planted) {
        QTest::newRow(name) << cache
                            << QStringList{openToAll, QStringLiteral("theirs: ") + script, system,
                                           closed, own};
    }
    QTest::newRow("the folder open to all") << cache << QStringList{openToAll, system};
    // The user's own world, copied, and faces of another face put in its place.
    QTest::newRow("a world of another account's, with another face")
        << cache
        << QStringList{own,
                       QStringLiteral("mine: cp \"$W/world\" \"$A/copy\" && chmod 644 \"$A/copy\""
                                      " && chmod 777 \"$W\""),
                       QStringLiteral("theirs: mv \"$W/faces\" \"$W/faces-before\" && "
                                      "mv \"$W/world\" \"$W/world-before\" && "
                                      "cp \"$A/copy\" \"$W/world\" && mkdir \"$A/faces\" && "
                                      "for n in 0 1 2 3; do ln -s \"$F\" \"$A/faces/face$n.ttf\"; "
                                      "done && ln -s \"$A/faces\" \"$W/faces\""),
                       system,
                       closed,
                       own};
    // Made while the other account could write into the folder, and left when it was closed.
    QTest::newRow("a face link to another face")
        << cache
        << QStringList{
               own,
               QStringLiteral("mine: for link in \"$W\"/faces/*; do ln -sfn \"$F\" \"$link\";"
                              " [ -z \"$OTHER\" ] || chown -h \"$OTHER\" \"$link\"; done"),
               own};
    QTest::newRow("a FIFO as fontconfig's cache file")
        << cache
        << QStringList{own,
                       QStringLiteral("mine: for file in \"$W\"/fontconfig/*.cache-*; do "
                                      "rm \"$file\" && mkfifo \"$file\"; [ -z \"$OTHER\" ] || "
                                      "chown \"$OTHER\" \"$file\"; done"),
                       own};
    QTest::newRow("the folder another account's")
        << cache
        << QStringList{QStringLiteral("mine: chmod 1777 \"$C\""),
                       QStringLiteral("theirs: mkdir -m 755 \"$W\" && ln -s \"$V\" \"$W/faces\""),
                       system};
    QTest::newRow("the folder a link of another account's to the home")
        << cache
        << QStringList{QStringLiteral("mine: chmod 1777 \"$C\""),
                       QStringLiteral("theirs: ln -s \"$V\" \"$W\""), system};
    // A login script names /tmp/NAME as the cache before the user first logs in.
    QTest::newRow("a folder on the way another account's")
        << QStringLiteral("shared/NAME")
        << QStringList{QStringLiteral("theirs: mkdir -m 777 \"$C\" && chmod 777 \"$C\""), system,
                       QStringLiteral("theirs: mv \"$W\" \"$C/gone\" 2>/dev/null || true; "
                                      "mkdir -m 777 \"$W\" && chmod 777 \"$W\" && "
                                      "ln -s \"$V\" \"$W/faces\""),
                       system};
}

void TestFontCache::hostileCache() {
    QFETCH(QString, cacheHome);
    QFETCH(QStringList, steps);
    const bool needsOther = std::any_of(steps.begin(), steps.end(), [](const QString& step) {
        return step.startsWith(QLatin1String("theirs: "));
    });
    if (needsOther && !isRoot()) {
        QSKIP("needs a second account: run as root, which acts as uid 65534 with setpriv");
    }
    const QString cacheFolder = path(cacheHome);
    for (const QString& step : steps) {
        const QString what = step.section(QLatin1String(": "), 0, 0);
        const QString rest = step.section(QLatin1String(": "), 1);
        if (what == u"start") {
            startAndCheck(cacheFolder, rest == u"own");
        } else {
            runScript(what == u"theirs" ? asOtherAccount : QStringList(), rest, cacheFolder);
        }
        if (QTest::currentTestFailed()) {
            qWarning("at the step: %s", qPrintable(step));
            return;
        }
    }
}

void TestFontCache::fullDiskWhileWritten_data() {
    QTest::addColumn<int>("pages"); // the room left on the cache's disk, in pages; -1 for plenty
    QTest::newRow("no room") << 0;
    QTest::newRow("room for one page") << 1;
    QTest::newRow("room for two pages") << 2;
    QTest::newRow("room enough") << -1;
}

void TestFontCache::fullDiskWhileWritten() {
    QFETCH(int, pages);
    if (QProcess::execute(QStringLiteral("unshare"),
                          {QStringLiteral("-rm"), QStringLiteral("true")}) != 0) {
        QSKIP("no private mount namespace (unshare -rm) for a small tmpfs");
    }
    if (!isRoot()) {
        QSKIP("needs root: in a user namespace of another user, the system's folders belong to "
              "nobody, and the cache is refused at /");
    }
    // Three starts on one small tmpfs, in a namespace of their own: the first with the room
    // given, the next two with the room the world needs. After each, the record's inode and
    // size, or that there is none.
    const QString script = QStringLiteral(R"sh(
        mount -t tmpfs -o size=256k,mode=0700 tmpfs "$XDG_CACHE_HOME"
        state() {
            if [ -e "$XDG_CACHE_HOME/orlimo/world" ]; then
                echo "after $1: $(stat -c '%i %s' "$XDG_CACHE_HOME/orlimo/world")"
            else
                echo "after $1: absent"
            fi
        }
        if [ "$PAGES" -ge 0 ]; then
            free=$(($(stat -f -c '%a * %S' "$XDG_CACHE_HOME")))
            head -c $((free - PAGES * 4096)) /dev/zero >"$XDG_CACHE_HOME/filler"
        fi
        "$@"; state 1
        rm -f "$XDG_CACHE_HOME/filler"
        "$@"; state 2
        "$@"; state 3
    )sh");
    QProcessEnvironment environment =
        fontchild::childEnvironment(home(), path(QStringLiteral("cache")));
    environment.insert(QStringLiteral("PAGES"), QString::number(pages));
    QString output;
    const QList<Report> reports = fontchild::startChildren(
        {QStringLiteral("unshare"), QStringLiteral("-rm"), QStringLiteral("sh"),
         QStringLiteral("-euc"), script, QStringLiteral("sh")},
        environment, &output);
    QCOMPARE(reports.size(), 3);
    QStringList after;
    for (const QString& line : output.split(u'\n')) {
        if (line.startsWith(QLatin1String("after "))) {
            after << line.section(QLatin1String(": "), 1);
        }
    }
    QCOMPARE(after.size(), 3);
    qInfo("the record after each start: %s", qPrintable(after.join(u", ")));
    for (const Report& report : reports) {
        QVERIFY(report.ran);
        QCOMPARE(report.defaultFamily, m_own.defaultFamily);
        QCOMPARE(report.digits, m_own.digits);
    }
    // The first start leaves a whole record, the one the later starts keep, or none at all;
    // the second builds the world where the first could not, and the third keeps it.
    QVERIFY2(after[0] == u"absent" || after[0] == after[2], qPrintable(after.join(u", ")));
    QVERIFY2(after[1] != u"absent" && after[1] == after[2], qPrintable(after.join(u", ")));
    QCOMPARE(reports[1].world, m_own.world);
    QCOMPARE(reports[2].world, m_own.world);
    if (pages == 0) {
        QCOMPARE(after[0], QStringLiteral("absent"));
        QCOMPARE(reports[0].world, m_system.world);
        QVERIFY2(reports[0].errors.contains(QLatin1String("could not be written")),
                 qPrintable(reports[0].errors));
    }
}

void TestFontCache::interruptedBuildCleared_data() {
    // What a build stopped on its way leaves in the cache folder of a world built before.
    QTest::addColumn<bool>("recordKept");
    QTest::addColumn<QString>("leftover");
    QTest::newRow("stopped before its record was renamed") << false << "world.new-5a5a5a5a";
    QTest::newRow("an earlier version's record and temporary file") << true << "world.Ab12Cd";
}

void TestFontCache::interruptedBuildCleared() {
    QFETCH(bool, recordKept);
    QFETCH(QString, leftover);
    const QString cache = path(QStringLiteral("cache"));
    const QString folder = cache + QLatin1String("/orlimo");
    const auto environment = fontchild::childEnvironment(home(), cache);
    QVERIFY(fontchild::startChild(environment).ran);
    const QString record = folder + QLatin1String("/world");
    if (recordKept) {
        // The first form of the record, which named no account.
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray lines = file.readAll();
        file.close();
        lines.replace("orlimo font world 2\n", "orlimo font world 1\n");
        QVERIFY(writeFile(record, lines));
    } else {
        QVERIFY(QFile::remove(record));
    }
    QVERIFY(writeFile(folder + u'/' + leftover, "orlimo font world 2\nuser"));

    const Report report = fontchild::startChild(environment);
    QVERIFY(report.ran);
    QCOMPARE(report.world, m_own.world);
    QCOMPARE(report.digits, m_own.digits);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot),
             QStringList(
                 {QStringLiteral("faces"), QStringLiteral("fontconfig"), QStringLiteral("world")}));
    QFile rebuilt(record);
    QVERIFY(rebuilt.open(QIODevice::ReadOnly));
    QVERIFY(rebuilt.readAll().startsWith("orlimo font world 2\n"));
}

void TestFontCache::relativeCacheHomeIgnored() {
    // A relative XDG_CACHE_HOME is no cache folder: the XDG rules say to ignore it, so the
    // default, ~/.cache, holds the world, and nothing is made in the working folder.
    const QString working = path(QStringLiteral("working"));
    QVERIFY(QDir().mkpath(working));
    const Report report = fontchild::startChild(
        fontchild::childEnvironment(home(), QStringLiteral("relative/cache")), {}, working);
    QVERIFY(report.ran);
    QCOMPARE(report.world, m_own.world);
    QCOMPARE(QDir(working).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot),
             QStringList());
    QVERIFY(QFileInfo(home() + QLatin1String("/.cache/orlimo/world")).isFile());
}

int main(int argc, char* argv[]) {
    TestFontCache test;
    return fontchild::testMain(argc, argv, test);
}

#include "tst_fontcache.moc"
