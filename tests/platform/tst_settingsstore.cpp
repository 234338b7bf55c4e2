// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the settings store on files of its own: defaults for absent keys, texts read back
// as written (also by a later store on the same file), the file's layout, and a store that
// cannot be written. Then the plain-text form: files the toolkit's settings class wrote, lines
// kept, what editors write, serialised values not read, the bounds and a file beyond them, a
// link to the user's own file, the lock and what may stand at its path, the folders a store is
// kept in or refuses, a link swapped in while saving, the system-wide default and the folders
// the environment names.
#include "filecontents.h"
#include "pathdescription.h"
#include "settingsstore.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <atomic>
#include <map>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using platform::SettingsFile;
using platform::SettingsStore;
using testsupport::contentsOf;
using testsupport::writeFile;

class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void absentKeyGivesTheDefault();
    void writtenTextReadsBack_data();
    void writtenTextReadsBack();
    void keysLiveInTheirSection();
    void unwritableStoreReportsFailure();
    void readsWhatTheToolkitWrote();
    void saveKeepsTheOtherLines();
    void editorForms_data();
    void editorForms();
    void notPlainText_data();
    void notPlainText();
    void fileBeyondItsBound_data();
    void fileBeyondItsBound();
    void linkToOwnFileIsWrittenThrough();
    void linkOutOfHomeIsLeftAlone();
    void settingsFolders_data();
    void settingsFolders();
    void linkSwappedInWhileSaving();
    void heldLockGivesUp();
    void lockPathTakenByGarbage_data();
    void lockPathTakenByGarbage();
    void systemDefaultFillsAbsentKeys();
    void locationFromTheEnvironment();

