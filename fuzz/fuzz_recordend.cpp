// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the end of a record before an append. The bytes are a learner's own record, which the
// learner may have edited into anything, and one Check's line is appended to it as the window
// appends. The file must keep every byte it had but a line of the window's that an earlier run
// left cut short at its end (at most 16 KiB, beginning with a line's time), gain at most a line
// feed or a closing quote and a line feed (or the header, once emptied), and end with the line,
// which begins a row of its own and ends one, as a CSV reader follows the rows.
#include "check.h"
#include "csvscanner.h"
#include "recordfile.h"
#include "recordline.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr qsizetype longestCutLine = 16 * 1024;

QByteArray folder;

void removeFolder() {
    ::unlink((folder + "/record.csv").constData());
    ::rmdir(folder.constData());
}

// The record, in a folder of the run's own, made once and removed at the run's end.
QString recordPath() {
    if (folder.isEmpty()) {
        folder = "/tmp/fuzz_recordend.XXXXXX";
        CHECK(::mkdtemp(folder.data()) != nullptr);
        std::atexit(removeFolder);
    }
    return QFile::decodeName(folder + "/record.csv");
}

// Whether the scanner, fed the bytes, stands where a row ends.
bool endsAtARow(QByteArrayView bytes) {
    lab::CsvScanner scanner;
    scanner.feed(bytes);
    return scanner.atRowEnd();
}

QByteArray checkedLine() {
    lab::RecordEntry entry;
    entry.checkedAt = QDateTime(QDate(2026, 3, 14), QTime(9, 5, 2), QTimeZone(19800));
    entry.user = QStringLiteral("asha");
    entry.language = QStringLiteral("Hindi");
    entry.operation = QStringLiteral("+");
    entry.first = QStringLiteral("37");
    entry.second = QStringLiteral("5");
    entry.answer = QStringLiteral("4\n\"2\";");
    entry.correct = QStringLiteral("42");
    entry.milliseconds = 3200;
    return lab::recordLine(entry);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray before(reinterpret_cast<const char*>(data), qsizetype(size));
    static const QByteArray line = checkedLine();
    const QString path = recordPath();
    {
        QFile file(path);
        CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        CHECK(file.write(before) == before.size());
    }
    CHECK(!lab::RecordFile(path).append(line).fault);
    QFile file(path);
    CHECK(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();

    CHECK(after.endsWith(line));
    const QByteArray front = after.chopped(line.size());
    if (front.startsWith(before)) {
        // Kept whole: at most ended as a row, its quote closed.
        const QByteArray added = front.sliced(before.size());
        CHECK(added.isEmpty() || added == "\n" || added == "\"\n" ||
              (before.isEmpty() && added == lab::recordHeader()));
    } else {
        // A cut line taken back: what is left is a start of the file, within the bound of it.
        const QByteArray kept = front.startsWith(lab::recordHeader()) && !before.startsWith(front)
                                    ? front.sliced(lab::recordHeader().size())
                                    : front;
        CHECK(before.startsWith(kept));
        const QByteArray dropped = before.sliced(kept.size());
        CHECK(dropped.size() <= longestCutLine);
        CHECK(!dropped.isEmpty() && dropped[0] >= '0' && dropped[0] <= '9');
    }
    CHECK(endsAtARow(front));
    CHECK(endsAtARow(after));
    return 0;
}
