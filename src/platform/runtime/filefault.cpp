// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filefault.h"

#include <QFile>
#include <cerrno>
#include <cstring>

namespace platform {

// Sorts errno values into kinds of fault and puts a fault into words for the user. The six numbers
// named here become kinds that carry error 0, while any other number is kept under Kind::System,
// because words() needs it to fetch the system's message.
FileFault FileFault::fromError(int error) {
    switch (error) {
    case ENOENT:
        return of(Kind::Absent);
    case EEXIST:
        return of(Kind::Taken);
    case ELOOP:
        return of(Kind::Link);
    case EISDIR:
        return of(Kind::Folder);
    case ENXIO:
        return of(Kind::NotRegular);
    case ENOTDIR:
        return of(Kind::NotFolder);
    default:
        return {Kind::System, error, {}};
    }
}

QString FileFault::words() const {
    const QString it = at.isEmpty() ? QStringLiteral("it") : QFile::decodeName(at);
    switch (kind) {
    // Leaves the switch for the strerror text below it. There is no default label, so a compiler
    // can warn when a new kind has no words.
    case Kind::System:
        break;
    case Kind::Absent:
        return it + QStringLiteral(" does not exist");
    case Kind::Taken:
        return it + QStringLiteral(" is there already");
    case Kind::Link:
        return it + QStringLiteral(" is a symbolic link");
    case Kind::Folder:
        return it + QStringLiteral(" is a folder");
    case Kind::NotRegular:
        return it + QStringLiteral(" is not a regular file");
    case Kind::NotFolder:
        return it + QStringLiteral(" is not a folder");
    case Kind::OtherOwner:
        return it + QStringLiteral(" belongs to another user");
    case Kind::OpenToOthers:
        return QStringLiteral("others may write into ") + it;
    case Kind::TooLarge:
        return it + QStringLiteral(" is larger than it can be");
    case Kind::WrittenInPart:
    // Both kinds read alike; only `kind` tells a caller whether the partial data stayed.
    case Kind::WrittenInPartUndone:
        return QStringLiteral("only part of ") + it + QStringLiteral(" could be written");
    case Kind::Busy:
        return QStringLiteral("another program holds the lock on ") + it;
    }
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    // With `at` set to "/tmp/x" this gives "/tmp/x: " and the message; without it, the message
    // stands alone, with no "it".
    return at.isEmpty() ? system : QFile::decodeName(at) + QStringLiteral(": ") + system;
}

} // namespace platform
