// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Bytes in memory handed out as a file's reads hand them out: a few at a time, so that rows,
// quotes and line breaks fall across the ends of reads, and a failed read where one is asked
// for. The tests of the row reader and of the report read their texts through it.
#pragma once

#include "csvrowreader.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <memory>

// Gives out the text `step` bytes at most at a time; a read at `failAt` bytes fails.
inline lab::CsvRowReader::Source bytesSource(QByteArray text, qsizetype step = 1 << 20,
                                             qsizetype failAt = -1) {
    auto given = std::make_shared<qsizetype>(0);
    return [text = std::move(text), step, failAt, given](char* into, qsizetype room) {
        if (failAt >= 0 && *given >= failAt) {
            return qsizetype(-1);
        }
        qsizetype count = std::min({room, step, text.size() - *given});
        if (failAt >= 0) {
            count = std::min(count, failAt - *given);
        }
        std::memcpy(into, text.constData() + *given, std::size_t(count));
        *given += count;
        return count;
    };
}
