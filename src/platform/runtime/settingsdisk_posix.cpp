// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings store's file system on POSIX systems. Every path is looked up once: the folder is
// resolved and opened as a descriptor, and everything after that (the lock, the read, the new
// file, the rename) is relative to that descriptor, with links refused at the last step. So a
// link or a file swapped in at any moment changes at most what the folder holds.
#include "filedescriptor.h"
#include "settingsdisk.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Lock files are empty, or hold a process id, a program name and a host name as the toolkit's
// lock files do; anything larger at the lock path was not written by a lock and is not read.
constexpr off_t maxLockFileSize = 256;

using Descriptor = platform::FileDescriptor;

// An opened folder and the path it was reached by, links resolved.
struct Folder {
    Descriptor fd;
    QByteArray path;
};

bool ownerAllowed(uid_t owner, SettingsDisk::Owner allowed) {
    return owner == ::geteuid() || (allowed == SettingsDisk::Owner::UserOrSystem && owner == 0);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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

enum class FolderResult { Opened, Absent, Refused };

// Resolves the folder's path once and opens what it names. A link on the way is followed only
// into the home folder (for the user's own files), and a link at the folder itself only when
// its owner is allowed; the folder opened must be of an allowed owner, and not one anyone may
// write into, where another user could put a link or a file of theirs in the store's place.
FolderResult openFolder(const QByteArray& path, const QString& homeFolder,
                        SettingsDisk::Owner owner, Folder& folder) {
    const std::optional<QByteArray> resolved = realPath(path);
    if (!resolved) {
        // Nothing at all there is a folder not made yet; a link to nothing is refused.
        struct stat seen {};
        const bool absent = ::lstat(path.constData(), &seen) != 0 && errno == ENOENT;
        return absent ? FolderResult::Absent : FolderResult::Refused;
    }
    if (*resolved != path) {
        if (owner == SettingsDisk::Owner::User && !within(*resolved, homeFolder)) {
            return FolderResult::Refused;
        }
        struct stat link {};
        if (::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode) &&
            !ownerAllowed(link.st_uid, owner)) {
            return FolderResult::Refused;
        }
    }
    Descriptor fd(::open(resolved->constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat seen {};
    if (!fd.isValid() || ::fstat(fd.get(), &seen) != 0 || !S_ISDIR(seen.st_mode) ||
        !ownerAllowed(seen.st_uid, owner) || (seen.st_mode & S_IWOTH) != 0) {
        return FolderResult::Refused;
    }
    folder.fd = std::move(fd);
    folder.path = *resolved;
    return FolderResult::Opened;
}

// Reads up to limit + 1 bytes from the descriptor.
std::optional<QByteArray> readUpTo(int fd, qsizetype limit) {
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
        return std::nullopt;
    }
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

// Where a read found the file, for the save that follows it.
struct Found {
    Folder folder; // the folder the file is in, links resolved
    QByteArray name;
    mode_t mode = 0666; // the permissions a new file is given (before the umask when absent)
    bool exists = false;
};

// Reads the file of that name in the folder. A link there is followed (once, all the way) only
// when its owner is allowed and, for the user's own file, it leads into the home folder, and
// then only to a regular file in a folder that would itself be accepted.
SettingsDisk::Contents readIn(Folder folder, const QByteArray& name, const QString& homeFolder,
                              SettingsDisk::Owner owner, qsizetype limit, bool followLink,
                              std::optional<Found>* found) {
    SettingsDisk::Contents result;
    Descriptor fd(::openat(folder.fd.get(), name.constData(),
                           O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!fd.isValid()) {
        if (errno == ENOENT) {
            result.state = SettingsDisk::State::Absent;
            if (found) {
                found->emplace(Found{std::move(folder), name, 0666, false});
            }
        } else if (errno == ELOOP && followLink) {
            struct stat link {};
            if (::fstatat(folder.fd.get(), name.constData(), &link, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISLNK(link.st_mode) || !ownerAllowed(link.st_uid, owner)) {
                return result;
            }
            const std::optional<QByteArray> target = realPath(folder.path + '/' + name);
            if (!target || (owner == SettingsDisk::Owner::User && !within(*target, homeFolder))) {
                return result; // dangling, looping, or out of bounds: not followed, not created
            }
            Folder targetFolder;
            if (openFolder(folderOf(*target), homeFolder, owner, targetFolder) !=
                FolderResult::Opened) {
                return result;
            }
            result = readIn(std::move(targetFolder), nameOf(*target), homeFolder, owner, limit,
                            false, found);
            if (result.state == SettingsDisk::State::Absent) {
                // The link's target went between the two look-ups: nothing is created there.
                result.state = SettingsDisk::State::Refused;
                if (found) {
                    found->reset();
                }
            }
        }
        return result;
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        !ownerAllowed(opened.st_uid, owner)) {
        return result;
    }
    std::optional<QByteArray> bytes = readUpTo(fd.get(), limit);
    if (!bytes) {
        return result;
    }
    result.state =
        bytes->size() > limit ? SettingsDisk::State::TooLarge : SettingsDisk::State::Readable;
    result.bytes = std::move(*bytes);
    if (found) {
        found->emplace(Found{std::move(folder), name, mode_t(opened.st_mode & 0777), true});
    }
    return result;
}

// Writes every byte, or reports why not: a short write is tried again for the rest, and a write
// that makes no progress (a full file system) is a failure.
bool writeAll(int fd, QByteArrayView bytes) {
    const char* at = bytes.data();
    std::size_t left = std::size_t(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        at += written;
        left -= std::size_t(written);
    }
    return true;
}

// A file system that cannot sync (EINVAL) has nothing more to write; any other error is real.
bool synced(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// Removes the name from the folder if it is still the file described.
void removeIfSame(int folder, const QByteArray& name, const struct stat& file) {
    struct stat now {};
    if (::fstatat(folder, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(now, file)) {
        ::unlinkat(folder, name.constData(), 0);
    }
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

} // namespace

struct SettingsDisk::Handles {
    QString homeFolder;
    Folder folder; // the folder of the user's file
    QByteArray name;
    Descriptor lock;
    struct stat lockFile {};
    std::optional<Found> found; // set by readCurrent()
};

SettingsDisk::Contents SettingsDisk::read(const QString& path, const QString& homeFolder,
                                          Owner owner, qsizetype limit) {
    const QByteArray clean = cleanPath(path);
    Folder folder;
    switch (openFolder(folderOf(clean), homeFolder, owner, folder)) {
    case FolderResult::Absent:
        return {State::Absent, {}};
    case FolderResult::Refused:
        return {};
    case FolderResult::Opened:
        break;
    }
    return readIn(std::move(folder), nameOf(clean), homeFolder, owner, limit, true, nullptr);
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
    Folder folder;
    if (openFolder(folderPath, homeFolder, Owner::User, folder) == FolderResult::Opened) {
        m_handles->folder = std::move(folder);
    }
}

SettingsDisk::~SettingsDisk() {
    if (m_handles->lock.isValid()) {
        // Removed while still held, so no other program can take a lock file that is going.
        removeIfSame(m_handles->folder.fd.get(), m_handles->name + ".lock", m_handles->lockFile);
    }
}

bool SettingsDisk::isOpen() const {
    return m_handles->folder.fd.isValid();
}

bool SettingsDisk::lock(int timeoutMs) {
    if (!isOpen()) {
        return false;
    }
    const int folder = m_handles->folder.fd.get();
    const QByteArray name = m_handles->name + ".lock";
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        bool atOnce = false; // something was cleared: try again without waiting
        Descriptor fd(::openat(folder, name.constData(),
                               O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (fd.isValid()) {
            struct stat made {};
            struct stat named {};
            // Held, and still under its name: another program clearing a stale lock in the
            // moment between the two calls could otherwise have removed it.
            if (lockedOrUnlockable(fd.get()) && ::fstat(fd.get(), &made) == 0 &&
                ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                sameFile(made, named)) {
                // Nothing is written into it: the lock is the descriptor's, which ends with
                // the process, and an empty file needs no room on a full disk.
                m_handles->lock = std::move(fd);
                m_handles->lockFile = made;
                return true;
            }
        } else if (errno == EEXIST) {
            struct stat seen {};
            if (::fstatat(folder, name.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT) {
                    return false;
                }
                atOnce = true; // gone in the meantime
            } else if (S_ISDIR(seen.st_mode)) {
                // A folder cannot be replaced without deleting what the user put in it: the
                // lock is passed over, and the save still replaces the file in one step.
                return true;
            } else if (!S_ISREG(seen.st_mode) || seen.st_size > maxLockFileSize) {
                // A link, FIFO, device or large file: no lock wrote it, so it is not read.
                if (::unlinkat(folder, name.constData(), 0) != 0 && errno != ENOENT) {
                    return false;
                }
                atOnce = true;
            } else {
                Descriptor held(
                    ::openat(folder, name.constData(),
                             O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
                struct stat opened {};
                if (held.isValid() && ::fstat(held.get(), &opened) == 0 && sameFile(opened, seen) &&
                    isStale(held.get(), opened)) {
                    // No program holds it: one that ended without removing it left it behind.
                    removeIfSame(folder, name, opened);
                    atOnce = true;
                }
            }
        } else {
            return false;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        if (!atOnce) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

SettingsDisk::Contents SettingsDisk::readCurrent(qsizetype limit) {
    m_handles->found.reset();
    if (!isOpen()) {
        return {};
    }
    // A second descriptor of the same folder: the first stays for the lock.
    Folder folder;
    folder.fd = Descriptor(::fcntl(m_handles->folder.fd.get(), F_DUPFD_CLOEXEC, 0));
    folder.path = m_handles->folder.path;
    if (!folder.fd.isValid()) {
        return {};
    }
    return readIn(std::move(folder), m_handles->name, m_handles->homeFolder, Owner::User, limit,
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
    const int folder = target.folder.fd.get();
    // The new text goes into a file of its own beside the old one: created here, never one
    // that was there (a link put at its name is not followed), and renamed over the old name
    // only once every byte is written and on the disk.
    QByteArray temporary;
    Descriptor fd;
    for (int attempt = 0; attempt < 16 && !fd.isValid(); ++attempt) {
        temporary =
            target.name + ".new-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        fd =
            Descriptor(::openat(folder, temporary.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, target.mode));
        if (!fd.isValid() && errno != EEXIST) {
            return false;
        }
    }
    struct stat made {};
    if (!fd.isValid() || ::fstat(fd.get(), &made) != 0) {
        return false;
    }
    if (target.exists) {
        // The old file's permissions, which the umask may have narrowed at the creation.
        ::fchmod(fd.get(), target.mode);
    }
    const bool written = writeAll(fd.get(), bytes) && synced(fd.get());
    struct stat named {};
    const bool stillOurs =
        ::fstatat(folder, temporary.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(named, made);
    if (!fd.close() || !written || !stillOurs) {
        removeIfSame(folder, temporary, made);
        return false;
    }
    QByteArray aside;
    if (setAside && target.exists) {
        // Another name for the old file, which stays whole: a hard link never replaces a name
        // that is taken, so no file set aside before is lost.
        const QString name = QFile::decodeName(target.name);
        for (int n = 1; n <= 100 && aside.isEmpty(); ++n) {
            const QByteArray candidate = QFile::encodeName(setAsideName(name, n));
            if (::linkat(folder, target.name.constData(), folder, candidate.constData(), 0) == 0) {
                aside = candidate;
            } else if (errno != EEXIST) {
                break;
            }
        }
        if (aside.isEmpty()) {
            removeIfSame(folder, temporary, made);
            return false;
        }
    }
    if (::renameat(folder, temporary.constData(), folder, target.name.constData()) != 0) {
        removeIfSame(folder, temporary, made);
        if (!aside.isEmpty()) {
            ::unlinkat(folder, aside.constData(), 0);
        }
        return false;
    }
    // The rename itself on the disk, so that a crash now finds the new file or the old one.
    return synced(folder);
}

} // namespace platform