private:
    QString storeFile() const { return m_dir->filePath(QStringLiteral("orlimo.ini")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsStore::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSettingsStore::absentKeyGivesTheDefault() {
    SettingsStore store = SettingsStore::fileStore(storeFile());
    QCOMPARE(store.read("Settings", "MainLeft", "1000"), QStringLiteral("1000"));

    // A key of the same name in another section is another key.
    store.write("Other", "MainLeft", "5");
    QVERIFY(store.flush());
    SettingsStore later = SettingsStore::fileStore(storeFile());
    QCOMPARE(later.read("Settings", "MainLeft", "1000"), QStringLiteral("1000"));
    QCOMPARE(later.read("Settings", "MainTop", QString()), QString());
}

void TestSettingsStore::writtenTextReadsBack_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("placement") << "1000";
    QTest::newRow("fraction") << "1234.5";
    QTest::newRow("empty") << "";
    QTest::newRow("spaces around") << "  12  ";
    QTest::newRow("comma") << "1,5";
    QTest::newRow("equals and semicolon") << "a=b;c";
    QTest::newRow("at sign first") << "@Invalid()";
    QTest::newRow("quotes and backslash") << "\"x\\y\"";
    QTest::newRow("line break") << "2\n";
    QTest::newRow("devanagari") << u"\u0939\u093F\u0928\u094D\u0926\u0940"_qs;
}

void TestSettingsStore::writtenTextReadsBack() {
    QFETCH(QString, text);

    {
        SettingsStore store = SettingsStore::fileStore(storeFile());
        store.write("Settings", "MainLeft", text);
        QCOMPARE(store.read("Settings", "MainLeft", "default"), text);
        QVERIFY(store.flush());
    }
    SettingsStore later = SettingsStore::fileStore(storeFile());
    QCOMPARE(later.read("Settings", "MainLeft", "default"), text);
}

void TestSettingsStore::keysLiveInTheirSection() {
    SettingsStore store = SettingsStore::fileStore(storeFile());
    store.write("Settings", "MainLeft", "1000");
    store.write("Settings", "MainTop", "-15");
    QVERIFY(store.flush());

    QFile file(storeFile());
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString contents = QString::fromUtf8(file.readAll());
    const qsizetype section = contents.indexOf("[Settings]\n");
    QVERIFY2(section >= 0, qPrintable(contents));
    QVERIFY2(contents.indexOf("\nMainLeft=1000\n") > section, qPrintable(contents));
    QVERIFY2(contents.indexOf("\nMainTop=-15\n") > section, qPrintable(contents));
}

void TestSettingsStore::unwritableStoreReportsFailure() {
    // A regular file where the store's folder would have to be: no user, root included, can
    // create the store there.
    const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString fileName = blocker + QStringLiteral("/orlimo.ini");

    {
        SettingsStore store = SettingsStore::fileStore(fileName);
        QCOMPARE(store.read("Settings", "MainLeft", "1000"), QStringLiteral("1000"));
        store.write("Settings", "MainLeft", "2000");
        QVERIFY(!store.flush());
        QCOMPARE(store.read("Settings", "MainTop", "3000"), QStringLiteral("3000"));
    }
    SettingsStore later = SettingsStore::fileStore(fileName);
    QCOMPARE(later.read("Settings", "MainLeft", "1000"), QStringLiteral("1000"));
    QVERIFY(!QFile::exists(fileName));
}

namespace {} // namespace

void TestSettingsStore::readsWhatTheToolkitWrote() {
    // The form earlier versions stored, written by the toolkit's own class.
    {
        QSettings earlier(storeFile(), QSettings::IniFormat);
        earlier.setValue("Settings/MainLeft", "1000");
        earlier.setValue("Settings/MainTop", "-15");
        earlier.setValue("Settings/MainWidth", "6500.5");
        earlier.setValue("Settings/MainHeight", "  12  ");
    }
    SettingsStore store = SettingsStore::fileStore(storeFile());
    QCOMPARE(store.read("Settings", "MainLeft", "x"), QStringLiteral("1000"));
    QCOMPARE(store.read("Settings", "MainTop", "x"), QStringLiteral("-15"));
    QCOMPARE(store.read("Settings", "MainWidth", "x"), QStringLiteral("6500.5"));
    QCOMPARE(store.read("Settings", "MainHeight", "x"), QStringLiteral("  12  "));

    // And what this store writes, the toolkit's class reads.
    store.write("Settings", "MainLeft", "-30");
    store.write("Settings", "MainHeight", "7000");
    QVERIFY(store.flush());
    QSettings later(storeFile(), QSettings::IniFormat);
    QCOMPARE(later.value("Settings/MainLeft").toString(), QStringLiteral("-30"));
    QCOMPARE(later.value("Settings/MainTop").toString(), QStringLiteral("-15"));
    QCOMPARE(later.value("Settings/MainHeight").toString(), QStringLiteral("7000"));
}

void TestSettingsStore::saveKeepsTheOtherLines() {
    writeFile(storeFile(), "; kept by hand\n"
                           "[Other]\n"
                           "MainLeft=5\n"
                           "[Settings]\n"
                           "MainLeft=1\n"
                           "Colour=blue\n"
                           "MainLeft=2\n"
                           "notes without an equals sign\n"
                           "\n"
                           "[Third]\n"
                           "a=b\n");
    SettingsStore store = SettingsStore::fileStore(storeFile());
    // A key given twice counts by its last line.
    QCOMPARE(store.read("Settings", "MainLeft", "x"), QStringLiteral("2"));
    store.write("Settings", "MainLeft", "300");
    store.write("Settings", "MainTop", "400");
    QVERIFY(store.flush());
    // The key is written on its first line, its other lines go, a new key joins its section,
    // and nothing else changes.
    QCOMPARE(contentsOf(storeFile()), QByteArray("; kept by hand\n"
                                                 "[Other]\n"
                                                 "MainLeft=5\n"
                                                 "[Settings]\n"
                                                 "MainLeft=300\n"
                                                 "Colour=blue\n"
                                                 "notes without an equals sign\n"
                                                 "MainTop=400\n"
                                                 "\n"
                                                 "[Third]\n"
                                                 "a=b\n"));
}

void TestSettingsStore::editorForms_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QByteArray>("saved"); // after MainLeft=45 and MainTop=60 are written

    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[Settings]\nMainLeft=15\n")
                                     << QByteArray("\xEF\xBB\xBF[Settings]\nMainLeft=45\n"
                                                   "MainTop=60\n");
    QTest::newRow("blanks inside the brackets")
        << QByteArray("[ Settings ]\nMainLeft=15\n")
        << QByteArray("[ Settings ]\nMainLeft=45\nMainTop=60\n");
    QTest::newRow("blanks around the equals sign")
        << QByteArray("[Settings]\nMainLeft = 15\n")
        << QByteArray("[Settings]\nMainLeft=45\nMainTop=60\n");
    QTest::newRow("CRLF") << QByteArray("[Settings]\r\nMainLeft=15\r\n; mine\r\n")
                          << QByteArray("[Settings]\r\nMainLeft=45\r\n; mine\r\nMainTop=60\r\n");
    QTest::newRow("CR only") << QByteArray("; mine\r[Settings]\rMainLeft=15\r")
                             << QByteArray("; mine\r[Settings]\rMainLeft=45\rMainTop=60\r");
    QTest::newRow("all at once")
        << QByteArray("\xEF\xBB\xBF[\tSettings ]\r\nMainLeft\t=  15\r\n[Other]\r\nMainTop=1\r\n")
        << QByteArray("\xEF\xBB\xBF[\tSettings ]\r\nMainLeft=45\r\nMainTop=60\r\n[Other]\r\n"
                      "MainTop=1\r\n");
    // A second section of the name, as a hand edit may leave: each key stays on its own line,
    // and no third section is added.
    QTest::newRow("the section twice")
        << QByteArray("[Settings]\nMainLeft=15\n[Other]\na=b\n[ Settings ]\nMainTop=1\n")
        << QByteArray("[Settings]\nMainLeft=45\n[Other]\na=b\n[ Settings ]\nMainTop=60\n");
}

