// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the safe-file calls where the settings store's, the record's and the font cache's
// tests do not reach: the walk to a folder (what it makes and with what permissions, the links
// it follows and the ones it refuses, loops, "..", folders on the way that another account may
// change, sticky folders), a new file's permissions whatever the umask, a read that stops at
// its bound however large the file, a read in pieces, a folder listed twice through its
// descriptor, and a folder opened as the user named it to read from. Cases with another
// account's files need root, which gives them to uid 65534; elsewhere they skip.
#include "safefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using platform::FileFault;
using platform::FileResult;
using platform::SafeFolder;

namespace {

QString kindName(FileFault::Kind kind) {
    switch (kind) {
    case FileFault::Kind::System:
        return QStringLiteral("system");
    case FileFault::Kind::Absent:
        return QStringLiteral("absent");
    case FileFault::Kind::NotFolder:
        return QStringLiteral("not a folder");
    case FileFault::Kind::OtherOwner:
        return QStringLiteral("another's");
    case FileFault::Kind::OpenToOthers:
        return QStringLiteral("open to others");
    default:
        return QStringLiteral("other: ") + QString::number(int(kind));
    }
}

} // namespace

class TestSafeFolder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void reach_data();
    void reach();
    void newFileHasTheModeAskedFor_data();
    void newFileHasTheModeAskedFor();
    void readStopsAtItsBound();
    void listedTwice();
    void openedAsGiven();
    void readInPieces();

private:
    QByteArray path(const QString& name) const {
        return QFile::encodeName(m_dir->path() + (name.isEmpty() ? QString() : u'/' + name));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    mode_t m_umask = 022;
};

void TestSafeFolder::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Nothing held back by the umask: what the calls make has the permissions they give it.
    m_umask = ::umask(0);
}

void TestSafeFolder::cleanup() {
    ::umask(m_umask);
    m_dir.reset();
}

void TestSafeFolder::reach_data() {
    QTest::addColumn<QString>("setup"); // run in the case's folder
    QTest::addColumn<QString>("where"); // under the case's folder
    QTest::addColumn<bool>("make");
    // "reached PATH", or what was refused and where ("another's: PATH"), with the error number
    // of a system error.
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("made"); // the folders the walk makes, each the user's alone
    QTest::addColumn<bool>("needsRoot");

    const QStringList none;
    QTest::newRow("a folder of the user's") << "mkdir -m 700 a"
                                            << "a" << false << "reached a" << none << false;
    QTest::newRow("missing folders made")
        << ""
        << "x/y/z" << true << "reached x/y/z" << QStringList{"x", "x/y", "x/y/z"} << false;
    QTest::newRow("missing, not to be made") << ""
                                             << "x/y" << false << "absent: x" << none << false;
    QTest::newRow("a file on the way") << "touch f"
                                       << "f/x" << true << "not a folder: f" << none << false;
    QTest::newRow("a link of the user's on the way, followed")
        << "mkdir -m 700 real real/in && ln -s real l"
        << "l/in" << false << "reached real/in" << none << false;
    QTest::newRow("a relative link back up the way")
        << "mkdir -m 700 a a/b c && ln -s ../../c a/b/up"
        << "a/b/up" << false << "reached c" << none << false;
    QTest::newRow("a link to itself, through another")
        << "ln -s loop2 loop1 && ln -s loop1 loop2"
        << "loop1" << true << QStringLiteral("system %1: loop1").arg(ELOOP) << none << false;
    QTest::newRow("a folder its group may write into on the way")
        << "mkdir -m 770 g && mkdir -m 700 g/x"
        << "g/x" << false << "open to others: g" << none << false;
    QTest::newRow("a folder anyone may write into on the way")
        << "mkdir -m 777 o && mkdir -m 700 o/x"
        << "o/x" << false << "open to others: o" << none << false;
    QTest::newRow("nothing made where anyone may write")
        << "mkdir -m 777 o"
        << "o/new" << true << "open to others: o" << none << false;
    QTest::newRow("a sticky folder with the user's folder in it")
        << "mkdir -m 1777 s && mkdir -m 700 s/mine"
        << "s/mine" << false << "reached s/mine" << none << false;
    QTest::newRow("made in a sticky folder")
        << "mkdir -m 1777 s"
        << "s/new" << true << "reached s/new" << QStringList{"s/new"} << false;
    QTest::newRow("the folder reached open to its group")
        << "mkdir -m 770 end"
        << "end" << false << "open to others: end" << none << false;
    QTest::newRow("a relative path")
        << ""
        << "" << true << QStringLiteral("system %1: relative").arg(EINVAL) << none << false;
    QTest::newRow("a sticky folder with another account's folder in it")
        << "mkdir -m 1777 s && mkdir s/theirs && chown 65534 s/theirs"
        << "s/theirs/x" << true << "another's: s/theirs" << none << true;
    QTest::newRow("a link of another account's on the way")
        << "mkdir -m 700 real && ln -s real l && chown -h 65534 l"
        << "l" << false << "another's: l" << none << true;
    QTest::newRow("the folder reached another account's")
        << "mkdir -m 700 t && chown 65534 t"
        << "t" << false << "another's: t" << none << true;
}

