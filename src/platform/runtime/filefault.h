// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Why a file could not be read, written or trusted: what stood where a file or folder of the
// user's was expected, or the system's error. The safe-file calls (SafeFolder, SafeFile,
// NewFile) return it rather than print it, so that each caller decides what the user is told.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

struct FileFault {
    enum class Kind {
        System,              // the system's error, in `error`
        Absent,              // nothing there
        Taken,               // the name is taken, where a new file was to be made
        Link,                // a symbolic link, which is not followed
        Folder,              // a folder where a file was expected
        NotRegular,          // a FIFO, a device or a socket where a file was expected
        NotFolder,           // anything else where a folder was expected (a link, a file)
        OtherOwner,          // another account's
        OpenToOthers,        // a folder that another account may write into
        TooLarge,            // larger than the bound the reader set
        WrittenInPart,       // a write stopped short, and what it wrote stays
        WrittenInPartUndone, // a write stopped short, and the file was cut back to before it
        Busy,                // another program holds its lock
    };

    Kind kind = Kind::System;
    int error = 0; // the system's error number, for Kind::System
    QByteArray at; // where the fault was found, when not at the file asked for itself

    // The fault for the error number an open, make or rename left: a link refused by
    // O_NOFOLLOW, a FIFO without a reader (ENXIO), what O_DIRECTORY refused, a taken name and
    // a missing one have kinds of their own.
    static FileFault fromError(int error);
    static FileFault of(Kind kind, QByteArray at = {}) { return {kind, 0, std::move(at)}; }

    // In words, about "it" or, when `at` is set, about that path: "it is a symbolic link",
    // "/tmp/x belongs to another user".
    QString words() const;
};

// The outcome of a step that gives nothing back: no fault, or the fault.
using FileStatus = std::optional<FileFault>;

} // namespace platform