void TestSettingsStore::editorForms() {
    QFETCH(QByteArray, contents);
    QFETCH(QByteArray, saved);
    writeFile(storeFile(), contents);
    // The toolkit's own settings class reads every form as the section.
    QCOMPARE(QSettings(storeFile(), QSettings::IniFormat).value("Settings/MainLeft").toString(),
             QStringLiteral("15"));

    SettingsStore store = SettingsStore::fileStore(storeFile());
    QCOMPARE(store.read("Settings", "MainLeft", "default"), QStringLiteral("15"));
    store.write("Settings", "MainLeft", "45");
    store.write("Settings", "MainTop", "60");
    QVERIFY(store.flush());
    // Each key once, in the section there is, with the file's own line ends and mark.
    QCOMPARE(contentsOf(storeFile()), saved);
    SettingsStore later = SettingsStore::fileStore(storeFile());
    QCOMPARE(later.read("Settings", "MainLeft", "default"), QStringLiteral("45"));
    QCOMPARE(later.read("Settings", "MainTop", "default"), QStringLiteral("60"));
    // Saving the same again changes nothing.
    later.write("Settings", "MainLeft", "45");
    QVERIFY(later.flush());
    QCOMPARE(contentsOf(storeFile()), saved);
}

void TestSettingsStore::notPlainText_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("serialised variant") << QByteArray("@Variant(\\0\\0\\0\\t\\0\\0\\0\\0\\x1)");
    QTest::newRow("byte array") << QByteArray("@ByteArray(1000)");
    QTest::newRow("rectangle") << QByteArray("@Rect(0 0 10 10)");
    QTest::newRow("invalid") << QByteArray("@Invalid()");
    QTest::newRow("not UTF-8") << QByteArray("10\xff\xfe");
    QTest::newRow("beyond the value bound") << QByteArray(SettingsFile::maxValueSize + 1, '7');
}