void TestSafeFolder::reach() {
    QFETCH(QString, setup);
    QFETCH(QString, where);
    QFETCH(bool, make);
    QFETCH(QString, expected);
    QFETCH(QStringList, made);
    QFETCH(bool, needsRoot);
    if (needsRoot && ::geteuid() != 0) {
        QSKIP("needs root to give a file to another account (uid 65534)");
    }
    if (!setup.isEmpty()) {
        QProcess shell;
        shell.setWorkingDirectory(m_dir->path());
        shell.start(QStringLiteral("sh"), {QStringLiteral("-euc"), setup});
        QVERIFY(shell.waitForFinished(10000));
        QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());
    }
    const FileResult<SafeFolder> reached =
        SafeFolder::reach(where.isEmpty() ? QByteArray("relative") : path(where), make);
    const QByteArray base = path({}) + '/';
    const auto relative = [&](const QByteArray& full) {
        return QFile::decodeName(full.startsWith(base) ? full.mid(base.size()) : full);
    };
    QString found;
    if (reached) {
        found = QStringLiteral("reached ") + relative(reached->path());
        // The path reached leads where the walk went.
        struct stat opened {};
        struct stat named {};
        QCOMPARE(::fstat(reached->descriptor(), &opened), 0);
        QCOMPARE(::stat(reached->path().constData(), &named), 0);
        QVERIFY(platform::sameFile(opened, named));
    } else {
        const FileFault& fault = reached.fault();
        found = kindName(fault.kind) +
                (fault.kind == FileFault::Kind::System ? u' ' + QString::number(fault.error)
                                                       : QString()) +
                QStringLiteral(": ") + relative(fault.at);
        if (make && !where.isEmpty()) {
            QVERIFY(!QFileInfo::exists(QFile::decodeName(path(where))));
        }
    }
    QCOMPARE(found, expected);
    for (const QString& folder : made) {
        struct stat seen {};
        QCOMPARE(::stat(path(folder).constData(), &seen), 0);
        QCOMPARE(seen.st_mode & 07777, mode_t{0700});
    }
}

void TestSafeFolder::newFileHasTheModeAskedFor_data() {
    QTest::addColumn<int>("umask");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact, no umask") << 0 << true << 0600;
    QTest::newRow("exact, a umask that takes the owner's writing") << 0277 << true << 0600;
    QTest::newRow("as the umask leaves it, no umask") << 0 << false << 0600;
    QTest::newRow("as the umask leaves it") << 0277 << false << 0400;
}

void TestSafeFolder::newFileHasTheModeAskedFor() {
    QFETCH(int, umask);
    QFETCH(bool, exact);
    QFETCH(int, expected);
    const FileResult<SafeFolder> folder = SafeFolder::reach(path({}), false);
    QVERIFY(folder);
    ::umask(mode_t(umask));
    const FileResult<platform::SafeFile> made = folder->create("file", 0600, exact);
    ::umask(0);
    QVERIFY(made);
    struct stat seen {};
    QCOMPARE(::stat(path(QStringLiteral("file")).constData(), &seen), 0);
    QCOMPARE(int(seen.st_mode & 07777), expected);
    // Never one that was there.
    const FileResult<platform::SafeFile> again = folder->create("file", 0600, exact);
    QVERIFY(!again);
    QCOMPARE(again.fault().kind, FileFault::Kind::Taken);
}

