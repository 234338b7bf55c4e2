// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordfile.h"

#include "recordline.h"

#include <QByteArray>
#include <QFile>

#ifdef Q_OS_UNIX
#include "safefolder.h"

#include <sys/stat.h>
#endif

namespace lab {

#ifdef Q_OS_UNIX

namespace {

using platform::FileFault;
using platform::FileStatus;

// What went wrong, in the words the learner's teacher reads on standard error.
QString inWords(const FileFault& fault) {
    switch (fault.kind) {
    case FileFault::Kind::Absent:
        return QStringLiteral("its folder does not exist"); // the file itself is made
    case FileFault::Kind::WrittenInPartUndone:
        return QStringLiteral("only part of the line could be written, so none is kept");
    case FileFault::Kind::WrittenInPart:
        return QStringLiteral("only part of the line could be written");
    default:
        return fault.words();
    }
}

} // namespace

std::optional<QString> appendToRecord(const QString& path, QByteArrayView lines) {
    // Not following a link at the file's own place, and not blocking on a FIFO or a device
    // that might be there instead of a file; what was opened is then judged, not a name that
    // could have been swapped since. The record's folder may be one all learners share, so it
    // is not the program's to judge.
    platform::FileResult<platform::SafeFile> file = platform::SafeFolder::asGiven().openToAppend(
        QFile::encodeName(path), 0640, platform::Owners::User);
    if (!file) {
        return inWords(file.fault());
    }
    // Other Orlimos appending to the file hold the lock while they look at its size and write,
    // so only one of them writes the header of a new file, and a line cut short by a full disk
    // can be taken back whole. A file that stays locked is written without it.
    const bool locked = file->lockWithin(recordLockTimeoutMs);
    if (locked) {
        if (const FileStatus fault = file->refresh()) {
            return inWords(*fault);
        }
    }
    QByteArray bytes = file->seen().st_size == 0 ? recordHeader() : QByteArray();
    bytes.append(lines);
    if (!bytes.isEmpty()) {
        if (const FileStatus fault = file->appendInOneWrite(bytes, locked)) {
            return inWords(*fault);
        }
    }
    if (const FileStatus fault = file->close()) {
        return inWords(*fault);
    }
    return std::nullopt;
}

#else

std::optional<QString> appendToRecord(const QString&, QByteArrayView) {
    return QStringLiteral("records are kept only on POSIX systems");
}

#endif

} // namespace lab