void TestSettingsStore::notPlainText() {
    QFETCH(QByteArray, value);
    writeFile(storeFile(), "[Settings]\nMainLeft=" + value + "\nMainTop=20\n");
    SettingsStore store = SettingsStore::fileStore(storeFile());
    QCOMPARE(store.read("Settings", "MainLeft", "default"), QStringLiteral("default"));
    QCOMPARE(store.read("Settings", "MainTop", "default"), QStringLiteral("20"));
}

void TestSettingsStore::fileBeyondItsBound_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("left"); // MainLeft as read
    const QByteArray pasted = '#' + QByteArray(SettingsFile::maxFileSize, 'x') + '\n';
    // A teacher's long note after the section: the placement is read from within the bound.
    QTest::newRow("section within the bound")
        << "[Settings]\nMainLeft=20\nMainTop=25\n" + pasted << QString("20");
    QTest::newRow("section beyond the bound") << pasted + "[Settings]\nMainLeft=20\n"
                                              << "default";
    // A line the bound cuts is not read, so no value is read cut short.
    QTest::newRow("value cut by the bound")
        << "[Settings]\n#" + QByteArray(SettingsFile::maxFileSize - 20, 'x') +
               "\nMainLeft=123456789012345\n"
        << "default";
}

void TestSettingsStore::fileBeyondItsBound() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, left);
    writeFile(storeFile(), contents);
    const QString aside = storeFile() + ".too-large";
    {
        SettingsStore store = SettingsStore::fileStore(storeFile());
        QCOMPARE(store.read("Settings", "MainLeft", "default"), left);
        // The file cannot be rewritten with its lines: it is set aside whole, and the new file
        // holds what the program stores, so the placement is saved again.
        store.write("Settings", "MainLeft", "30");
        QVERIFY(store.flush());
    }
    QCOMPARE(contentsOf(storeFile()), QByteArray("[Settings]\nMainLeft=30\n"));
    QCOMPARE(contentsOf(aside), contents);

    // A second oversized file later goes beside the first, which is not overwritten.
    const QByteArray second = contents + "# and more\n";
    writeFile(storeFile(), second);
    {
        SettingsStore store = SettingsStore::fileStore(storeFile());
        store.write("Settings", "MainLeft", "40");
        QVERIFY(store.flush());
    }
    QCOMPARE(contentsOf(storeFile()), QByteArray("[Settings]\nMainLeft=40\n"));
    QCOMPARE(contentsOf(aside), contents);
    QCOMPARE(contentsOf(storeFile() + ".too-large.2"), second);
}

void TestSettingsStore::linkToOwnFileIsWrittenThrough() {
    // A dotfile manager's layout: the settings folder holds a link into the user's own files.
    const QString home = m_dir->filePath("home");
    QVERIFY(QDir().mkpath(home + "/dotfiles") && QDir().mkpath(home + "/.config/Orlimo"));
    const QString target = home + "/dotfiles/Orlimo.conf";
    const QString link = home + "/.config/Orlimo/Orlimo.conf";
    writeFile(target, "# mine\n[Settings]\nMainLeft=15\n");
    QVERIFY(QFile::link(target, link));

    SettingsStore store({link, QString(), home});
    QCOMPARE(store.read("Settings", "MainLeft", "default"), QStringLiteral("15"));
    store.write("Settings", "MainLeft", "45");
    QVERIFY(store.flush());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(contentsOf(target), QByteArray("# mine\n[Settings]\nMainLeft=45\n"));
}

void TestSettingsStore::linkOutOfHomeIsLeftAlone() {
    // The same link with the file outside the home folder, as a link to a system file would be
    // for root: not read, and the save does not write through it.
    const QString home = m_dir->filePath("home");
    QVERIFY(QDir().mkpath(home + "/.config/Orlimo"));
    const QString target = m_dir->filePath("passwd");
    const QString link = home + "/.config/Orlimo/Orlimo.conf";
    writeFile(target, "root:x:0:0:root:/root:/bin/bash\n[Settings]\nMainLeft=15\n");
    QVERIFY(QFile::link(target, link));

    SettingsStore store({link, QString(), home});
    QCOMPARE(store.read("Settings", "MainLeft", "default"), QStringLiteral("default"));
    store.write("Settings", "MainLeft", "45");
    QVERIFY(!store.flush());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contentsOf(target), QByteArray("root:x:0:0:root:/root:/bin/bash\n[Settings]\n"
                                            "MainLeft=15\n"));
}

