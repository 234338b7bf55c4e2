// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "account.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace lab {

#ifdef Q_OS_UNIX
QString accountNameOf(uid_t user) {
    if (const passwd* entry = ::getpwuid(user); entry && entry->pw_name && *entry->pw_name) {
        return QFile::decodeName(entry->pw_name);
    }
    return QString::number(user);
}
#endif

QString accountName() {
#ifdef Q_OS_UNIX
    return accountNameOf(::geteuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

QString expandedRecordPath(const QString& path, const QString& account) {
    // A name from a directory service could hold a slash; it must not lead out of the folder.
    return QString(path).replace(QStringLiteral("%u"), QString(account).replace(u'/', u'_'));
}

} // namespace lab
