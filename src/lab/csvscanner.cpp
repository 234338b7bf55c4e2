// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "csvscanner.h"

namespace lab {

void CsvScanner::feed(QByteArrayView bytes) {
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        const qint64 position = m_scanned + at;
        switch (m_state) {
        case State::Quoted:
            if (c == '"') {
                m_state = State::QuoteInQuoted;
            }
            continue;
        case State::QuoteInQuoted:
            if (c == '"') { // a doubled quote, inside the field still
                m_state = State::Quoted;
                continue;
            }
            break;
        case State::FieldStart:
            if (c == '"') {
                m_state = State::Quoted;
                continue;
            }
            break;
        case State::Plain:
            break;
        }
        // Outside quotes: a comma ends the field, a line feed the row (a carriage return before
        // it is the last field's, as CSV read with either line end has it).
        if (c == ',') {
            ++m_fields;
            m_state = State::FieldStart;
        } else if (c == '\n') {
            m_rowStart = position + 1;
            m_fields = 1;
            m_malformed = false;
            m_state = State::FieldStart;
        } else {
            if (c == '"' || m_state == State::QuoteInQuoted) {
                m_malformed = true;
            }
            m_state = State::Plain;
        }
    }
    m_scanned += bytes.size();
}

} // namespace lab