namespace {

// Everything under the folder but what lies in the one left out, by path.
std::map<QString, QString> snapshot(const QString& folder, const QString& leftOut) {
    std::map<QString, QString> entries;
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (path != leftOut && !path.startsWith(leftOut + '/')) {
            entries[path] = testsupport::describePath(path);
        }
    }
    return entries;
}

// The paths whose description differs between two snapshots, for a failure's message.
QString changes(const std::map<QString, QString>& before, const std::map<QString, QString>& after) {
    QStringList changed;
    for (const auto& [path, description] : before) {
        const auto now = after.find(path);
        if (now == after.end() || now->second != description) {
            changed += path;
        }
    }
    for (const auto& [path, description] : after) {
        if (!before.count(path)) {
            changed += path;
        }
    }
    return changed.join(u", ");
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The user nobody: a real other user, whom only root can give a file.
constexpr uid_t otherUser = 65534;

bool giveAway(const QString& path) {
    return ::lchown(QFile::encodeName(path).constData(), otherUser, otherUser) == 0;
}

bool setMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

enum class FolderKind {
    OtherUsersOpenToAll,    // another user's, mode 0777
    OtherUsers,             // another user's, mode 0755
    LinkToOtherUsers,       // a link of the user's to another user's folder outside the home
    LinkToOtherUsersInHome, // the same with the folder inside the home
    OpenToAll,              // the user's own, mode 0777
    OpenToAllSticky,        // the user's own, mode 01777
    OwnLinkInHome,          // a link of the user's to a folder of theirs in the home
    OwnLinkOutOfHome,       // the same with the folder outside the home
};

} // namespace

void TestSettingsStore::settingsFolders_data() {
    QTest::addColumn<FolderKind>("kind");
    QTest::addColumn<bool>("kept"); // whether the store reads and writes the file there

    QTest::newRow("another user's folder open to all") << FolderKind::OtherUsersOpenToAll << false;
    QTest::newRow("another user's folder") << FolderKind::OtherUsers << false;
    QTest::newRow("link to another user's folder") << FolderKind::LinkToOtherUsers << false;
    QTest::newRow("link to another user's folder in the home")
        << FolderKind::LinkToOtherUsersInHome << false;
    QTest::newRow("own folder open to all") << FolderKind::OpenToAll << false;
    QTest::newRow("own folder open to all, sticky") << FolderKind::OpenToAllSticky << false;
    // Dotfile managers fold whole folders into links.
    QTest::newRow("own link to a folder in the home") << FolderKind::OwnLinkInHome << true;
    QTest::newRow("own link to a folder out of the home") << FolderKind::OwnLinkOutOfHome << false;
}

