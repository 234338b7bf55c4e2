// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A classmate: another account of the lab, for the tests of what a learner can plant in a
// folder the class shares. Only root can act as another account, so these steps are for the
// rows that run as root; elsewhere they say they cannot be taken.
#pragma once

#include <QStringList>
#include <sys/types.h>

class QString;

namespace testsupport {

// The classmate's account: the one with no other use, nobody.
inline constexpr uid_t classmateId = 65534;

// Whether the test can act as the classmate here: it runs as root, and setpriv is there.
bool canActAsClassmate();

// Runs the program with its arguments as the classmate, with no groups of root's (setpriv):
// true when it ran and ended with status 0. What it printed fails the test's output.
bool asClassmate(const QString& program, const QStringList& arguments);

// Gives the file (not what a link at the path leads to) to the classmate: true when done.
bool giveToClassmate(const QString& path);

} // namespace testsupport
