// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A class list for a lab where many children share one login: a UTF-8 text file, one child's
// name a line, in any of the scripts the window draws, the first line perhaps naming the class
// ("# Class 4 B"). Each child picks a name from it before the drill, and the record keeps that
// name as the learner. A list that cannot be trusted to tell the children apart (a name twice,
// a name that hides a character, a line no name could be) is refused whole, with the line that
// fails: the drill then starts as it does without a list.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace lab {

// The most names a list may hold, the most characters a name may have, and the most bytes the
// file may take (every name of the most characters, each four bytes of UTF-8, with room for
// blank and comment lines).
inline constexpr qsizetype rosterNamesLimit = 1000;
inline constexpr qsizetype rosterNameLength = 80;
inline constexpr qsizetype rosterBytesLimit = 1024 * 1024;

struct Roster {
    // The class, as the first line names it after its "#"; empty where it names none.
    QString className;
    // In the file's order, each in Unicode's composed form, without blanks around it.
    QStringList names;
};

struct RosterReading {
    // The list, when it can be used.
    std::optional<Roster> roster;
    // Otherwise why not, in words for the teacher ("line 4 is longer than 80 characters"), and
    // the line it is about (from 1; 0 for the whole file).
    QString problem;
    qsizetype line = 0;
};

// The list the text of a file holds.
RosterReading rosterFromText(QByteArrayView bytes);

// The list in the file at the path: a regular file of anyone's, never reached through a link
// at its name, never waited on (a FIFO or a device is no list) and read only as far as the
// bound on its size.
RosterReading readRoster(const QString& path);

// The name as a part of a file name: its letters, marks and digits in any script kept, a
// hyphen kept but in front, every other character (a slash, a dot, a blank, a control or an
// invisible character) made an underscore, at most 64 characters; "_" for a name with nothing
// left. So "%l" in a record's path never leads out of the folder nor makes a hidden file.
QString fileSafeName(QStringView name);

} // namespace lab