void TestSettingsStore::settingsFolders() {
    QFETCH(FolderKind, kind);
    QFETCH(bool, kept);
    const QString home = m_dir->filePath("home");
    const QString settings = home + "/.config/Orlimo";
    QVERIFY(QDir().mkpath(home + "/.config"));
    // Where the file really is: the settings folder, or what a link there leads to.
    QString real = settings;
    switch (kind) {
    case FolderKind::LinkToOtherUsers:
    case FolderKind::OwnLinkOutOfHome:
        real = m_dir->filePath("outside/orlimo");
        break;
    case FolderKind::LinkToOtherUsersInHome:
    case FolderKind::OwnLinkInHome:
        real = home + "/dotfiles/orlimo";
        break;
    default:
        break;
    }
    QVERIFY(QDir().mkpath(real));
    if (real != settings) {
        QVERIFY(QFile::link(real, settings));
    }
    const QByteArray stored = "[Settings]\nMainLeft=15\n";
    writeFile(real + "/Orlimo.conf", stored);
    switch (kind) {
    case FolderKind::OtherUsersOpenToAll:
    case FolderKind::OpenToAll:
        QVERIFY(setMode(real, 0777));
        break;
    case FolderKind::OpenToAllSticky:
        QVERIFY(setMode(real, 01777));
        break;
    default:
        break;
    }
    const bool othersFolder =
        kind == FolderKind::OtherUsersOpenToAll || kind == FolderKind::OtherUsers ||
        kind == FolderKind::LinkToOtherUsers || kind == FolderKind::LinkToOtherUsersInHome;
    if (othersFolder && !giveAway(real)) {
        QSKIP("giving a folder to another user (uid 65534) needs root");
    }
    const QStringList before = entriesOf(real);

    SettingsStore store({settings + "/Orlimo.conf", QString(), home});
    QCOMPARE(store.read("Settings", "MainLeft", "default"),
             kept ? QStringLiteral("15") : QStringLiteral("default"));
    store.write("Settings", "MainLeft", "45");
    QCOMPARE(store.flush(), kept);
    QCOMPARE(contentsOf(real + "/Orlimo.conf"),
             kept ? QByteArray("[Settings]\nMainLeft=45\n") : stored);
    // Nothing was made there either: no lock, no new file.
    QCOMPARE(entriesOf(real), before);
    if (real != settings) {
        QCOMPARE(QFileInfo(settings).symLinkTarget(), real);
    }
}

void TestSettingsStore::linkSwappedInWhileSaving() {
    // Another program swaps a link to a file outside the home folder in at the settings file's
    // name, at one moment of the save in each round: when the lock is made, when the file is
    // opened for the read and closed after it, and when a new file is made and written.
    const QString home = m_dir->filePath("home");
    const QString settings = home + "/.config/Orlimo";
    const QString file = settings + "/Orlimo.conf";
    const QString outside = m_dir->filePath("outside/passwd");
    QVERIFY(QDir().mkpath(settings) && QDir().mkpath(m_dir->filePath("outside")));
    writeFile(outside, "root:x:0:0:root:/root:/bin/bash\n");
    writeFile(home + "/notes.txt", "shopping: milk\n");
    const std::map<QString, QString> before = snapshot(m_dir->path(), settings);

    struct Moment {
        std::uint32_t event;
        const char* name; // the entry the event is for; empty: any other than the file or lock
    };
    static constexpr std::array<Moment, 5> moments{{
        {IN_CREATE, "Orlimo.conf.lock"},
        {IN_OPEN, "Orlimo.conf"},
        {IN_CLOSE_NOWRITE, "Orlimo.conf"},
        {IN_CREATE, ""},
        {IN_CLOSE_WRITE, ""},
    }};
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(settings).constData(),
                                IN_CREATE | IN_OPEN | IN_CLOSE_NOWRITE | IN_CLOSE_WRITE) >= 0);
    std::atomic<int> armed{-1}; // the moment of this round, until the link is swapped in
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    const QByteArray link = QFile::encodeName(settings + "/swap");
    const QByteArray target = QFile::encodeName(outside);
    const QByteArray name = QFile::encodeName(file);
    std::thread watcher([&] {
        alignas(inotify_event) char buffer[4096];
        while (!stop) {
            pollfd ready{watch, POLLIN, 0};
            ::poll(&ready, 1, 20);
            const ssize_t got = ::read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                const QByteArray entry = event->len ? QByteArray(event->name) : QByteArray();
                const int moment = armed;
                if (moment < 0 || entry.isEmpty() || entry.startsWith("swap")) {
                    continue;
                }
                const Moment& wanted = moments[std::size_t(moment)];
                const bool named = *wanted.name
                                       ? entry == wanted.name
                                       : entry != "Orlimo.conf" && entry != "Orlimo.conf.lock";
                if ((event->mask & wanted.event) && named) {
                    ::unlink(link.constData());
                    if (::symlink(target.constData(), link.constData()) == 0 &&
                        ::rename(link.constData(), name.constData()) == 0) {
                        ++swaps;
                    }
                    armed = -1;
                }
            }
        }
    });

    // A file of many notes, as a teacher may keep: the save has lines to work through.
    QByteArray notes = "[Settings]\nMainLeft=15\n";
    for (int line = 0; line < 2000; ++line) {
        notes += "; note " + QByteArray::number(line) + " of the class\n";
    }
    constexpr int rounds = 200;
    for (int round = 0; round < rounds; ++round) {
        QFile::remove(file);
        writeFile(file, notes);
        // The events of laying out the round pass before the moment is armed.
        QTest::qWait(2);
        armed = round % int(moments.size());
        SettingsStore store({file, QString(), home});
        store.write("Settings", "MainLeft", "45");
        // Saved or not, depending on whether the link came before the save read the file.
        store.flush();
        QElapsedTimer waited;
        waited.start();
        while (armed >= 0 && waited.elapsed() < 2000) {
            QTest::qWait(1);
        }
    }
    stop = true;
    watcher.join();
    ::close(watch);
    QCOMPARE(swaps.load(), rounds);
    // No lock and no new file left behind.
    QCOMPARE(entriesOf(settings), QStringList{"Orlimo.conf"});
    // Nothing outside the settings folder changed, in any round.
    const std::map<QString, QString> after = snapshot(m_dir->path(), settings);
    QVERIFY2(after == before, qPrintable("changed: " + changes(before, after)));
}

