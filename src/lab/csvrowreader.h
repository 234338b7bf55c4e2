// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// CSV read a row at a time as its bytes stream in, holding one row at most, whatever the size
// of the text: each row's fields, in UTF-8 as RFC 4180 quotes them, and the line it began on.
// A row that cannot be read (longer than the limit, not UTF-8, a quote where none may be, a
// quote never closed) is told and passed over, and reading goes on at the line after the one
// it began on, so that one broken line never takes the lines after it along. A NUL byte, which
// no text holds (a hole in a file reads as NULs), or a failed read ends the text there. A
// UTF-8 byte-order mark in front, as spreadsheets write one, is passed over.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <vector>

namespace lab {

class CsvRowReader {
public:
    // Reads into the room given: how many bytes came, 0 at the text's end, -1 when the read
    // failed (which ends the text).
    using Source = std::function<qsizetype(char* into, qsizetype room)>;

    enum class Step {
        Row,   // fields() and line() describe the row until the next step
        Fault, // fault() tells why the row at line() was passed over
        End,   // the text is over: ending() tells how
    };
    enum class Fault {
        TooLong,             // longer than the limit
        NotUtf8,             // bytes that are not UTF-8 text
        QuoteNeverClosed,    // the text ends inside quotes
        TextAfterQuote,      // a closing quote with more than a comma or a line break after it
        StrayQuote,          // a quote inside a field that is not in quotes
        StrayCarriageReturn, // a carriage return not before a line feed, outside quotes
    };
    enum class Ending {
        Whole,      // every byte was read
        NulByte,    // at a NUL byte, on line(): the rest is not read
        ReadFailed, // a read failed, after line(): the rest could not be read
    };

    // A row may take up to rowLimit bytes, its line break included.
    CsvRowReader(Source source, qsizetype rowLimit);

    Step next();

    // The line the row or the fault began on, from 1.
    qsizetype line() const { return m_rowLine; }
    // The row's fields, with their quotes taken away: valid until the next step.
    const std::vector<QByteArrayView>& fields() const { return m_fields; }
    // Whether the row ended with a line break, rather than with the end of the text.
    bool rowEndsWithLineBreak() const { return m_rowBroken; }
    Fault fault() const { return m_fault; }
    Ending ending() const { return m_ending; }
    // How many bytes the source gave.
    qint64 bytesRead() const { return m_bytesRead; }

private:
    // Where a field lies: in the bytes held, from the row's start, or in the scratch space of
    // the fields whose doubled quotes were made single.
    struct Span {
        qsizetype from;
        qsizetype size;
        bool unquoted; // in m_scratch
    };
    enum class Need { Have, TextEnded, TooLong };

    // Whether the byte `offset` bytes into the row is held, reading more if need be.
    Need need(qsizetype offset);
    // Reads more behind the bytes held, moving the row under way to the front first.
    bool readMore();
    // Reads the row that begins at m_at. Returns the step it makes.
    Step readRow();
    Step quotedField(qsizetype& offset, qsizetype& breaks);
    Step plainField(qsizetype& offset);
    // Passes over the row at fault, to the line after the one it began on.
    Step passOver(Fault fault);
    // Goes on passing over bytes until a line feed.
    bool skipToLineEnd();
    Step endAt(Ending ending);
    const char* rowBytes() const { return m_buffer.constData() + m_at; }

    Source m_source;
    qsizetype m_limit;
    QByteArray m_buffer;
    qsizetype m_at = 0;  // where the row under way begins in the buffer
    qsizetype m_end = 0; // where the bytes held end
    bool m_sourceEnded = false;
    bool m_ended = false;
    bool m_readFailed = false;
    bool m_started = false;  // whether the byte-order mark has been looked for
    bool m_skipping = false; // passing over the rest of a row at fault
    qsizetype m_line = 1;    // the line at m_at
    qint64 m_bytesRead = 0;

    qsizetype m_rowLine = 1;
    bool m_rowBroken = false;
    Fault m_fault = Fault::TooLong;
    Ending m_ending = Ending::Whole;
    std::vector<Span> m_spans;
    std::vector<QByteArrayView> m_fields;
    QByteArray m_scratch;
};

} // namespace lab
