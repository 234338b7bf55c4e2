// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Follows CSV bytes as they stream by, without keeping them: where the row under way began,
// whether it stands inside quotes, how many fields it has so far and whether it has a quote
// where none may be. What the record needs to know of a file's end before it appends to it:
// whether the last row is whole, cut inside its quotes, or only lacks its line feed.
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace lab {

class CsvScanner {
public:
    // Reads on from where the last bytes ended.
    void feed(QByteArrayView bytes);

    // How many bytes have been fed.
    qint64 scanned() const { return m_scanned; }
    // Where the row under way began, from the first byte fed: just after the last line feed
    // that ended a row (a line feed inside quotes ends none), or 0.
    qint64 rowStart() const { return m_rowStart; }
    // Whether the bytes fed end where a row ends.
    bool atRowEnd() const { return m_rowStart == m_scanned; }
    // Whether the row under way stands inside a quoted field.
    bool inQuotes() const { return m_state == State::Quoted; }
    // The fields the row under way has so far: one more than its commas outside quotes.
    int fields() const { return m_fields; }
    // Whether the row under way has a quote inside a field that is not quoted, or text after
    // a closing quote: no CSV that a program wrote. Such a quote is read as a character, as
    // spreadsheets read it, so the row still ends at the next line feed.
    bool malformed() const { return m_malformed; }

private:
    enum class State { FieldStart, Plain, Quoted, QuoteInQuoted };

    State m_state = State::FieldStart;
    qint64 m_scanned = 0;
    qint64 m_rowStart = 0;
    int m_fields = 1;
    bool m_malformed = false;
};

} // namespace lab
