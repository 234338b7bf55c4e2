// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Appending to a record file, safely where several programs and other users share a folder:
// only a regular file of the user's own is written, never through a symbolic link, never
// truncated beyond a line cut short, each time in a single write, so two programs recording to
// one file never break each other's lines. Where another account has taken the record's name
// (its file, a link, a FIFO or a folder planted there), the lines are kept in a fallback file
// beside it that only this program could have made (fallbackname.h).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace platform {
struct FileFault;
class SafeFile;
template <typename T> class FileResult;
} // namespace platform

namespace lab {

// How long an append waits for another program appending to the same file before it goes
// ahead without it.
inline constexpr int recordLockTimeoutMs = 1000;

// What became of lines handed to the record.
struct RecordOutcome {
    // Why they were not kept, in words; nothing when they were.
    std::optional<QString> fault;
    // Why the record's own file could not be used when they were kept in the fallback instead.
    std::optional<QString> taken;
};

class RecordFile {
public:
    // The record at the path (absolute, "%u" put in); nothing is opened yet. A record kept
    // with a class list begins with the header that names the learner's column.
    explicit RecordFile(QString path, bool withLearner = false);

    // Appends the lines in one write, with the header line in front when the file is new or
    // empty; with no lines, only makes sure of the header. A new file is made readable by its
    // owner and group, exactly, whatever the umask; its folder is never made. Before the
    // lines go in, the file is made to end where a row ends: a line that an earlier run left
    // cut short is taken back, and a last line that lacks only its line feed is given one.
    RecordOutcome append(QByteArrayView lines);

    const QString& path() const { return m_path; }
    // The file the last lines were kept in: the record's own path, or its fallback; empty
    // before any were.
    const QString& keptIn() const { return m_keptIn; }

private:
    // Where a row of the file last ended, as this program left it: the scan for a cut line
    // starts there rather than at the file's beginning.
    struct KnownEnd {
        dev_t device = 0;
        ino_t inode = 0;
        off_t offset = 0;
    };

    std::optional<platform::FileFault> appendTo(platform::SafeFile& file, QByteArrayView lines);
    std::optional<platform::FileFault> appendToFallback(QByteArrayView lines);
    // What the file needs in front of the lines so that they begin a row of their own, once a
    // line cut short has been taken back; nothing when the file could not be looked at.
    platform::FileResult<QByteArray> rowBreak(platform::SafeFile& file, bool locked);

    QString m_path;
    bool m_withLearner = false;
    QString m_fallback; // made by this program when the record's name was first found taken
    QString m_keptIn;
    std::optional<KnownEnd> m_knownEnd;
};

} // namespace lab
