// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "csvrowreader.h"

#include "systemtext.h"

#include <algorithm>
#include <cstring>

namespace lab {

namespace {

// At least this much is asked of the source at a time, however short the rows.
constexpr qsizetype readSize = 256 * 1024;

constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");

// Where a field without quotes may end, or must stop being read.
bool endsPlainText(char c) {
    return c == ',' || c == '\n' || c == '\r' || c == '"' || c == '\0';
}

} // namespace

// With twice the limit in the buffer, a row under way leaves room behind it once it is moved to
// the front. The source is thus not asked to fill zero bytes, whose answer of 0 would pass for the
// text's end.
CsvRowReader::CsvRowReader(Source source, qsizetype rowLimit)
    : m_source(std::move(source))
    , m_limit(rowLimit)
    , m_buffer(std::max(2 * rowLimit, readSize), Qt::Uninitialized) {}

CsvRowReader::Step CsvRowReader::next() {
    m_fields.clear();
    m_spans.clear();
    m_scratch.clear();
    if (m_ended) {
        return Step::End;
    }
    // The fault was told before the rest of its row had been read; that rest goes first, or its
    // tail would be taken for a row.
    if (m_skipping && !skipToLineEnd()) {
        return Step::End;
    }
    if (!m_started) {
        m_started = true;
        // A source may give a single byte at a time, so reading goes on until three are held or
        // the text ends.
        while (m_end - m_at < byteOrderMark.size() && readMore()) {
        }
        if (QByteArrayView(rowBytes(), m_end - m_at).startsWith(byteOrderMark)) {
            m_at += byteOrderMark.size();
        }
    }
    return readRow();
}

CsvRowReader::Need CsvRowReader::need(qsizetype offset) {
    // Asked before looking at what is held, so that the verdict does not hang on how much the
    // source gave at once. With a limit of 10, offsets 0 to 9 may be read.
    if (offset >= m_limit) {
        return Need::TooLong;
    }
    // Reading more may move the row within the buffer: offsets stay good, but pointers taken from
    // rowBytes() before the call do not.
    while (m_at + offset >= m_end) {
        if (!readMore()) {
            return Need::TextEnded;
        }
    }
    return Need::Have;
}

bool CsvRowReader::readMore() {
    if (m_sourceEnded) {
        return false;
    }
    if (m_at > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_at, std::size_t(m_end - m_at));
        m_end -= m_at;
        m_at = 0;
    }
    const qsizetype got = m_source(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got <= 0) {
        m_sourceEnded = true;
        m_readFailed = got < 0;
        return false;
    }
    m_end += got;
    m_bytesRead += got;
    return true;
}

CsvRowReader::Step CsvRowReader::readRow() {
    m_rowLine = m_line;
    // A text that is over where a row would begin makes no row, so a last line feed is not
    // followed by an empty one.
    if (need(0) == Need::TextEnded) {
        return endAt(m_readFailed ? Ending::ReadFailed : Ending::Whole);
    }
    qsizetype offset = 0;
    qsizetype breaks = 0; // line feeds inside quotes
    for (;;) {
        const Need field = need(offset);
        if (field == Need::TooLong) {
            return passOver(Fault::TooLong);
        }
        // After a last comma the text may be over: plainField() then adds an empty field, and "a,"
        // gives two.
        const Step read = field == Need::Have && rowBytes()[offset] == '"'
                              ? quotedField(offset, breaks)
                              : plainField(offset);
        if (read != Step::Row) {
            return read;
        }
        const Need after = need(offset);
        if (after == Need::TooLong) {
            return passOver(Fault::TooLong);
        }
        if (after == Need::TextEnded) {
            // A last row without a line break counts, but not when a failed read cut it short.
            if (m_readFailed) {
                return endAt(Ending::ReadFailed);
            }
            m_rowBroken = false;
            break;
        }
        const char c = rowBytes()[offset];
        if (c == ',') {
            ++offset;
            continue;
        }
        if (c == '\n') {
            offset += 1;
        } else if (c == '\r' && need(offset + 1) == Need::Have && rowBytes()[offset + 1] == '\n') {
            offset += 2;
        } else {
            return passOver(Fault::TextAfterQuote); // only a quoted field stops elsewhere
        }
        m_rowBroken = true;
        break;
    }
    // A NUL inside quotes is found only here, as quotedField() looks for nothing but quotes.
    const QByteArrayView row(rowBytes(), offset);
    if (row.contains('\0')) {
        return endAt(Ending::NulByte);
    }
    if (!platform::isUtf8(row)) {
        // The row's end is known: the whole of it is passed over.
        m_fault = Fault::NotUtf8;
        m_at += offset;
        m_line = m_rowLine + breaks + 1;
        return Step::Fault;
    }
    // The views are made last: until here the buffer could still move and the scratch space grow,
    // and either would leave them pointing at the wrong bytes.
    for (const Span& span : m_spans) {
        m_fields.emplace_back(
            span.unquoted ? m_scratch.constData() + span.from : rowBytes() + span.from, span.size);
    }
    m_at += offset;
    m_line = m_rowLine + breaks + (m_rowBroken ? 1 : 0);
    return Step::Row;
}

