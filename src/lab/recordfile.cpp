// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordfile.h"

#include "csvscanner.h"
#include "fallbackname.h"
#include "recordline.h"
#include "systemtext.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <algorithm>

#ifdef Q_OS_UNIX
#include "safefolder.h"

#include <sys/stat.h>
#endif

namespace lab {

#ifdef Q_OS_UNIX

namespace {

using platform::FileFault;
using platform::FileResult;
using platform::FileStatus;
using platform::SafeFile;
using platform::SafeFolder;
using Kind = FileFault::Kind;

// Readable by the owner and the group (the teachers, in a lab's records folder).
constexpr mode_t recordMode = 0640;
// How often a name found taken and then gone is tried again, and how many random fallback
// names are tried before giving up: that many taken in a row is no accident.
constexpr int namesTried = 16;
// The bytes read at a time when a file's rows are followed to its end.
constexpr qsizetype scanChunk = 64 * 1024;
// The most of a line that is taken back as cut short: more than any line the window writes
// (an answer of 1,024 characters, at most 3 bytes each in UTF-8, its quotes doubled, and a
// few short fields).
constexpr qint64 longestCutLine = 16 * 1024;
// How every line the window writes begins: its time ("2026-03-14T09:05:02+05:30") and a
// comma. '9' stands for a digit and '+' for either sign.
constexpr QByteArrayView lineStart("9999-99-99T99:99:99+99:99,");

// What went wrong, in the words the learner's teacher reads.
QString inWords(const FileFault& fault) {
    switch (fault.kind) {
    case Kind::Absent:
        return QStringLiteral("its folder does not exist"); // the file itself is made
    case Kind::NotFolder:
        return QStringLiteral("its folder is not a folder");
    case Kind::WrittenInPartUndone:
        return QStringLiteral("only part of the line could be written, so none is kept");
    case Kind::WrittenInPart:
        return QStringLiteral("only part of the line could be written");
    default:
        return fault.words();
    }
}

// Whether the bytes begin as a line of the window's does, as far as they go.
bool beginsAsALine(QByteArrayView bytes) {
    const qsizetype compared = std::min(bytes.size(), lineStart.size());
    for (qsizetype at = 0; at < compared; ++at) {
        const char wanted = lineStart[at];
        const char c = bytes[at];
        const bool matches = wanted == '9'   ? (c >= '0' && c <= '9')
                             : wanted == '+' ? (c == '+' || c == '-')
                                             : c == wanted;
        if (!matches) {
            return false;
        }
    }
    return true;
}

// Whether the bytes are a part of one line of the window's, cut short: they begin as one, and
// no other line of the window's begins inside them (which would make them more than one line).
bool isCutLine(QByteArrayView bytes) {
    if (!beginsAsALine(bytes)) {
        return false;
    }
    for (qsizetype at = bytes.indexOf('\n'); at >= 0; at = bytes.indexOf('\n', at + 1)) {
        if (at + 1 < bytes.size() && beginsAsALine(bytes.sliced(at + 1))) {
            return false;
        }
    }
    return true;
}

// Whether a row that lacks only its line feed is a whole line of the window's. A line without
// the learner's column ends with the seconds, to a tenth, which a cut would have shortened; one
// with it ends with the learner's name in quotes, which a cut would have left open. A record
// kept with a class list writes only lines of the learner's width, so there a row as wide as a
// line without it is one cut short before the name.
bool endsAsALine(QByteArrayView row, int fields, bool inQuotes, bool withLearner) {
    const int plain = int(recordColumns.size());
    if (fields == plain && !withLearner) {
        return row.size() >= 2 && row.back() >= '0' && row.back() <= '9' &&
               row[row.size() - 2] == '.';
    }
    return fields == plain + 1 && !inQuotes && row.endsWith('"');
}

// Opens the file at the name to append to, made anew with the record's mode when nothing is
// there (`made`). After a Taken, any failure to open says the name is not the user's to write.
FileResult<SafeFile> openOrMake(const SafeFolder& folder, QByteArrayView name, bool& taken,
                                bool& made) {
    taken = false;
    made = false;
    FileFault fault = FileFault::of(Kind::Busy);
    for (int attempt = 0; attempt < namesTried; ++attempt) {
        FileResult<SafeFile> fresh = folder.createToAppend(name, recordMode);
        if (fresh || fresh.fault().kind != Kind::Taken) {
            made = bool(fresh);
            return fresh;
        }
        FileResult<SafeFile> opened = folder.openToAppend(name, platform::Owners::User);
        if (opened || opened.fault().kind != Kind::Absent) {
            taken = !opened;
            return opened;
        }
        fault = opened.fault(); // gone between the two looks: make it again
    }
    return fault;
}

// Removes a file made a moment ago that nothing could be written into (a full disk): left,
// an empty record would stand for a learner who never played.
void discardIfEmpty(const SafeFolder& folder, QByteArrayView name, SafeFile& file) {
    if (!file.refresh() && file.seen().st_size == 0) {
        folder.removeIfSame(name, file.seen());
    }
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray() : path.first(slash + 1);
}

QByteArray nameOf(const QByteArray& path) {
    return path.sliced(path.lastIndexOf('/') + 1);
}

} // namespace

RecordFile::RecordFile(QString path, bool withLearner)
    : m_path(std::move(path))
    , m_withLearner(withLearner) {}

RecordOutcome RecordFile::append(QByteArrayView lines) {
    // Not following a link at the file's own place, and not blocking on a FIFO or a device
    // that might be there instead of a file; what was opened is then judged, not a name that
    // could have been swapped since. The record's folder may be one all learners share, so it
    // is not the program's to judge.
    bool taken = false;
    bool made = false;
    const SafeFolder folder = SafeFolder::asGiven();
    const QByteArray name = platform::bytesOfText(m_path);
    FileResult<SafeFile> file = openOrMake(folder, name, taken, made);
    if (file) {
        if (const std::optional<FileFault> fault = appendTo(*file, lines)) {
            if (made) {
                discardIfEmpty(folder, name, *file);
            }
            return {inWords(*fault), {}};
        }
        m_keptIn = m_path;
        return {};
    }
    if (!taken) {
        return {inWords(file.fault()), {}};
    }
    // Another account's file, a link, a FIFO or a folder stands at the record's name: a
    // classmate may have put it there before the learner first played.
    const QString why = inWords(file.fault());
    if (const std::optional<FileFault> fault = appendToFallback(lines)) {
        return {QStringLiteral("%1, and no file beside it could take the lines: %2")
                    .arg(why, inWords(*fault)),
                why};
    }
    return {{}, why};
}

std::optional<FileFault> RecordFile::appendToFallback(QByteArrayView lines) {
    const SafeFolder folder = SafeFolder::asGiven();
    if (!m_fallback.isEmpty()) {
        // Made by this program before; gone (tidied away) or replaced, a new one is made.
        FileResult<SafeFile> file =
            folder.openToAppend(platform::bytesOfText(m_fallback), platform::Owners::User);
        if (file) {
            if (const std::optional<FileFault> fault = appendTo(*file, lines)) {
                return fault;
            }
            m_keptIn = m_fallback;
            return std::nullopt;
        }
    }
    const QByteArray record = platform::bytesOfText(m_path);
    FileFault fault = FileFault::of(Kind::Taken);
    for (int attempt = 0; attempt < namesTried; ++attempt) {
        const QByteArray name =
            folderOf(record) +
            fallbackRecordName(nameOf(record), QRandomGenerator::system()->generate64());
        FileResult<SafeFile> file = folder.createToAppend(name, recordMode);
        if (file) {
            if (const std::optional<FileFault> written = appendTo(*file, lines)) {
                discardIfEmpty(folder, name, *file);
                return written;
            }
            m_fallback = platform::textOfBytes(name);
            m_keptIn = m_fallback;
            return std::nullopt;
        }
        fault = file.fault();
        if (fault.kind != Kind::Taken) {
            break;
        }
    }
    return fault;
}

std::optional<FileFault> RecordFile::appendTo(SafeFile& file, QByteArrayView lines) {
    // Other Orlimos appending to the file hold the lock while they look at its end and write,
    // so only one of them writes the header of a new file, and a line cut short by a full disk
    // can be taken back whole. A file that stays locked is written without it.
    const bool locked = file.lockWithin(recordLockTimeoutMs);
    if (locked) {
        if (const FileStatus fault = file.refresh()) {
            return fault;
        }
    }
    const FileResult<QByteArray> lead = rowBreak(file, locked);
    if (!lead) {
        return lead.fault();
    }
    QByteArray bytes = *lead;
    bytes.append(lines);
    if (!bytes.isEmpty()) {
        if (const FileStatus fault = file.appendInOneWrite(bytes, locked)) {
            return fault;
        }
        if (locked) {
            m_knownEnd = KnownEnd{file.seen().st_dev, file.seen().st_ino,
                                  file.seen().st_size + off_t(bytes.size())};
        }
    }
    return file.close();
}

FileResult<QByteArray> RecordFile::rowBreak(SafeFile& file, bool locked) {
    const off_t size = file.seen().st_size;
    if (size == 0) {
        return recordHeader(m_withLearner);
    }
    // Without the lock another program may be writing: nothing is taken back, and a line feed
    // is put in front only where the file plainly lacks one.
    if (!locked) {
        const FileResult<QByteArray> last = file.readAt(size - 1, 1);
        if (!last) {
            return last.fault();
        }
        return *last == "\n" ? QByteArray() : QByteArray("\n");
    }
    // From where this program last left a row's end in this same file, if the file still has
    // a line feed there; otherwise from its beginning.
    off_t from = 0;
    if (m_knownEnd && m_knownEnd->device == file.seen().st_dev &&
        m_knownEnd->inode == file.seen().st_ino && m_knownEnd->offset <= size) {
        const FileResult<QByteArray> before = file.readAt(m_knownEnd->offset - 1, 1);
        if (before && *before == "\n") {
            from = m_knownEnd->offset;
        }
    }
    CsvScanner scanner;
    QByteArray rowSoFar; // the last row begun, as far as the bound on a cut line
    for (off_t at = from; at < size;) {
        const FileResult<QByteArray> chunk =
            file.readAt(at, qsizetype(std::min<off_t>(scanChunk, size - at)));
        if (!chunk) {
            return chunk.fault();
        }
        if (chunk->isEmpty()) {
            break; // shorter than it was a moment ago: its end is where the scan stops
        }
        const qint64 rowBefore = scanner.rowStart();
        scanner.feed(*chunk);
        // Only the bytes of the row under way are kept, and only up to the bound.
        if (scanner.rowStart() != rowBefore) {
            rowSoFar.clear();
        }
        const qsizetype rowInChunk = qsizetype(
            std::max<qint64>(0, scanner.rowStart() - (scanner.scanned() - chunk->size())));
        if (rowSoFar.size() <= longestCutLine) {
            rowSoFar.append(chunk->sliced(rowInChunk));
        }
        at += off_t(chunk->size());
    }
    if (scanner.atRowEnd()) {
        return QByteArray();
    }
    const off_t rowStart = from + off_t(scanner.rowStart());
    const bool ours = rowSoFar.size() <= longestCutLine && isCutLine(rowSoFar);
    if (ours && !scanner.malformed() &&
        endsAsALine(rowSoFar, scanner.fields(), scanner.inQuotes(), m_withLearner)) {
        return QByteArray("\n"); // a whole line, only its line feed missing
    }
    if (ours) {
        // A line of this program's cut short by a run that ended before it could take it back
        // (a kill, a power cut): it would run into the next line, so it goes.
        if (const FileStatus fault = file.cutTo(rowStart)) {
            return *fault;
        }
        return rowStart == 0 ? recordHeader(m_withLearner) : QByteArray();
    }
    // Not the window's (a hand edit, another program's): kept as it is, and ended as a row,
    // its quote closed first where it is open, so that it cannot take the next line in.
    return QByteArray(scanner.inQuotes() ? "\"\n" : "\n");
}

#else

RecordFile::RecordFile(QString path, bool withLearner)
    : m_path(std::move(path))
    , m_withLearner(withLearner) {}

RecordOutcome RecordFile::append(QByteArrayView) {
    return {QStringLiteral("records are kept only on POSIX systems"), {}};
}

#endif

} // namespace lab
