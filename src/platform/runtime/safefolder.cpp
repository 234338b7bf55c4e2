// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "safefolder.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// The name as the system calls take it: its bytes and a terminating NUL.
QByteArray cName(QByteArrayView name) {
    return name.toByteArray();
}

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

FileResult<SafeFolder> SafeFolder::open(const QByteArray& path, Owners owners, Writers writers) {
    FileDescriptor fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat seen {};
    if (!fd.isValid() || ::fstat(fd.get(), &seen) != 0) {
        return FileFault::fromError(errno);
    }
    if (!S_ISDIR(seen.st_mode)) {
        return FileFault::of(FileFault::Kind::NotFolder);
    }
    if (!ownerAllowed(seen.st_uid, owners)) {
        return FileFault::of(FileFault::Kind::OtherOwner);
    }
    const mode_t refused = writers == Writers::OwnerOnly ? S_IWGRP | S_IWOTH : S_IWOTH;
    if ((seen.st_mode & refused) != 0) {
        return FileFault::of(FileFault::Kind::OpenToOthers);
    }
    return SafeFolder(std::move(fd), path);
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

FileResult<SafeFile> SafeFolder::openToAppend(QByteArrayView name, mode_t mode,
                                              Owners owners) const {
    FileDescriptor fd(::openat(
        m_at, cName(name).constData(),
        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode));
    if (!fd.isValid()) {
        return FileFault::fromError(errno);
    }
    return SafeFile::check(std::move(fd), owners);
}

FileResult<SafeFile> SafeFolder::create(QByteArrayView name, mode_t mode, bool exactMode) const {
    FileDescriptor fd(::openat(m_at, cName(name).constData(),
                               O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                               mode));
    if (!fd.isValid()) {
        return FileFault::fromError(errno);
    }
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

} // namespace platform
