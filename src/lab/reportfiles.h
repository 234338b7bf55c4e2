// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The files a report reads: those the teacher named, as the system gives their paths, and the
// fallback files the window kept a record in beside each of them when another account had
// taken its name. Each is opened without following a link at its name and without waiting on
// what is there (O_NONBLOCK), judged on its descriptor (a regular file only: no FIFO, device or
// folder) and read once, however often it is reached (the same device and inode: a hard link,
// a name given twice). A file of another account is held to that account's Checks. What cannot
// be read, or is passed over, is told in one line naming the file, and the rest is read on.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace lab {

class Summary;

struct RecordFilesRead {
    // The paths of the files read, by the number their Checks are counted under.
    std::vector<QByteArray> files;
    // Whether any file, or any line of one, was passed over.
    bool passedOver = false;
};

// How many names a folder may hold for the fallbacks in it to be looked for.
inline constexpr qsizetype folderEntriesLimit = 100000;

// Reads the files at the paths into the summary, telling each thing passed over, in a line
// without the program's name, to `tell`. With more than one thread, the files are read that
// many at a time, each into a summary of its own, and counted in the order one thread reads
// them: the summary, its listener's and everything told are the same whatever the threads.
RecordFilesRead readRecordFiles(const QList<QByteArray>& paths, Summary& summary,
                                const std::function<void(const QString&)>& tell, int threads = 1);

} // namespace lab
