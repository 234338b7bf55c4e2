// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pathdescription.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <sys/stat.h>

namespace testsupport {

// Turns what lstat tells of a path into text, so that a description taken before a step can be
// compared with one taken after it. Devices return early with their number, mode and inode; other
// kinds add owner, size and modification time, then a link its target and a smaller regular file
// its hash. Any failure of lstat gives "absent".
QString describePath(const QString& path) {
    struct stat seen {};
    if (::lstat(QFile::encodeName(path).constData(), &seen) != 0) {
        return QStringLiteral("absent");
    }
    if (S_ISCHR(seen.st_mode) || S_ISBLK(seen.st_mode)) {
        return QStringLiteral("device %1 mode %2 inode %3")
            .arg(seen.st_rdev)
            .arg(seen.st_mode, 0, 8)
            .arg(seen.st_ino);
    }
    // The mode is in octal and includes the bits for the kind, so a regular file with permissions
    // 644 reads 100644.
    QString description = QStringLiteral("mode %1 uid %2 size %3 inode %4 modified %5.%6")
                              .arg(seen.st_mode, 0, 8)
                              .arg(seen.st_uid)
                              .arg(seen.st_size)
                              .arg(seen.st_ino)
                              .arg(seen.st_mtim.tv_sec)
                              .arg(seen.st_mtim.tv_nsec);
    if (S_ISLNK(seen.st_mode)) {
        description += " to " + QFileInfo(path).symLinkTarget();
    } else if (S_ISREG(seen.st_mode) && seen.st_size < (1 << 20)) {
        // Only regular files reach the open, so a named pipe cannot block it. Files of 1 << 20
        // (1048576) bytes or more are described by the fields above alone, as is a file that
        // cannot be opened.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            description +=
                ' ' + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        }
    }
    return description;
}

} // namespace testsupport
