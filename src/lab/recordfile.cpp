// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordfile.h"

#include "recordline.h"

#include <QByteArray>
#include <QFile>

#ifdef Q_OS_UNIX
#include "filedescriptor.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

namespace lab {

#ifdef Q_OS_UNIX

namespace {

QString openFault(int error) {
    switch (error) {
    case ELOOP:
        return QStringLiteral("it is a symbolic link");
    case EISDIR:
        return QStringLiteral("it is a folder");
    case ENXIO:
        return QStringLiteral("it is not a regular file");
    case ENOENT:
        return QStringLiteral("its folder does not exist");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Other Orlimos appending to the file hold the lock while they look at its size and write, so
// only one of them writes the header of a new file, and a line cut short by a full disk can be
// taken back whole. Waits a bounded time; a file that stays locked is written without it.
bool lockFor(int fd) {
    using namespace std::chrono;
    const auto giveUp = steady_clock::now() + milliseconds(recordLockTimeoutMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || steady_clock::now() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
}

using Descriptor = platform::FileDescriptor;

} // namespace

std::optional<QString> appendToRecord(const QString& path, QByteArrayView lines) {
    // Not following a link at the file's own place, and not blocking on a FIFO or a device
    // that might be there instead of a file; fstat then judges what was opened, not a name
    // that could have been swapped since.
    Descriptor file(::open(
        QFile::encodeName(path).constData(),
        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0640));
    if (file.get() < 0) {
        return openFault(errno);
    }
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!S_ISREG(opened.st_mode)) {
        return QStringLiteral("it is not a regular file");
    }
    if (opened.st_uid != ::geteuid()) {
        return QStringLiteral("it belongs to another user");
    }
    const bool locked = lockFor(file.get());
    if (locked && ::fstat(file.get(), &opened) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    QByteArray bytes = opened.st_size == 0 ? recordHeader() : QByteArray();
    bytes.append(lines);
    if (!bytes.isEmpty()) {
        ssize_t written = -1;
        do {
            written = ::write(file.get(), bytes.constData(), static_cast<size_t>(bytes.size()));
        } while (written < 0 && errno == EINTR);
        const int writeError = errno;
        if (written != static_cast<ssize_t>(bytes.size())) {
            // A part of a line would run into the next one written: under the lock the file
            // ends where it ended before this write, so it is cut back there.
            if (written < 0) {
                return QString::fromLocal8Bit(std::strerror(writeError));
            }
            if (locked && ::ftruncate(file.get(), opened.st_size) == 0) {
                return QStringLiteral("only part of the line could be written, so none is kept");
            }
            return QStringLiteral("only part of the line could be written");
        }
    }
    if (!file.close()) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    return std::nullopt;
}

#else

std::optional<QString> appendToRecord(const QString&, QByteArrayView) {
    return QStringLiteral("records are kept only on POSIX systems");
}

#endif

} // namespace lab
