// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings store's file system on POSIX systems. Every path is looked up once: the folder is
// resolved and opened as a SafeFolder, and everything after that (the lock, the read, the new
// file, the rename) is relative to it, with links refused at the last step. So a link or a file
// swapped in at any moment changes at most what the folder holds.
#include "newfile.h"
#include "safefolder.h"
#include "settingsdisk.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace platform {

namespace {

// Lock files are empty, or hold a process id, a program name and a host name as the toolkit's
// lock files do; anything larger at the lock path was not written by a lock and is not read.
constexpr off_t maxLockFileSize = 256;

using Kind = FileFault::Kind;

Owners ownersOf(SettingsDisk::Owner owner) {
    return owner == SettingsDisk::Owner::User ? Owners::User : Owners::UserOrSystem;
}

// The absolute path with "." and ".." and repeated "/" taken out, links left as they are.
QByteArray cleanPath(const QString& path) {
    return QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.first(slash);
}

QByteArray nameOf(const QByteArray& path) {
    return path.sliced(path.lastIndexOf('/') + 1);
}

// The path with every link resolved, or nothing where it leads nowhere.
std::optional<QByteArray> realPath(const QByteArray& path) {
    const QString resolved = QFileInfo(QFile::decodeName(path)).canonicalFilePath();
    if (resolved.isEmpty()) {
        return std::nullopt;
    }
    return QFile::encodeName(resolved);
}

bool within(const QByteArray& path, const QString& homeFolder) {
    const std::optional<QByteArray> home = realPath(cleanPath(homeFolder));
    if (!home) {
        return false;
    }
    return *home == "/" ? path.startsWith('/') : path == *home || path.startsWith(*home + '/');
}

// Whether a path that links resolve elsewhere may be followed there: for the user's own files
// only into the home folder, and a link at the path itself only when its owner is allowed.
bool mayFollow(const QByteArray& path, const QByteArray& resolved, const QString& homeFolder,
               SettingsDisk::Owner owner) {
    if (owner == SettingsDisk::Owner::User && !within(resolved, homeFolder)) {
        return false;
    }
    struct stat link {};
    return ::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode) ||
           ownerAllowed(link.st_uid, ownersOf(owner));
}

// Resolves the folder's path once and opens what it names, as mayFollow() allows; the folder
// opened must be of an allowed owner, and not one anyone may write into, where another user
// could put a link or a file of theirs in the store's place. Absent only when nothing at all
// is there (a folder not made yet); a link to nothing, or a folder gone between the looks, is
// refused.
FileResult<SafeFolder> openFolder(const QByteArray& path, const QString& homeFolder,
                                  SettingsDisk::Owner owner) {
    const std::optional<QByteArray> resolved = realPath(path);
    if (!resolved) {
        struct stat seen {};
        const bool absent = ::lstat(path.constData(), &seen) != 0 && errno == ENOENT;
        return FileFault::of(absent ? Kind::Absent : Kind::Link);
    }
    if (*resolved != path && !mayFollow(path, *resolved, homeFolder, owner)) {
        return FileFault::of(Kind::Link);
    }
    FileResult<SafeFolder> folder =
        SafeFolder::open(*resolved, ownersOf(owner), SafeFolder::Writers::OwnerAndGroup);
    if (!folder && folder.fault().kind == Kind::Absent) {
        return FileFault::of(Kind::NotFolder);
    }
    return folder;
}

// Where a read found the file, for the save that follows it.
struct Found {
    SafeFolder folder; // the folder the file is in, links resolved
    QByteArray name;
    mode_t mode = 0666; // the permissions a new file is given (before the umask when absent)
    bool exists = false;
};

// The opened file's bytes, within the bound.
SettingsDisk::Contents readOpened(SafeFile& file, qsizetype limit) {
    FileResult<QByteArray> bytes = file.readUpTo(limit);
    if (!bytes) {
        return {};
    }
    const bool whole = bytes->size() <= limit;
    return {whole ? SettingsDisk::State::Readable : SettingsDisk::State::TooLarge,
            std::move(*bytes)};
}

SettingsDisk::Contents readIn(SafeFolder folder, const QByteArray& name, const QString& homeFolder,
                              SettingsDisk::Owner owner, qsizetype limit, bool followLink,
                              std::optional<Found>* found);