void TestSafeFolder::readStopsAtItsBound() {
    // A 2 GB sparse file costs nothing to make, and everything to read whole.
    QFile large(QString::fromLocal8Bit(path(QStringLiteral("large"))));
    QVERIFY(large.open(QIODevice::WriteOnly));
    QVERIFY(large.resize(qint64(2) << 30));
    large.close();
    const FileResult<SafeFolder> folder = SafeFolder::reach(path({}), false);
    QVERIFY(folder);
    FileResult<platform::SafeFile> file = folder->openToRead("large", platform::Owners::User);
    QVERIFY(file);
    const FileResult<QByteArray> bytes = file->readUpTo(64 * 1024);
    QVERIFY(bytes);
    QCOMPARE(bytes->size(), 64 * 1024 + 1);
    QVERIFY(bytes->capacity() < 1024 * 1024);
}

void TestSafeFolder::listedTwice() {
    const FileResult<SafeFolder> folder = SafeFolder::reach(path({}), false);
    QVERIFY(folder);
    for (const char* name : {"a", "b", "c"}) {
        QVERIFY(!folder->makeFolder(name, 0700));
    }
    // Each listing reads the folder from its start, though the descriptors share a position.
    for (int time = 0; time < 2; ++time) {
        FileResult<QList<QByteArray>> names = folder->entries(10);
        QVERIFY(names);
        std::sort(names->begin(), names->end());
        QCOMPARE(*names, QList<QByteArray>({"a", "b", "c"}));
    }
    const FileResult<QList<QByteArray>> bounded = folder->entries(2);
    QVERIFY(!bounded);
    QCOMPARE(bounded.fault().kind, FileFault::Kind::TooLarge);
}

// A folder the user named to read from is opened through the links in its path, whoever may
// write into it (a records folder all learners share); what it holds is still held to the
// rules, and what a link leads to that is no folder is refused as one.
void TestSafeFolder::openedAsGiven() {
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("shared")));
    QVERIFY(::chmod(path(QStringLiteral("shared")).constData(), 01777) == 0);
    QVERIFY(::symlink("shared", path(QStringLiteral("link")).constData()) == 0);
    QVERIFY(::symlink("/dev/zero", path(QStringLiteral("shared/zero")).constData()) == 0);
    const FileResult<SafeFolder> folder = SafeFolder::openAsGiven(path(QStringLiteral("link")));
    QVERIFY(folder);
    FileResult<QList<QByteArray>> names = folder->entries(10);
    QVERIFY(names);
    QCOMPARE(*names, QList<QByteArray>({"zero"}));
    const FileResult<platform::SafeFile> zero =
        folder->openToRead("zero", platform::Owners::Anyone);
    QVERIFY(!zero);
    QCOMPARE(zero.fault().kind, FileFault::Kind::Link);
    const FileResult<SafeFolder> file =
        SafeFolder::openAsGiven(path(QStringLiteral("shared/zero")));
    QVERIFY(!file);
    QCOMPARE(file.fault().kind, FileFault::Kind::NotFolder);
}

// A file read a piece at a time gives each byte once, and nothing at its end.
void TestSafeFolder::readInPieces() {
    QByteArray text;
    for (int line = 0; line < 10000; ++line) {
        text += QByteArray::number(line) + '\n';
    }
    QFile written(QString::fromLocal8Bit(path(QStringLiteral("pieces"))));
    QVERIFY(written.open(QIODevice::WriteOnly));
    QCOMPARE(written.write(text), text.size());
    written.close();
    FileResult<platform::SafeFile> file =
        SafeFolder::asGiven().openToRead(path(QStringLiteral("pieces")), platform::Owners::User);
    QVERIFY(file);
    QByteArray read;
    char piece[4096];
    for (;;) {
        const FileResult<qsizetype> got = file->readSome(piece, sizeof piece);
        QVERIFY(got);
        if (*got == 0) {
            break;
        }
        QVERIFY(*got == qsizetype(sizeof piece) || read.size() + *got == text.size());
        read.append(piece, *got);
    }
    QCOMPARE(read, text);
}

QTEST_GUILESS_MAIN(TestSafeFolder)

#include "tst_safefolder.moc"
