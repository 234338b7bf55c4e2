// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the settings store on files of its own: defaults for absent keys, texts read back
// as written (also by a later store on the same file), the file's layout, and a store that
// cannot be written. Then the plain-text form: files the toolkit's settings class wrote, lines
// kept, what editors write, serialised values not read, the bounds, a link to the user's own
// file, the lock, the system-wide default and the folders the environment names.
#include "settingsstore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using platform::SettingsFile;
using platform::SettingsStore;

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
    void fileBeyondItsBound();
    void linkToOwnFileIsWrittenThrough();
    void linkOutOfHomeIsLeftAlone();
    void heldLockGivesUp();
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

namespace {

void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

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

void TestSettingsStore::fileBeyondItsBound() {
    const QByteArray large =
        "[Settings]\nMainLeft=20\n" + QByteArray(SettingsFile::maxFileSize, '#') + '\n';
    writeFile(storeFile(), large);
    SettingsStore store = SettingsStore::fileStore(storeFile());
    QCOMPARE(store.read("Settings", "MainLeft", "default"), QStringLiteral("default"));
    // What was not read is not replaced: the save fails and the file stays as it was.
    store.write("Settings", "MainLeft", "30");
    QVERIFY(!store.flush());
    QCOMPARE(contentsOf(storeFile()), large);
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