// Reads the file a link of an allowed owner leads to, followed once and all the way, only
// into the home folder for the user's own file, and only to a regular file in a folder that
// would itself be accepted. A link to nothing is refused, and nothing is created there.
SettingsDisk::Contents readThroughLink(const SafeFolder& folder, const QByteArray& name,
                                       const QString& homeFolder, SettingsDisk::Owner owner,
                                       qsizetype limit, std::optional<Found>* found) {
    const FileResult<struct stat> link = folder.look(name);
    if (!link || !S_ISLNK(link->st_mode) || !ownerAllowed(link->st_uid, ownersOf(owner))) {
        return {};
    }
    const std::optional<QByteArray> target = realPath(folder.path() + '/' + name);
    if (!target || (owner == SettingsDisk::Owner::User && !within(*target, homeFolder))) {
        return {}; // dangling, looping, or out of bounds
    }
    FileResult<SafeFolder> targetFolder = openFolder(folderOf(*target), homeFolder, owner);
    if (!targetFolder) {
        return {};
    }
    SettingsDisk::Contents contents =
        readIn(std::move(*targetFolder), nameOf(*target), homeFolder, owner, limit, false, found);
    if (contents.state == SettingsDisk::State::Absent) {
        // The link's target went between the two look-ups.
        contents.state = SettingsDisk::State::Refused;
        if (found) {
            found->reset();
        }
    }
    return contents;
}

// Reads the file of that name in the folder, a regular file of an allowed owner, or the file a
// link there leads to when followLink is set; sets `found` to where it is (or would be made).
SettingsDisk::Contents readIn(SafeFolder folder, const QByteArray& name, const QString& homeFolder,
                              SettingsDisk::Owner owner, qsizetype limit, bool followLink,
                              std::optional<Found>* found) {
    FileResult<SafeFile> file = folder.openToRead(name, ownersOf(owner));
    if (file) {
        SettingsDisk::Contents contents = readOpened(*file, limit);
        if (found && contents.state != SettingsDisk::State::Refused) {
            found->emplace(
                Found{std::move(folder), name, mode_t(file->seen().st_mode & 0777), true});
        }
        return contents;
    }
    if (file.fault().kind == Kind::Absent) {
        if (found) {
            found->emplace(Found{std::move(folder), name, 0666, false});
        }
        return {SettingsDisk::State::Absent, {}};
    }
    if (file.fault().kind == Kind::Link && followLink) {
        return readThroughLink(folder, name, homeFolder, owner, limit, found);
    }
    return {};
}

// Takes the lock on the open file. A file system that cannot lock at all (an error other than
// the lock being held) leaves the file's existence as the lock, as the toolkit's lock does.
bool lockedOrUnlockable(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR);
}

// Whether the lock file no program holds any more. Where the file system cannot lock, one that
// has not changed for as long as the toolkit's locks count as fresh (30 s) is taken as left.
bool isStale(int fd, const struct stat& file) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    if (errno == EWOULDBLOCK || errno == EINTR) {
        return false;
    }
    return std::time(nullptr) - file.st_mtime > 30;
}

// One try at the lock, and what comes of it.
enum class LockStep {
    Taken,      // the lock file is made and held
    PassedOver, // a folder stands at its name: no lock, and the save goes on without
    Again,      // something in the way was cleared: try again at once
    Wait,       // another program holds it: try again in a moment
    Failed,
};

// Removes a lock file that no program holds any more: one that ended without removing it left
// it behind.
bool clearIfStale(const SafeFolder& folder, const QByteArray& name, const struct stat& seen) {
    FileResult<SafeFile> held = folder.openToRead(name, Owners::Anyone);
    if (held && sameFile(held->seen(), seen) && isStale(held->descriptor(), held->seen())) {
        folder.removeIfSame(name, held->seen());
        return true;
    }
    return false;
}

// What stands at the lock's name when it could not be made. A folder cannot be replaced without
// deleting what the user put in it, so the lock is passed over, and the save still replaces the
// file in one step; a link, FIFO, device or large file was written by no lock and is not read
// but removed; a lock file is cleared when no program holds it.
LockStep clearInTheWay(const SafeFolder& folder, const QByteArray& name) {
    const FileResult<struct stat> seen = folder.look(name);
    if (!seen) {
        return seen.fault().kind == Kind::Absent ? LockStep::Again : LockStep::Failed;
    }
    if (S_ISDIR(seen->st_mode)) {
        return LockStep::PassedOver;
    }
    if (!S_ISREG(seen->st_mode) || seen->st_size > maxLockFileSize) {
        const FileStatus removed = folder.remove(name);
        return removed && removed->kind != Kind::Absent ? LockStep::Failed : LockStep::Again;
    }
    return clearIfStale(folder, name, *seen) ? LockStep::Again : LockStep::Wait;
}

// Makes the lock file and takes its lock, which must still be under its name: another program
// clearing a stale lock in the moment between the two calls could otherwise have removed it.
// Nothing is written into it: the lock is the descriptor's, which ends with the process, and
// an empty file needs no room on a full disk.
LockStep makeLock(const SafeFolder& folder, const QByteArray& name, std::optional<SafeFile>& lock) {
    FileResult<SafeFile> made = folder.create(name, 0644, false);
    if (!made) {
        return made.fault().kind == Kind::Taken ? clearInTheWay(folder, name) : LockStep::Failed;
    }
    if (!lockedOrUnlockable(made->descriptor()) || !folder.holds(name, made->seen())) {
        return LockStep::Wait;
    }
    lock.emplace(std::move(*made));
    return LockStep::Taken;
}

