// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "account.h"

#include "roster.h"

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
    return expandedRecordPath(path, account, account);
}

QString expandedRecordPath(const QString& path, const QString& account, const QString& learner) {
    // A name from a directory service could hold a slash; it must not lead out of the folder.
    const QString user = QString(account).replace(u'/', u'_');
    const QString picked = fileSafeName(learner);
    // In one pass, so that a "%l" in the account's name is never taken for the learner's.
    QString expanded;
    for (qsizetype at = 0; at < path.size(); ++at) {
        const QStringView rest = QStringView(path).sliced(at);
        if (rest.startsWith(u"%u")) {
            expanded += user;
            ++at;
        } else if (rest.startsWith(u"%l")) {
            expanded += picked;
            ++at;
        } else {
            expanded += path[at];
        }
    }
    return expanded;
}

} // namespace lab
