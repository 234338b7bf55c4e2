// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A learner's state in the practice of facts rebuilt from a record: each of the learner's own
// lines, in the order written, added as its Check was, so that the state is the one the runs
// that wrote them built. The record is read as its bytes stream by, a bounded piece at a time;
// a line that is not a Check of the learner's, or not as Orlimo writes one, is passed over.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>

namespace arithmetic {
class PracticeState;
} // namespace arithmetic

namespace lab {

// Reads into the room given: how many bytes came, 0 at the text's end, -1 when the read failed
// (which ends the text).
using RecordSource = std::function<qsizetype(char* into, qsizetype room)>;

// Adds the user's Checks in the record text to the state.
void addPractisedChecks(const RecordSource& source, const QString& user,
                        arithmetic::PracticeState& state);

// The same from the record file at the path: a regular file of the user's own, never reached
// through a link at its name nor waited on (a FIFO or a device is no record). A file that cannot
// be read adds nothing.
void addPractisedChecks(const QString& recordPath, const QString& user,
                        arithmetic::PracticeState& state);

} // namespace lab