void TestSettingsStore::heldLockGivesUp() {
    writeFile(storeFile(), "[Settings]\nMainLeft=15\n");
    // Another program holds the lock and does not let go; this store cannot take it from the
    // same process either, as a lock is held per file.
    QLockFile other(storeFile() + ".lock");
    QVERIFY(other.tryLock(0));
    SettingsStore store = SettingsStore::fileStore(storeFile());
    store.write("Settings", "MainLeft", "45");
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!store.flush());
    // A hang guard, far above the wait the store allows itself.
    QVERIFY2(timer.elapsed() < 20 * SettingsStore::lockTimeoutMs,
             qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(contentsOf(storeFile()), QByteArray("[Settings]\nMainLeft=15\n"));

    other.unlock();
    QVERIFY(store.flush());
    QCOMPARE(contentsOf(storeFile()), QByteArray("[Settings]\nMainLeft=45\n"));
}

void TestSettingsStore::lockPathTakenByGarbage_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("2 GB sparse file") << "sparse";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a device") << "device link";
    QTest::newRow("link to a file outside") << "file link";
    QTest::newRow("dangling link") << "dangling link";
    QTest::newRow("folder") << "folder";
    QTest::newRow("lock of a program that ended") << "stale";
}

void TestSettingsStore::lockPathTakenByGarbage() {
    QFETCH(QString, kind);
    writeFile(storeFile(), "[Settings]\nMainLeft=15\n");
    const QString lock = storeFile() + ".lock";
    const QString outside = m_dir->filePath("outside.txt");
    writeFile(outside, "kept\n");
    if (kind == "sparse") {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30));
    } else if (kind == "fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(lock).constData(), 0600) == 0);
    } else if (kind == "device link") {
        QVERIFY(QFile::link("/dev/zero", lock));
    } else if (kind == "file link") {
        QVERIFY(QFile::link(outside, lock));
    } else if (kind == "dangling link") {
        QVERIFY(QFile::link(m_dir->filePath("nowhere"), lock));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(lock + "/inside"));
    } else {
        // What the toolkit's lock of a process that no longer runs holds.
        writeFile(lock, "2147483646\norlimo\nsomewhere\n");
    }
    const std::map<QString, QString> others = {{outside, testsupport::describePath(outside)}};

    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const long peakBefore = usage.ru_maxrss;
    SettingsStore store = SettingsStore::fileStore(storeFile());
    store.write("Settings", "MainLeft", "45");
    QElapsedTimer timer;
    timer.start();
    QVERIFY(store.flush());
    // The bound a close must keep, as a hang guard; what it really takes is in the notes.
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    ::getrusage(RUSAGE_SELF, &usage);
    // Not read: the peak stays near where it was (kilobytes).
    QVERIFY2(usage.ru_maxrss - peakBefore < 64 * 1024,
             qPrintable(QString::number(usage.ru_maxrss - peakBefore)));
    QCOMPARE(contentsOf(storeFile()), QByteArray("[Settings]\nMainLeft=45\n"));
    // Replaced and let go, or (a folder) passed over; nothing it led to was touched.
    QCOMPARE(QFileInfo(lock).isDir(), kind == "folder");
    QCOMPARE(QFileInfo(lock).exists() || QFileInfo(lock).isSymLink(), kind == "folder");
    QCOMPARE((std::map<QString, QString>{{outside, testsupport::describePath(outside)}}), others);
}

