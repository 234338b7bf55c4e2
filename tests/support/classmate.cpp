// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "classmate.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <unistd.h>

namespace testsupport {

namespace {

// Steps into another account through the setpriv program, looked up on the search path at each
// call. asClassmate() asks canActAsClassmate() before it starts anything, while giveToClassmate()
// changes the owner directly and simply returns false when the system refuses.
QString setprivPath() {
    return QStandardPaths::findExecutable(QStringLiteral("setpriv"));
}

} // namespace

bool canActAsClassmate() {
    return ::geteuid() == 0 && !setprivPath().isEmpty();
}

bool asClassmate(const QString& program, const QStringList& arguments) {
    if (!canActAsClassmate()) {
        return false;
    }
    const QString id = QString::number(classmateId);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // The options have to stand before the program: setpriv takes what follows the program's name
    // as that program's own arguments.
    process.start(setprivPath(),
                  QStringList{QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                              QStringLiteral("--clear-groups"), program} +
                      arguments);
    // A program that cannot start, or runs past 30 seconds, fails at the wait; a crash is ruled
    // out before the exit code is read, since the code means nothing after one.
    return process.waitForFinished(30'000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool giveToClassmate(const QString& path) {
    return ::lchown(QFile::encodeName(path).constData(), classmateId, classmateId) == 0;
}

} // namespace testsupport
