// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the settings store when the disk cannot take the new file: a file system filled to
// leave nothing, one byte, half and all but one byte of the new file (and exactly enough), no
// inode for it, and a file size limit at each of those byte positions, so that a write stops
// short there. Every failed save must leave the old file whole, nothing behind, and report the
// failure. The program runs in a user and mount namespace of its own on a small tmpfs, so no
// real file system is ever filled; where the system allows no such namespace it is skipped.
#include "filecontents.h"
#include "settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

using platform::SettingsStore;
using testsupport::contentsOf;
using testsupport::writeFile;

namespace {

// The status ctest takes for a skipped test program (SKIP_RETURN_CODE).
constexpr int skipped = 77;

bool writeProcFile(const char* path, const QByteArray& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.constData(), std::size_t(text.size())) == text.size();
    return ::close(fd) == 0 && written;
}

// Enters a user namespace of its own (the same user as root in it, as unshare -r maps it) and a
// mount namespace whose mounts nobody else sees. Must run while the process has one thread.
// Gives why it could not, or nothing.
QString enterPrivateMounts() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return QStringLiteral("no user and mount namespace: unshare: ") + std::strerror(errno);
    }
    if (!writeProcFile("/proc/self/setgroups", "deny") ||
        !writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
        !writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1")) {
        return QStringLiteral("the user namespace's ids cannot be mapped");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return QStringLiteral("mounts cannot be made private: ") + std::strerror(errno);
    }
    return {};
}

// A placement file with a note long enough to take several blocks, and the same file as the
// save writes it: values of the same length, so both are the same size.
QByteArray placementFile(const QByteArray& left) {
    return "; " + QByteArray(10000, 'n') + "\n[Settings]\nMainLeft=" + left +
           "\nMainTop=1000\nMainWidth=6500\nMainHeight=6500\n";
}

enum class Limit {
    Space,    // the file system holds only so many more bytes (in whole blocks, as tmpfs counts)
    FileSize, // no file may grow beyond so many bytes: a write stops short exactly there
    Inodes,   // the file system has room for the lock but no inode for the new file
};

} // namespace

class TestSettingsFull : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveOnAFullDisk_data();
    void saveOnAFullDisk();

private:
    std::unique_ptr<QTemporaryDir> m_mountPoint;
    bool m_mounted = false;
};

void TestSettingsFull::init() {
    m_mountPoint = std::make_unique<QTemporaryDir>();
    QVERIFY(m_mountPoint->isValid());
    // A few KiB, and few inodes, so the test fills it quickly.
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_mountPoint->path()).constData(), "tmpfs", 0,
                        "size=64k,nr_inodes=64,mode=0755") == 0;
    QVERIFY2(m_mounted, std::strerror(errno));
}

void TestSettingsFull::cleanup() {
    if (m_mounted) {
        ::umount2(QFile::encodeName(m_mountPoint->path()).constData(), MNT_DETACH);
        m_mounted = false;
    }
    m_mountPoint.reset();
}

void TestSettingsFull::saveOnAFullDisk_data() {
    QTest::addColumn<Limit>("limit");
    QTest::addColumn<qint64>("room"); // bytes of the new file the limit leaves room for

    const qint64 size = placementFile("1000").size();
    const std::pair<const char*, qint64> positions[] = {
        {"nothing", 0}, {"one byte", 1}, {"half", size / 2}, {"all but one byte", size - 1}};
    for (const auto& [name, room] : positions) {
        QTest::addRow("file system full, room for %s", name) << Limit::Space << room;
        QTest::addRow("file size limit, room for %s", name) << Limit::FileSize << room;
    }
    QTest::newRow("file system with room for the new file") << Limit::Space << size;
    QTest::newRow("file size limit with room for the new file") << Limit::FileSize << size;
    QTest::newRow("no inode for the new file") << Limit::Inodes << size;
}

void TestSettingsFull::saveOnAFullDisk() {
    QFETCH(Limit, limit);
    QFETCH(qint64, room);
    const QString root = m_mountPoint->path();
    const QString home = root + "/home";
    const QString settings = home + "/.config/Orlimo";
    const QString file = settings + "/Orlimo.conf";
    QVERIFY(QDir().mkpath(settings));
    const QByteArray old = placementFile("1000");
    const QByteArray saved = placementFile("2000");
    writeFile(file, old);

    struct statvfs disk {};
    QVERIFY(::statvfs(QFile::encodeName(root).constData(), &disk) == 0);
    const qint64 block = qint64(disk.f_frsize);
    const qint64 blocksNeeded = (saved.size() + block - 1) / block;
    const bool fits = room >= saved.size();
    if (limit == Limit::Space) {
        // Filled so that what is left is the room asked for, rounded down to whole blocks.
        const qint64 free = qint64(disk.f_bavail) * block;
        const qint64 left = fits ? blocksNeeded * block : room / block * block;
        QVERIFY(free > left);
        writeFile(root + "/filler", QByteArray(free - left, '\0'));
    } else if (limit == Limit::Inodes) {
        // One inode left: the lock takes it, and the new file finds none.
        for (int n = 0;; ++n) {
            QVERIFY(::statvfs(QFile::encodeName(root).constData(), &disk) == 0);
            if (disk.f_favail <= 1) {
                break;
            }
            writeFile(root + "/inode" + QString::number(n), QByteArray());
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }
    QVERIFY(::statvfs(QFile::encodeName(root).constData(), &disk) == 0);
    const fsblkcnt_t freeBefore = disk.f_bavail;
    const bool saves = limit != Limit::Inodes && fits;

    SettingsStore store({file, QString(), home});
    QCOMPARE(store.read("Settings", "MainLeft", "default"), QStringLiteral("1000"));
    store.write("Settings", "MainLeft", "2000");
    rlimit unlimited{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &unlimited) == 0);
    if (limit == Limit::FileSize) {
        const rlimit limited{rlim_t(room), unlimited.rlim_max};
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limited) == 0);
    }
    const bool flushed = store.flush();
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &unlimited) == 0);

    // Saved whole, or not at all and said so: the old file whole, nothing left behind, and the
    // room the attempt took given back.
    QCOMPARE(flushed, saves);
    QCOMPARE(contentsOf(file), saves ? saved : old);
    QCOMPARE(QDir(settings).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Orlimo.conf"});
    if (!saves) {
        QVERIFY(::statvfs(QFile::encodeName(root).constData(), &disk) == 0);
        QCOMPARE(disk.f_bavail, freeBefore);
        // The placement written stays to be saved by a later try.
        QCOMPARE(store.read("Settings", "MainLeft", "default"), QStringLiteral("2000"));
    }
}

int main(int argc, char* argv[]) {
    // Before anything can start a thread: a namespace is entered by a process of one thread.
    const QString why = enterPrivateMounts();
    if (!why.isEmpty()) {
        std::fprintf(stdout, "SKIP: %s\n", qPrintable(why));
        return skipped;
    }
    // A write beyond the file size limit then fails with EFBIG instead of ending the program,
    // as it does for a user who ran `trap '' XFSZ; ulimit -f`.
    std::signal(SIGXFSZ, SIG_IGN);
    TestSettingsFull test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsfull.moc"