// Leaves the offset on the comma or line break that ends the field, or at the text's end, for
// readRow() to judge.
CsvRowReader::Step CsvRowReader::plainField(qsizetype& offset) {
    const qsizetype from = offset;
    for (;;) {
        const Need held = need(offset);
        if (held == Need::TooLong) {
            return passOver(Fault::TooLong);
        }
        if (held == Need::TextEnded) {
            break;
        }
        const char* begin = rowBytes() + offset;
        const char* end = m_buffer.constData() + m_end;
        const char* at = std::find_if(begin, end, endsPlainText);
        offset += at - begin;
        // Nothing held ends the field: the offset is now just past the bytes held, so need() reads
        // more.
        if (at == end) {
            continue;
        }
        const char c = *at;
        if (c == ',' || c == '\n') {
            break;
        }
        if (c == '\0') {
            return endAt(Ending::NulByte);
        }
        if (c == '"') {
            return passOver(Fault::StrayQuote);
        }
        const Need next = need(offset + 1); // c is a carriage return
        if (next == Need::TooLong) {
            return passOver(Fault::TooLong);
        }
        if (next == Need::Have && rowBytes()[offset + 1] == '\n') {
            break;
        }
        return passOver(Fault::StrayCarriageReturn);
    }
    m_spans.push_back({from, offset - from, false});
    return Step::Row;
}

// Comes in with the offset on the opening quote and leaves it just behind the closing one; line
// feeds passed on the way are added to breaks for the line count.
CsvRowReader::Step CsvRowReader::quotedField(qsizetype& offset, qsizetype& breaks) {
    ++offset;
    const qsizetype from = offset;
    bool doubled = false;
    for (;;) {
        const Need held = need(offset);
        if (held == Need::TooLong) {
            return passOver(Fault::TooLong);
        }
        if (held == Need::TextEnded) {
            return m_readFailed ? endAt(Ending::ReadFailed) : passOver(Fault::QuoteNeverClosed);
        }
        const char* begin = rowBytes() + offset;
        const char* end = m_buffer.constData() + m_end;
        const char* quote = std::find(begin, end, '"');
        breaks += std::count(begin, quote, '\n');
        offset += quote - begin;
        if (quote == end) {
            continue;
        }
        // A quote ends the field only if no second one follows, and that byte may not have been
        // read yet.
        const Need next = need(offset + 1);
        if (next == Need::TooLong) {
            return passOver(Fault::TooLong);
        }
        if (next == Need::Have && rowBytes()[offset + 1] == '"') {
            doubled = true;
            offset += 2;
            continue;
        }
        break;
    }
    if (doubled) {
        const qsizetype at = m_scratch.size();
        // In "a""b" the bytes between the outer quotes are a""b, four of them, which become the
        // three of a"b in the scratch space. The span keeps an index, since a later append may
        // move that space.
        m_scratch.append(
            QByteArrayView(rowBytes() + from, offset - from).toByteArray().replace("\"\"", "\""));
        m_spans.push_back({at, m_scratch.size() - at, true});
    } else {
        m_spans.push_back({from, offset - from, false});
    }
    ++offset;
    return Step::Row;
}

CsvRowReader::Step CsvRowReader::passOver(Fault fault) {
    m_fault = fault;
    const QByteArrayView held(rowBytes(), m_end - m_at);
    const qsizetype lineFeed = held.indexOf('\n');
    // A NUL on the line at fault outranks the fault and ends the text.
    if (held.first(lineFeed < 0 ? held.size() : lineFeed).contains('\0')) {
        return endAt(Ending::NulByte);
    }
    if (lineFeed >= 0) {
        m_at += lineFeed + 1;
        m_line = m_rowLine + 1;
    } else {
        m_at = m_end;
        m_skipping = true;
    }
    return Step::Fault;
}

bool CsvRowReader::skipToLineEnd() {
    for (;;) {
        // The fault itself was already told, so a text that ends here only has its ending left to
        // tell.
        if (m_at == m_end && !readMore()) {
            m_skipping = false;
            endAt(m_readFailed ? Ending::ReadFailed : Ending::Whole);
            return false;
        }
        const QByteArrayView held(rowBytes(), m_end - m_at);
        const qsizetype lineFeed = held.indexOf('\n');
        if (held.first(lineFeed < 0 ? held.size() : lineFeed).contains('\0')) {
            m_skipping = false;
            endAt(Ending::NulByte);
            return false;
        }
        if (lineFeed >= 0) {
            m_at += lineFeed + 1;
            m_line = m_rowLine + 1;
            m_skipping = false;
            return true;
        }
        // Nothing of the row is kept, so its rest may be longer than the buffer.
        m_at = m_end;
    }
}

// Drops what is still held and marks the source as ended, so that each later next() gives End
// again without reading, and ending() keeps its answer.
CsvRowReader::Step CsvRowReader::endAt(Ending ending) {
    m_ending = ending;
    m_ended = true;
    m_sourceEnded = true;
    m_at = m_end;
    m_skipping = false;
    return Step::End;
}

} // namespace lab
