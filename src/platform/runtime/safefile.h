// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An opened file that has been checked through its descriptor: a regular file of an allowed
// owner, so that what is read or written is what was judged, whatever is put at its name
// afterwards. Reads are bounded, writes complete (or cut back), the lock waited for a bounded
// time, and every error is given back. Opened through SafeFolder; POSIX only.
#pragma once

#include "filedescriptor.h"
#include "fileresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <sys/stat.h>

namespace platform {

// Who may own a file or folder that is opened.
enum class Owners {
    User,         // the user running the program
    UserOrSystem, // the user or the administrator (root)
    Anyone,       // anyone: files the user was asked to read, whoever wrote them
};

bool ownerAllowed(uid_t owner, Owners owners);

class SafeFile {
public:
    // Checks what the descriptor opened: a regular file (not a folder, FIFO or device) of an
    // allowed owner.
    static FileResult<SafeFile> check(FileDescriptor fd, Owners owners);

    int descriptor() const { return m_fd.get(); }
    // The file as fstat saw it at the check or the last refresh().
    const struct stat& seen() const { return m_seen; }
    FileStatus refresh();
    // Reads from where the descriptor stands into the room given, interrupted reads retried:
    // how many bytes came, fewer than the room only at the file's end.
    FileResult<qsizetype> readSome(char* into, qsizetype room);

    // Reads from where the descriptor stands, up to limit + 1 bytes, so that a result longer
    // than the limit tells that the file goes beyond it.
    FileResult<QByteArray> readUpTo(qsizetype limit);
    // Reads up to `size` bytes from the offset, wherever the descriptor stands; fewer only at
    // the file's end.
    FileResult<QByteArray> readAt(off_t offset, qsizetype size);
    // Cuts the file back to the size given, and looks at it again.
    FileStatus cutTo(off_t size);
    // Writes every byte, a short write tried again for the rest and an interrupted one
    // retried; a write that makes no progress (a full disk) is a fault.
    FileStatus writeAll(QByteArrayView bytes);
    // Writes the bytes in one call, so that the appends of other programs never split them.
    // Cut short, the file is cut back to its size at the last look when cutBack is set (the
    // caller holds the lock, so nothing was appended since), which WrittenInPartUndone tells.
    FileStatus appendInOneWrite(QByteArrayView bytes, bool cutBack);
    // Takes the file's own lock (flock), waiting at most the time given for another program
    // that holds it. False when it could not be had.
    bool lockWithin(int timeoutMs);
    // Puts what was written on the disk. A file system that cannot sync (EINVAL) has nothing
    // more to write.
    FileStatus sync();
    // Closes the file; a file system may report a failed write only here.
    FileStatus close();

private:
    SafeFile(FileDescriptor fd, const struct stat& seen);

    FileDescriptor m_fd;
    struct stat m_seen {};
};

} // namespace platform
