// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Who is drilling: the name of the account the program runs as, which the record writes and
// which stands for "%u" in a record's path; and whose a file is, by which the report knows
// whose Checks a record may hold.
#pragma once

#include <QString>

#ifdef Q_OS_UNIX
#include <sys/types.h>
#endif

namespace lab {

// The account's login name as the password database has it for the effective user (what
// `id -un` prints), whether or not the program has a terminal; the user's number when the
// database has no name for it.
QString accountName();

#ifdef Q_OS_UNIX
// The login name of the account with that number, as accountName() gives it.
QString accountNameOf(uid_t user);
#endif

// The path with each "%u" replaced by the account's name (any "/" in it by "_"), and each "%l"
// by the learner's name made safe for a file name (roster.h: fileSafeName); the learner is the
// account where no class list is used.
QString expandedRecordPath(const QString& path, const QString& account);
QString expandedRecordPath(const QString& path, const QString& account, const QString& learner);

} // namespace lab
