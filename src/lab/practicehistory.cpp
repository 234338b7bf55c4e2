// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practicehistory.h"

#include "labnames.h"
#include "practicestate.h"
#include "recordline.h"

#include <QByteArray>
#include <QFile>
#include <array>
#include <limits>
#include <optional>

#ifdef Q_OS_UNIX
#include "safefolder.h"
#endif

namespace lab {

namespace {

// The bytes read at a time, and the longest line kept: an answer of the box's 1,024
// characters, quoted, and the rest of its line take far less.
constexpr qsizetype pieceSize = 64 * 1024;
constexpr qsizetype longestLine = 64 * 1024;

enum Column : std::size_t {
    User = 1,
    Operation = 3,
    First = 4,
    Second = 5,
    Right = 8,
    Seconds = 9
};

// A whole number of at most the digits given, ASCII digits only.
std::optional<std::int64_t> wholeNumber(QByteArrayView text, qsizetype mostDigits) {
    if (text.isEmpty() || text.size() > mostDigits) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// "12.3" as 123 tenths.
std::optional<std::int64_t> tenthsIn(QByteArrayView text) {
    if (text.size() < 3 || text[text.size() - 2] != '.') {
        return std::nullopt;
    }
    const std::optional<std::int64_t> whole = wholeNumber(text.first(text.size() - 2), 15);
    const std::optional<std::int64_t> tenth = wholeNumber(text.last(1), 1);
    if (!whole || !tenth) {
        return std::nullopt;
    }
    return *whole * 10 + *tenth;
}

std::optional<arithmetic::Operation> operationWritten(QByteArrayView sign) {
    for (std::size_t index = 0; index < operationNames.size(); ++index) {
        if (sign == QByteArrayView(operationNames[index].written)) {
            return static_cast<arithmetic::Operation>(index);
        }
    }
    return std::nullopt;
}

// One line's fields: each a view of the line, or of the field's own scratch copy where doubled
// quotes had to be made single. The scratch space is kept from line to line.
struct LineFields {
    std::array<QByteArrayView, recordColumns.size()> views;
    std::array<QByteArray, recordColumns.size()> scratch;
    qsizetype count = 0;
};

// The fields of one line of CSV, its line break taken off, quotes undone where a field has
// them; false when the line is not CSV as RFC 4180 quotes it or has more fields than a record.
bool splitFields(QByteArrayView line, LineFields& fields) {
    fields.count = 0;
    qsizetype at = 0;
    while (true) {
        if (fields.count == qsizetype(fields.views.size())) {
            return false;
        }
        const auto field = std::size_t(fields.count++);
        if (at < line.size() && line[at] == '"') {
            ++at;
            const qsizetype start = at;
            bool doubled = false;
            while (true) {
                const qsizetype quote = line.indexOf('"', at);
                if (quote < 0) {
                    return false;
                }
                at = quote + 1;
                if (at < line.size() && line[at] == '"') {
                    doubled = true;
                    ++at;
                } else {
                    break;
                }
            }
            const QByteArrayView inside = line.sliced(start, at - 1 - start);
            if (doubled) {
                fields.scratch[field] = inside.toByteArray().replace("\"\"", "\"");
                fields.views[field] = fields.scratch[field];
            } else {
                fields.views[field] = inside;
            }
            if (at == line.size()) {
                return true;
            }
            if (line[at] != ',') {
                return false;
            }
            ++at;
        } else {
            const qsizetype comma = line.indexOf(',', at);
            const QByteArrayView text = line.sliced(at, (comma < 0 ? line.size() : comma) - at);
            if (text.contains('"')) {
                return false;
            }
            fields.views[field] = text;
            if (comma < 0) {
                return true;
            }
            at = comma + 1;
        }
    }
}

// Adds the line's Check when it is one of the user's, as Orlimo writes it. False when the line
// is not CSV at all.
bool addLine(QByteArrayView line, QByteArrayView user, LineFields& fields,
             arithmetic::PracticeState& state) {
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    // Another learner's line within one line of the file took no other line along: it is
    // passed over unread.
    const qsizetype comma = line.indexOf(',');
    if (comma >= 0 && !line.sliced(comma + 1).startsWith(user) && !line.contains('\n')) {
        return true;
    }
    if (!splitFields(line, fields)) {
        return false;
    }
    if (fields.count != qsizetype(fields.views.size()) || fields.views[User] != user) {
        return true;
    }
    const std::optional<arithmetic::Operation> operation =
        operationWritten(fields.views[Operation]);
    const std::optional<std::int64_t> first = wholeNumber(fields.views[First], 18);
    // The window's lower number is below 10^9.
    const std::optional<std::int64_t> second = wholeNumber(fields.views[Second], 9);
    const std::optional<std::int64_t> tenths = tenthsIn(fields.views[Seconds]);
    const QByteArrayView right = fields.views[Right];
    if (operation && first && second && tenths && (right == "1" || right == "0")) {
        state.add({*operation, *first, static_cast<std::int32_t>(*second)}, right == "1", *tenths);
    }
    return true;
}

// The record's lines as its bytes come: a line ends at a line feed outside quotes, so that an
// answer's line breaks stay in its line. A line that is no CSV and took line feeds along (a
// stray quote) gives them back: reading starts again after its first line feed, so one broken
// line takes no other along. At most a bounded number of bytes is held.
class LineReader {
public:
    LineReader(QByteArrayView user, arithmetic::PracticeState& state)
        : m_user(user)
        , m_state(state) {}

    void feed(QByteArrayView bytes) {
        if (m_skipping) {
            const qsizetype end = bytes.indexOf('\n');
            if (end < 0) {
                return;
            }
            m_skipping = false;
            bytes = bytes.sliced(end + 1);
        }
        m_held.append(bytes);
        readLines();
        // No Check is this long: the bytes held are a stray quote's, or one overlong line.
        while (m_held.size() > longestLine) {
            if (!giveBackAfterFirstLine()) {
                m_held.clear();
                m_scanned = 0;
                m_quoted = false;
                m_skipping = true;
            }
        }
    }

    void finish() {
        if (m_skipping) {
            return;
        }
        m_held.append('\n');
        readLines();
        // What is left is inside a quote never closed: a stray one.
        while (!m_held.isEmpty() && giveBackAfterFirstLine()) {
        }
    }

private:
    void readLines() {
        qsizetype start = 0;
        for (qsizetype at = m_scanned; at < m_held.size(); ++at) {
            const char c = m_held[at];
            if (c == '"') {
                m_quoted = !m_quoted;
            } else if (c == '\n' && !m_quoted) {
                const QByteArrayView line = QByteArrayView(m_held).sliced(start, at - start);
                const qsizetype inner = line.indexOf('\n');
                if (line.size() <= longestLine && !addLine(line, m_user, m_fields, m_state) &&
                    inner >= 0) {
                    at = start + inner;
                }
                start = at + 1;
            }
        }
        m_held.remove(0, start);
        m_scanned = m_held.size();
    }

    // Passes over the first line of the bytes held and reads the rest again as lines; false
    // when they hold no line feed.
    bool giveBackAfterFirstLine() {
        const qsizetype end = m_held.indexOf('\n');
        if (end < 0) {
            return false;
        }
        m_held.remove(0, end + 1);
        m_scanned = 0;
        m_quoted = false;
        readLines();
        return true;
    }

    QByteArrayView m_user;
    arithmetic::PracticeState& m_state;
    LineFields m_fields;
    QByteArray m_held;
    qsizetype m_scanned = 0; // the bytes held already looked at, m_quoted after them
    bool m_quoted = false;
    bool m_skipping = false; // passing over an overlong line to its line feed
};

} // namespace

void addPractisedChecks(const RecordSource& source, const QString& user,
                        arithmetic::PracticeState& state) {
    const QByteArray name = user.toUtf8();
    LineReader lines(name, state);
    QByteArray piece(pieceSize, Qt::Uninitialized);
    for (bool first = true;; first = false) {
        const qsizetype got = source(piece.data(), piece.size());
        if (got <= 0) {
            break;
        }
        QByteArrayView bytes(piece.constData(), got);
        if (first && bytes.startsWith("\xEF\xBB\xBF")) {
            bytes = bytes.sliced(3);
        }
        lines.feed(bytes);
    }
    lines.finish();
}

void addPractisedChecks(const QString& recordPath, const QString& user,
                        arithmetic::PracticeState& state) {
#ifdef Q_OS_UNIX
    platform::FileResult<platform::SafeFile> file = platform::SafeFolder::asGiven().openToRead(
        QFile::encodeName(recordPath), platform::Owners::User);
    if (!file) {
        return;
    }
    addPractisedChecks(
        [&file](char* into, qsizetype room) -> qsizetype {
            platform::FileResult<QByteArray> bytes = file->readUpTo(room - 1);
            if (!bytes) {
                return -1;
            }
            std::copy(bytes->cbegin(), bytes->cend(), into);
            return bytes->size();
        },
        user, state);
#else
    (void)recordPath;
    (void)user;
    (void)state;
#endif
}

} // namespace lab
