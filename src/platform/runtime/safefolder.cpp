// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "safefolder.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

using Kind = FileFault::Kind;

// As many links as the system's own look-up of a path follows before it gives up (ELOOP).
constexpr int maxLinksFollowed = 40;

// The name as the system calls take it: its bytes and a terminating NUL.
QByteArray cName(QByteArrayView name) {
    return name.toByteArray();
}

FileFault faultAt(FileFault fault, QByteArray path) {
    fault.at = std::move(path);
    return fault;
}

QByteArray joined(const QByteArray& folder, QByteArrayView name) {
    return (folder.endsWith('/') ? folder : folder + '/') + name.toByteArray();
}

// The names of a path, in order, with the empty ones and "." left out.
std::deque<QByteArray> namesOf(QByteArrayView path) {
    std::deque<QByteArray> names;
    for (const QByteArray& name : path.toByteArray().split('/')) {
        if (!name.isEmpty() && name != ".") {
            names.push_back(name);
        }
    }
    return names;
}

// The user's, or the administrator's, who can change anything anyway.
bool trusted(uid_t owner) {
    return owner == ::geteuid() || owner == 0;
}

// Whether no account but the user and root can change what a name in the folder stands for:
// the folder is theirs and writable by nobody else, or sticky, where only an entry's owner
// (and the folder's) may rename or remove it, and the entry is theirs.
bool keepsItsEntry(const struct stat& folder, uid_t entryOwner) {
    if (!trusted(folder.st_uid)) {
        return false;
    }
    if ((folder.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    return (folder.st_mode & S_ISVTX) != 0 && trusted(entryOwner);
}

// A folder on the way to the one reached: its descriptor, what fstat saw, and its name.
struct Passed {
    FileDescriptor fd;
    struct stat seen {};
    QByteArray name;
};

QByteArray pathOf(const std::vector<Passed>& way) {
    QByteArray path;
    for (std::size_t step = 1; step < way.size(); ++step) {
        path += '/' + way[step].name;
    }
    return path.isEmpty() ? QByteArray("/") : path;
}

FileResult<Passed> rootFolder() {
    Passed root{FileDescriptor(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC)), {}, {}};
    if (!root.fd.isValid() || ::fstat(root.fd.get(), &root.seen) != 0) {
        return faultAt(FileFault::fromError(errno), "/");
    }
    return root;
}

// What stands at the name where a folder was expected and none could be opened.
FileFault notAFolder(const Passed& parent, const QByteArray& name, const QByteArray& at) {
    struct stat seen {};
    if (::fstatat(parent.fd.get(), name.constData(), &seen, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(seen.st_mode)) {
        return FileFault::of(Kind::Link, at);
    }
    return FileFault::of(Kind::NotFolder, at);
}

// The folder of that name in the parent, made when it is missing and `make` is set; a link
// there is a Link fault, for the caller to judge.
FileResult<Passed> stepInto(const Passed& parent, const QByteArray& parentPath,
                            const QByteArray& name, bool make) {
    const QByteArray at = joined(parentPath, name);
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    FileDescriptor fd(::openat(parent.fd.get(), name.constData(), flags));
    if (!fd.isValid() && errno == ENOENT && make) {
        // Never made where another account could move it away or put its own in its place.
        if (!keepsItsEntry(parent.seen, ::geteuid())) {
            return FileFault::of(Kind::OpenToOthers, parentPath);
        }
        if (::mkdirat(parent.fd.get(), name.constData(), 0700) != 0 && errno != EEXIST) {
            return faultAt(FileFault::fromError(errno), at);
        }
        fd = FileDescriptor(::openat(parent.fd.get(), name.constData(), flags));
    }
    if (!fd.isValid()) {
        if (errno == ENOTDIR || errno == ELOOP) {
            return notAFolder(parent, name, at);
        }
        return faultAt(FileFault::fromError(errno), at);
    }
    Passed next{std::move(fd), {}, name};
    if (::fstat(next.fd.get(), &next.seen) != 0) {
        return faultAt(FileFault::fromError(errno), at);
    }
    if (!trusted(next.seen.st_uid)) {
        return FileFault::of(Kind::OtherOwner, at);
    }
    if (!keepsItsEntry(parent.seen, next.seen.st_uid)) {
        return FileFault::of(Kind::OpenToOthers, parentPath);
    }
    return next;
}

// Where the link of that name in the parent leads, when it may be followed: a link of the
// user's or root's, in a folder where no other account can put another in its place.
FileResult<QByteArray> linkToFollow(const Passed& parent, const QByteArray& parentPath,
                                    const QByteArray& name) {
    const QByteArray at = joined(parentPath, name);
    struct stat link {};
    if (::fstatat(parent.fd.get(), name.constData(), &link, AT_SYMLINK_NOFOLLOW) != 0) {
        return faultAt(FileFault::fromError(errno), at);
    }
    if (!trusted(link.st_uid)) {
        return FileFault::of(Kind::OtherOwner, at);
    }
    if (!keepsItsEntry(parent.seen, link.st_uid)) {
        return FileFault::of(Kind::OpenToOthers, parentPath);
    }
    // Read by its path: the folders on the way to it are ones nobody else can change, so the
    // path still names the link just looked at. The target comes back absolute, as the link
    // leads from its folder.
    const QString target = QFileInfo(QFile::decodeName(at)).symLinkTarget();
    if (target.isEmpty()) {
        return FileFault::of(Kind::Absent, at);
    }
    return QFile::encodeName(target);
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

SafeFolder::SafeFolder(FileDescriptor fd, QByteArray path)
    : m_fd(std::move(fd))
    , m_at(m_fd.get())
    , m_path(std::move(path)) {}

SafeFolder SafeFolder::asGiven() {
    SafeFolder folder(FileDescriptor(), QByteArray("."));
    folder.m_at = AT_FDCWD;
    return folder;
}

FileResult<SafeFolder> SafeFolder::openAsGiven(const QByteArray& path) {
    FileDescriptor fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isValid()) {
        return FileFault::fromError(errno);
    }
    return SafeFolder(std::move(fd), path);
}

FileResult<SafeFolder> SafeFolder::open(const QByteArray& path, Owners owners, Writers writers) {
    FileDescriptor fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.isValid()) {
        return FileFault::fromError(errno);
    }
    return checked(std::move(fd), path, owners, writers);
}

FileResult<SafeFolder> SafeFolder::checked(FileDescriptor fd, QByteArray path, Owners owners,
                                           Writers writers) {
    struct stat seen {};
    if (::fstat(fd.get(), &seen) != 0) {
        return faultAt(FileFault::fromError(errno), path);
    }
    if (!S_ISDIR(seen.st_mode)) {
        return FileFault::of(Kind::NotFolder, path);
    }
    if (!ownerAllowed(seen.st_uid, owners)) {
        return FileFault::of(Kind::OtherOwner, path);
    }
    const mode_t refused = writers == Writers::OwnerOnly ? S_IWGRP | S_IWOTH : S_IWOTH;
    if ((seen.st_mode & refused) != 0) {
        return FileFault::of(Kind::OpenToOthers, path);
    }
    return SafeFolder(std::move(fd), std::move(path));
}

FileResult<SafeFolder> SafeFolder::reach(const QByteArray& path, bool make) {
    if (!path.startsWith('/')) {
        return faultAt(FileFault::fromError(EINVAL), path);
    }
    FileResult<Passed> root = rootFolder();
    if (!root) {
        return root.fault();
    }
    std::vector<Passed> way;
    way.push_back(std::move(*root));
    std::deque<QByteArray> ahead = namesOf(path);
    int linksFollowed = 0;
    while (!ahead.empty()) {
        const QByteArray name = ahead.front();
        ahead.pop_front();
        if (name == "..") {
            if (way.size() > 1) {
                way.pop_back();
            }
            continue;
        }
        const QByteArray wayPath = pathOf(way);
        FileResult<Passed> next = stepInto(way.back(), wayPath, name, make);
        if (next) {
            way.push_back(std::move(*next));
            continue;
        }
        if (next.fault().kind != Kind::Link) {
            return next.fault();
        }
        const FileResult<QByteArray> target = linkToFollow(way.back(), wayPath, name);
        if (!target) {
            return target.fault();
        }
        if (++linksFollowed > maxLinksFollowed) {
            return FileFault{Kind::System, ELOOP, joined(wayPath, name)};
        }
        if (target->startsWith('/')) {
            way.resize(1);
        }
        const std::deque<QByteArray> targetNames = namesOf(*target);
        ahead.insert(ahead.begin(), targetNames.begin(), targetNames.end());
    }
    const QByteArray reached = pathOf(way);
    if (way.back().seen.st_uid != ::geteuid()) {
        return FileFault::of(Kind::OtherOwner, reached);
    }
    if ((way.back().seen.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return FileFault::of(Kind::OpenToOthers, reached);
    }
    return SafeFolder(std::move(way.back().fd), reached);
}

FileResult<SafeFolder> SafeFolder::subfolder(QByteArrayView name, Writers writers) const {
    FileDescriptor fd(
        ::openat(m_at, cName(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.isValid()) {
        return faultAt(FileFault::fromError(errno), joined(m_path, name));
    }
    return checked(std::move(fd), joined(m_path, name), Owners::User, writers);
}

FileResult<SafeFolder> SafeFolder::duplicate() const {
    if (m_at == AT_FDCWD) {
        return asGiven();
    }
    FileDescriptor fd(::fcntl(m_at, F_DUPFD_CLOEXEC, 0));
    if (!fd.isValid()) {
        return FileFault::fromError(errno);
    }
    return SafeFolder(std::move(fd), m_path);
}

FileResult<SafeFile> SafeFolder::openToRead(QByteArrayView name, Owners owners) const {
    FileDescriptor fd(::openat(m_at, cName(name).constData(),
                               O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!fd.isValid()) {
        return FileFault::fromError(errno);
    }
    return SafeFile::check(std::move(fd), owners);
}

FileResult<SafeFile> SafeFolder::openToAppend(QByteArrayView name, Owners owners) const {
    FileDescriptor fd(::openat(m_at, cName(name).constData(),
                               O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.isValid()) {
        return FileFault::fromError(errno);
    }
    return SafeFile::check(std::move(fd), owners);
}

FileResult<SafeFile> SafeFolder::create(QByteArrayView name, mode_t mode, bool exactMode) const {
    return made(name, O_RDWR, mode, exactMode);
}

FileResult<SafeFile> SafeFolder::createToAppend(QByteArrayView name, mode_t mode) const {
    return made(name, O_RDWR | O_APPEND, mode, true);
}

FileResult<SafeFile> SafeFolder::made(QByteArrayView name, int flags, mode_t mode,
                                      bool exactMode) const {
    FileDescriptor fd(::openat(m_at, cName(name).constData(),
                               flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode));
    if (!fd.isValid()) {
        return FileFault::fromError(errno);
    }
    // The umask may have taken away what was asked for; set afterwards, the mode is exact.
    if (exactMode && ::fchmod(fd.get(), mode) != 0) {
        const FileFault fault = FileFault::fromError(errno);
        struct stat made {};
        if (::fstat(fd.get(), &made) == 0) {
            removeIfSame(name, made);
        }
        return fault;
    }
    // Made here and now: whoever the file system says owns it, it is the program's.
    return SafeFile::check(std::move(fd), Owners::Anyone);
}

FileResult<struct stat> SafeFolder::look(QByteArrayView name) const {
    struct stat seen {};
    if (::fstatat(m_at, cName(name).constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0) {
        return FileFault::fromError(errno);
    }
    return seen;
}

bool SafeFolder::holds(QByteArrayView name, const struct stat& file) const {
    const FileResult<struct stat> now = look(name);
    return now && sameFile(*now, file);
}

FileStatus SafeFolder::remove(QByteArrayView name) const {
    if (::unlinkat(m_at, cName(name).constData(), 0) != 0) {
        return FileFault::fromError(errno);
    }
    return {};
}

void SafeFolder::removeIfSame(QByteArrayView name, const struct stat& file) const {
    if (holds(name, file)) {
        remove(name);
    }
}

FileStatus SafeFolder::link(QByteArrayView name, QByteArrayView newName) const {
    if (::linkat(m_at, cName(name).constData(), m_at, cName(newName).constData(), 0) != 0) {
        return FileFault::fromError(errno);
    }
    return {};
}

FileStatus SafeFolder::rename(QByteArrayView from, QByteArrayView to) const {
    if (::renameat(m_at, cName(from).constData(), m_at, cName(to).constData()) != 0) {
        return FileFault::fromError(errno);
    }
    return {};
}

FileStatus SafeFolder::sync() const {
    if (::fsync(m_at) == 0 || errno == EINVAL) {
        return {};
    }
    return FileFault::fromError(errno);
}

FileResult<QList<QByteArray>> SafeFolder::entries(qsizetype limit) const {
    // A descriptor of its own for the listing, read from the start: a duplicate shares the
    // position in the folder with the first.
    const int fd = ::fcntl(m_at, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        return FileFault::fromError(errno);
    }
    const std::unique_ptr<DIR, DirCloser> folder(::fdopendir(fd));
    if (!folder) {
        const int error = errno;
        ::close(fd);
        return FileFault::fromError(error);
    }
    ::rewinddir(folder.get());
    QList<QByteArray> names;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder.get());
        if (!entry) {
            break;
        }
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") {
            continue;
        }
        if (names.size() == limit) {
            return FileFault::of(Kind::TooLarge, m_path);
        }
        names << name;
    }
    if (errno != 0) {
        return FileFault::fromError(errno);
    }
    return names;
}

FileResult<struct stat> SafeFolder::lookThrough(QByteArrayView name) const {
    struct stat seen {};
    if (::fstatat(m_at, cName(name).constData(), &seen, 0) != 0) {
        return FileFault::fromError(errno);
    }
    return seen;
}

FileStatus SafeFolder::makeLink(QByteArrayView target, QByteArrayView name) const {
    if (::symlinkat(cName(target).constData(), m_at, cName(name).constData()) != 0) {
        return FileFault::fromError(errno);
    }
    return {};
}

FileStatus SafeFolder::makeFolder(QByteArrayView name, mode_t mode) const {
    if (::mkdirat(m_at, cName(name).constData(), mode) != 0) {
        return FileFault::fromError(errno);
    }
    return {};
}

FileStatus SafeFolder::removeFolder(QByteArrayView name) const {
    if (::unlinkat(m_at, cName(name).constData(), AT_REMOVEDIR) != 0) {
        return FileFault::fromError(errno);
    }
    return {};
}

} // namespace platform
