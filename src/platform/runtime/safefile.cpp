// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "safefile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform {

// Compares with the effective user id: for a program running as 1000, a file of owner 0 passes
// UserOrSystem but not User. A value that is none of the enumerators is refused.
bool ownerAllowed(uid_t owner, Owners owners) {
    switch (owners) {
    case Owners::User:
        return owner == ::geteuid();
    case Owners::UserOrSystem:
        return owner == ::geteuid() || owner == 0;
    case Owners::Anyone:
        return true;
    }
    return false;
}

SafeFile::SafeFile(FileDescriptor fd, const struct stat& seen)
    : m_fd(std::move(fd))
    , m_seen(seen) {}

// Judges the open descriptor and not a path, so a rename after the opening cannot change which
// file was checked. The stat is kept as m_seen, whose size later calls rely on.
FileResult<SafeFile> SafeFile::check(FileDescriptor fd, Owners owners) {
    struct stat seen {};
    if (::fstat(fd.get(), &seen) != 0) {
        return FileFault::fromError(errno);
    }
    // Tested before the regular-file check, which would otherwise report a folder as NotRegular.
    if (S_ISDIR(seen.st_mode)) {
        return FileFault::of(FileFault::Kind::Folder);
    }
    if (!S_ISREG(seen.st_mode)) {
        return FileFault::of(FileFault::Kind::NotRegular);
    }
    if (!ownerAllowed(seen.st_uid, owners)) {
        return FileFault::of(FileFault::Kind::OtherOwner);
    }
    return SafeFile(std::move(fd), seen);
}

// Renews the size that readUpTo() reserves by and appendInOneWrite() cuts back to.
FileStatus SafeFile::refresh() {
    if (::fstat(m_fd.get(), &m_seen) != 0) {
        return FileFault::fromError(errno);
    }
    return {};
}

// Being unbuffered, the QFile takes no more from the descriptor than the room given, so the next
// read goes on right after these bytes. A result of 0 means the end of the file.
FileResult<qsizetype> SafeFile::readSome(char* into, qsizetype room) {
    // As readUpTo() reads: the toolkit's file on the descriptor, which stays this object's.
    QFile file;
    if (!file.open(m_fd.get(), QIODevice::ReadOnly | QIODevice::Unbuffered,
                   QFileDevice::DontCloseHandle)) {
        return FileFault::fromError(EBADF);
    }
    const qint64 got = file.read(into, room);
    if (got < 0) {
        return FileFault::fromError(EIO);
    }
    return qsizetype(got);
}

FileResult<QByteArray> SafeFile::readUpTo(qsizetype limit) {
    // The toolkit's file on the descriptor reads as the system's read does, interrupted reads
    // retried, and the descriptor stays this object's.
    QFile file;
    if (!file.open(m_fd.get(), QIODevice::ReadOnly | QIODevice::Unbuffered,
                   QFileDevice::DontCloseHandle)) {
        return FileFault::fromError(EBADF);
    }
    // Widened to 64 bits before one is added, so the largest limit does not overflow. With a limit
    // of 100, a result of 101 bytes means the file is longer.
    const qint64 wanted = qint64(limit) + 1;
    QByteArray bytes;
    // Room for what the file held when it was looked at, within the bound; more if it grew.
    bytes.reserve(qsizetype(std::min<qint64>(wanted, qint64(m_seen.st_size) + 1)));
    char piece[16 * 1024];
    while (bytes.size() < wanted) {
        // The last piece is trimmed to what is still wanted: 40001 bytes come as 16384, 16384 and
        // 7233.
        const qint64 got = file.read(piece, std::min<qint64>(wanted - bytes.size(), sizeof piece));
        if (got < 0) {
            return FileFault::fromError(EIO);
        }
        if (got == 0) {
            break;
        }
        bytes.append(piece, qsizetype(got));
    }
    return bytes;
}

FileResult<QByteArray> SafeFile::readAt(off_t offset, qsizetype size) {
    QByteArray bytes(size, '\0');
    qsizetype have = 0;
    while (have < size) {
        // pread leaves the descriptor's position alone, so the offset has to move on by hand: if
        // 30 of 50 bytes came from offset 100, the next call asks for 20 from 130.
        const ssize_t got = ::pread(m_fd.get(), bytes.data() + have, std::size_t(size - have),
                                    offset + off_t(have));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return FileFault::fromError(errno);
        }
        if (got == 0) {
            break;
        }
        have += got;
    }
    // Drops the zero bytes of the buffer that the file was too short to fill.
    bytes.truncate(have);
    return bytes;
}

FileStatus SafeFile::cutTo(off_t size) {
    if (::ftruncate(m_fd.get(), size) != 0) {
        return FileFault::fromError(errno);
    }
    // Without this new look m_seen would keep the old size, and a later cut back in
    // appendInOneWrite() would go to the wrong end.
    return refresh();
}

// After a short write, 60 of 100 bytes, the loop goes on with the remaining 40. An empty view
// succeeds without a call. On a fault, the bytes already written stay in the file.
FileStatus SafeFile::writeAll(QByteArrayView bytes) {
    const char* at = bytes.data();
    std::size_t left = std::size_t(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(m_fd.get(), at, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return FileFault::fromError(errno);
        }
        // Nothing written and no error: trying again could loop forever.
        if (written == 0) {
            return FileFault::of(FileFault::Kind::WrittenInPart);
        }
        at += written;
        left -= std::size_t(written);
    }
    return {};
}

// With cutBack set, m_seen must hold the size just before this append. A successful append does
// not renew it, so call refresh() under the lock before each one.
FileStatus SafeFile::appendInOneWrite(QByteArrayView bytes, bool cutBack) {
    ssize_t written = -1;
    do {
        // Repeating after EINTR does not split the bytes, since that error means none were
        // written.
        written = ::write(m_fd.get(), bytes.data(), std::size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    if (written == ssize_t(bytes.size())) {
        return {};
    }
    if (written < 0) {
        return FileFault::fromError(errno);
    }
    // A part of a line would run into the next one written: cut back to where it ended.
    if (cutBack && ::ftruncate(m_fd.get(), m_seen.st_size) == 0) {
        // With 500 bytes seen and 20 of 60 written, the file goes from 520 back to 500.
        return FileFault::of(FileFault::Kind::WrittenInPartUndone);
    }
    // Also reached when the cut back itself failed; the partial bytes are then still there.
    return FileFault::of(FileFault::Kind::WrittenInPart);
}

bool SafeFile::lockWithin(int timeoutMs) {
    using namespace std::chrono;
    // The steady clock keeps the wait bounded even if the system time is changed.
    const auto giveUp = steady_clock::now() + milliseconds(timeoutMs);
    // A blocking flock has no time limit, so the lock is polled. The first try comes before the
    // deadline is looked at, so a timeout of 0 still tries once.
    while (::flock(m_fd.get(), LOCK_EX | LOCK_NB) != 0) {
        // Errors other than a held lock or an interruption will not pass by waiting and end the
        // attempt at once.
        if ((errno != EWOULDBLOCK && errno != EINTR) || steady_clock::now() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
}

FileStatus SafeFile::sync() {
    if (::fsync(m_fd.get()) == 0 || errno == EINVAL) {
        return {};
    }
    return FileFault::fromError(errno);
}

FileStatus SafeFile::close() {
    if (!m_fd.close()) {
        return FileFault::fromError(errno);
    }
    return {};
}

} // namespace platform
