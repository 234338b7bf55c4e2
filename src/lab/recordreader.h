// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One record file read into the teacher's summary as its bytes stream by, whatever its size:
// its header (quoted or not, after a byte-order mark or none, with or without a line break),
// then each line that is a Check Orlimo wrote, counted; every other line passed over with its
// number and why, and reading goes on. A file of another account holds that account's Checks
// only: a line it holds for anyone else is not counted, but told.
#pragma once

#include "csvrowreader.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace lab {

class Summary;

struct RecordReading {
    // Why the file is no record at all (it is empty, or its first line is not the header):
    // nothing in it is counted.
    std::optional<QString> refusal;
    // The first lines passed over, each with its number and why ("line 3 has 9 fields, not
    // 10"), and how many there were in all.
    QStringList skipped;
    std::int64_t skippedLines = 0;
    // The lines for another account than the file's owner: how many, the first of them, and
    // the first few names they give, as shown to the teacher.
    std::int64_t othersLines = 0;
    qsizetype firstOthersLine = 0;
    QStringList othersNames;
    // How the text ended: at its end, or at a NUL byte or a failed read on `endingLine`, the
    // rest unread.
    CsvRowReader::Ending ending = CsvRowReader::Ending::Whole;
    qsizetype endingLine = 0;

    // Whether any of it was passed over.
    bool passedOver() const {
        return refusal || skippedLines > 0 || othersLines > 0 ||
               ending != CsvRowReader::Ending::Whole;
    }
};

// How many of the lines passed over a reading names; the rest it counts.
inline constexpr qsizetype skippedLinesNamed = 5;

// Reads the record from the source into the summary, its Checks counted as from the file
// numbered `file`. With an owner (the login name of the file's owner), only the lines of that
// user are counted; without, every line is counted for the user it names.
RecordReading readRecord(const CsvRowReader::Source& source, std::size_t file,
                         const std::optional<QString>& owner, Summary& summary);

} // namespace lab
