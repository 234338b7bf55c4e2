// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A learner's state in the practice of facts rebuilt from a record: each of the learner's own
// lines, in the order written, added as its Check was, so that the state is the one the runs
// that wrote them built. The learner is the user, or on an account many children share, the
// name one of them picked from the class list (recordline.h: learnerOf). The record is read a row
// at a time as its bytes stream in (csvrowreader.h); a line that is not a Check of the learner's,
// or not whole as Orlimo writes one, is passed over, and a file that does not begin with the
// record's header adds nothing.
#pragma once

#include "csvrowreader.h"

#include <QString>

namespace arithmetic {
class PracticeState;
} // namespace arithmetic

namespace lab {

// Adds the learner's Checks on the user's account in the record text to the state: the lines
// of the user whose learner (recordline.h: learnerOf) is the one given, the user's own name
// where no class list is used.
void addPractisedChecks(const CsvRowReader::Source& source, const QString& user,
                        const QString& learner, arithmetic::PracticeState& state);

// The user's own Checks, where no class list is used: the user is the learner.
void addPractisedChecks(const CsvRowReader::Source& source, const QString& user,
                        arithmetic::PracticeState& state);

// The same from the record file at the path: a regular file of the user's own, never reached
// through a link at its name nor waited on (a FIFO or a device is no record). A file that
// cannot be read adds nothing.
void addPractisedChecks(const QString& recordPath, const QString& user, const QString& learner,
                        arithmetic::PracticeState& state);
void addPractisedChecks(const QString& recordPath, const QString& user,
                        arithmetic::PracticeState& state);

} // namespace lab