// Another name for the old file, which stays whole: a hard link never replaces a name that is
// taken, so no file set aside before is lost.
std::optional<QByteArray> keepAside(const SafeFolder& folder, const QByteArray& name) {
    const QString decoded = QFile::decodeName(name);
    for (int n = 1; n <= 100; ++n) {
        const QByteArray candidate = QFile::encodeName(SettingsDisk::setAsideName(decoded, n));
        const FileStatus linked = folder.link(name, candidate);
        if (!linked) {
            return candidate;
        }
        if (linked->kind != Kind::Taken) {
            break;
        }
    }
    return std::nullopt;
}

} // namespace

struct SettingsDisk::Handles {
    QString homeFolder;
    std::optional<SafeFolder> folder; // the folder of the user's file
    QByteArray name;
    std::optional<SafeFile> lock;
    std::optional<Found> found; // set by readCurrent()
};

SettingsDisk::Contents SettingsDisk::read(const QString& path, const QString& homeFolder,
                                          Owner owner, qsizetype limit) {
    const QByteArray clean = cleanPath(path);
    FileResult<SafeFolder> folder = openFolder(folderOf(clean), homeFolder, owner);
    if (!folder) {
        return folder.fault().kind == Kind::Absent ? Contents{State::Absent, {}} : Contents{};
    }
    return readIn(std::move(*folder), nameOf(clean), homeFolder, owner, limit, true, nullptr);
}

SettingsDisk::SettingsDisk(const QString& userFile, const QString& homeFolder)
    : m_handles(std::make_unique<Handles>()) {
    m_handles->homeFolder = homeFolder;
    const QByteArray clean = cleanPath(userFile);
    const QByteArray folderPath = folderOf(clean);
    m_handles->name = nameOf(clean);
    // Made as the user's own and not writable by others, whatever the umask allows; the
    // folders above it only when they are missing too.
    if (::mkdir(folderPath.constData(), 0755) != 0 && errno == ENOENT &&
        QDir().mkpath(QFile::decodeName(folderOf(folderPath)))) {
        ::mkdir(folderPath.constData(), 0755);
    }
    if (FileResult<SafeFolder> folder = openFolder(folderPath, homeFolder, Owner::User)) {
        m_handles->folder.emplace(std::move(*folder));
    }
}

SettingsDisk::~SettingsDisk() {
    if (m_handles->lock) {
        // Removed while still held, so no other program can take a lock file that is going.
        m_handles->folder->removeIfSame(m_handles->name + ".lock", m_handles->lock->seen());
    }
}

bool SettingsDisk::isOpen() const {
    return m_handles->folder.has_value();
}

bool SettingsDisk::lock(int timeoutMs) {
    if (!isOpen()) {
        return false;
    }
    const QByteArray name = m_handles->name + ".lock";
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        switch (makeLock(*m_handles->folder, name, m_handles->lock)) {
        case LockStep::Taken:
        case LockStep::PassedOver:
            return true;
        case LockStep::Failed:
            return false;
        case LockStep::Again:
            if (deadline.hasExpired()) {
                return false;
            }
            break;
        case LockStep::Wait:
            if (deadline.hasExpired()) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            break;
        }
    }
}

SettingsDisk::Contents SettingsDisk::readCurrent(qsizetype limit) {
    m_handles->found.reset();
    if (!isOpen()) {
        return {};
    }
    // A second descriptor of the same folder: the first stays for the lock.
    FileResult<SafeFolder> folder = m_handles->folder->duplicate();
    if (!folder) {
        return {};
    }
    return readIn(std::move(*folder), m_handles->name, m_handles->homeFolder, Owner::User, limit,
                  true, &m_handles->found);
}

QString SettingsDisk::setAsideName(const QString& fileName, int n) {
    return fileName + QStringLiteral(".too-large") +
           (n > 1 ? u'.' + QString::number(n) : QString());
}

bool SettingsDisk::replace(QByteArrayView bytes, bool setAside) {
    if (!m_handles->found) {
        return false;
    }
    const Found& target = *m_handles->found;
    // The old file's permissions, which the umask may have narrowed at the creation.
    FileResult<NewFile> file =
        NewFile::beside(target.folder, target.name, target.mode, target.exists);
    if (!file || file->write(bytes) || file->finish()) {
        return false;
    }
    std::optional<QByteArray> aside;
    if (setAside && target.exists) {
        aside = keepAside(target.folder, target.name);
        if (!aside) {
            return false;
        }
    }
    if (file->putInPlace()) {
        if (aside && !file->isInPlace()) {
            target.folder.remove(*aside);
        }
        return false;
    }
    return true;
}

} // namespace platform