void TestSettingsStore::systemDefaultFillsAbsentKeys() {
    const QString system = m_dir->filePath("system.conf");
    writeFile(system, "[Settings]\nMainLeft=3000\nMainTop=@Variant(\\0)\nMainWidth=7000\n");
    writeFile(storeFile(), "[Settings]\nMainWidth=8000\n");
    SettingsStore store({storeFile(), system, m_dir->path()});
    QCOMPARE(store.read("Settings", "MainLeft", "default"), QStringLiteral("3000"));
    QCOMPARE(store.read("Settings", "MainTop", "default"), QStringLiteral("default"));
    QCOMPARE(store.read("Settings", "MainWidth", "default"), QStringLiteral("8000"));
    QCOMPARE(store.read("Settings", "MainHeight", "default"), QStringLiteral("default"));

    // Only what is written goes into the user's file; the default is never written.
    store.write("Settings", "MainHeight", "9000");
    QVERIFY(store.flush());
    QCOMPARE(contentsOf(storeFile()), QByteArray("[Settings]\nMainWidth=8000\nMainHeight=9000\n"));
    QCOMPARE(contentsOf(system),
             QByteArray("[Settings]\nMainLeft=3000\nMainTop=@Variant(\\0)\nMainWidth=7000\n"));
}

void TestSettingsStore::locationFromTheEnvironment() {
    const QByteArray savedHome = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedDirs = qgetenv("XDG_CONFIG_DIRS");
    const QString config = m_dir->filePath("config");
    const QString first = m_dir->filePath("first");
    const QString second = m_dir->filePath("second");
    QVERIFY(QDir().mkpath(second + "/Orlimo"));
    writeFile(second + "/Orlimo/Orlimo.conf", "[Settings]\n");
    // The organisation-level file the toolkit's class also read is no fallback.
    writeFile(first + ".conf", "[Settings]\n");
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", ("relative:" + first + ':' + second).toLocal8Bit());

    const platform::SettingsLocation location = SettingsStore::userLocation("Orlimo");
    QCOMPARE(location.userFile, config + "/Orlimo/Orlimo.conf");
    // The first folder of the list that has the file.
    QCOMPARE(location.systemFile, second + "/Orlimo/Orlimo.conf");
    QCOMPARE(location.homeFolder, QDir::homePath());

    qunsetenv("XDG_CONFIG_DIRS");
    QCOMPARE(SettingsStore::userLocation("Orlimo").systemFile,
             QStringLiteral("/etc/xdg/Orlimo/Orlimo.conf"));

    qputenv("XDG_CONFIG_HOME", savedHome);
    if (savedDirs.isEmpty()) {
        qunsetenv("XDG_CONFIG_DIRS");
    } else {
        qputenv("XDG_CONFIG_DIRS", savedDirs);
    }
}

QTEST_APPLESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
