// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reportfiles.h"

#include "countedcheck.h"
#include "recordreader.h"
#include "report.h"
#include "systemtext.h"

#ifdef Q_OS_UNIX
#include "account.h"
#include "fallbackname.h"
#include "safefolder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <compare>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <variant>
#endif

namespace lab {

#ifdef Q_OS_UNIX

namespace {

using platform::FileFault;

// A file as the system knows it, whatever name it is reached by.
struct FileKey {
    dev_t device;
    ino_t inode;
    auto operator<=>(const FileKey&) const = default;
};

FileKey keyOf(const struct stat& seen) {
    return {seen.st_dev, seen.st_ino};
}

// Why a file was not opened, in the teacher's words.
QString whyNotOpened(const FileFault& fault) {
    switch (fault.kind) {
    case FileFault::Kind::Link:
        return QStringLiteral("it is a symbolic link, which the report does not follow");
    case FileFault::Kind::NotRegular:
        return QStringLiteral("it is not a regular file, but a FIFO, a device or a socket");
    default:
        return fault.words();
    }
}

// A path's folder ("" for the working folder) and its last name.
std::pair<QByteArray, QByteArray> folderAndName(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return {QByteArray(), path};
    }
    return {path.first(std::max<qsizetype>(slash, 1)), path.sliced(slash + 1)};
}

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
    if (folder.isEmpty()) {
        return name;
    }
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// A folder of given files, and the names given in it, by which its fallbacks are known.
struct GivenFolder {
    QByteArray path;
    std::set<QByteArray> names;
};

// Whether the folder's entry is the fallback of a record named in it. The record's name is
// what is left of the entry without its random part: a name ending in ".csv", or the whole
// name in front, so each entry is looked up once, however many names were given.
bool isFallbackOfOneGiven(const QByteArray& entry, const std::set<QByteArray>& names) {
    const qsizetype ending = fallbackRandomDigits + qsizetype(sizeof ".csv") - 1;
    if (entry.size() <= ending + 1 || entry[entry.size() - ending - 1] != '.') {
        return false;
    }
    const QByteArray front = entry.first(entry.size() - ending - 1);
    for (const QByteArray& record : {front + ".csv", front}) {
        if (names.contains(record) && isFallbackRecordName(entry, record)) {
            return true;
        }
    }
    return false;
}

// A file opened and judged, to be read on a thread of its own into a summary of its own.
struct FileJob {
    platform::SafeFile file;
    QByteArray path;
    std::size_t number = 0;
    std::optional<QString> owner;
    std::unique_ptr<CheckListener> listener;
    std::unique_ptr<Summary> summary;
    RecordReading reading;
    std::optional<FileFault> readFault;
};

// How many files are opened ahead of their reading, for each thread that reads them.
constexpr std::size_t filesAheadPerThread = 4;

class FilesReading {
public:
    FilesReading(Summary& summary, const std::function<void(const QString&)>& tell, int threads)
        : m_summary(summary)
        , m_tell(tell)
        , m_threads(static_cast<std::size_t>(std::max(threads, 1))) {}

    void readGiven(const QByteArray& path);
    // Reads the fallbacks beside the files given, that were not given themselves.
    void readFallbacks();

    RecordFilesRead done() {
        readAhead();
        return std::move(m_read);
    }

private:
    // Reads the files opened ahead, each on its own, and counts them in the order they were
    // opened, telling what was passed over in the order it would be told reading one by one.
    void readAhead();
    void readOnItsOwn(FileJob& job);
    void readInto(FileJob& job, Summary& summary);
    void count(FileJob& job);
    // Tells the line now, or after the files opened ahead of it are counted.
    void say(const QString& line) {
        if (m_ahead.empty()) {
            m_tell(line);
        } else {
            m_ahead.emplace_back(line);
        }
    }
    void readFound(const platform::SafeFolder& folder, const QByteArray& name,
                   const QByteArray& path);
    void readOpened(platform::SafeFile& file, const QByteArray& path, bool given);
    void tellReading(const RecordReading& reading, const QString& shown,
                     const std::optional<FileFault>& readFault,
                     const std::optional<QString>& owner);
    void passOver(const QString& line) {
        say(line);
        m_read.passedOver = true;
    }

    Summary& m_summary;
    const std::function<void(const QString&)>& m_tell;
    RecordFilesRead m_read;
    const platform::SafeFolder m_given = platform::SafeFolder::asGiven();
    std::map<FileKey, QByteArray> m_readBy;  // each file read, and the path it was read by
    std::set<FileKey> m_givenEntries;        // what the names given stand for, links unfollowed
    std::vector<GivenFolder> m_givenFolders; // in the order first named
    const std::size_t m_threads;
    // With more than one thread: the files opened and not yet read, and the lines to tell
    // between them, in order.
    std::vector<std::variant<QString, std::unique_ptr<FileJob>>> m_ahead;
    std::size_t m_jobsAhead = 0;
};

void FilesReading::readGiven(const QByteArray& path) {
    const QString shown = platform::shownBytes(path);
    // The system would take the path only up to its NUL: another file.
    if (path.contains('\0')) {
        passOver(QStringLiteral("cannot read %1: its path holds a NUL byte, which no path can")
                     .arg(shown));
        return;
    }
    if (const platform::FileResult<struct stat> entry = m_given.look(path)) {
        m_givenEntries.insert(keyOf(*entry));
    }
    const auto [folder, name] = folderAndName(path);
    if (!name.isEmpty()) {
        auto known = std::ranges::find(m_givenFolders, folder, &GivenFolder::path);
        if (known == m_givenFolders.end()) {
            m_givenFolders.push_back({folder, {}});
            known = m_givenFolders.end() - 1;
        }
        known->names.insert(name);
    }
    platform::FileResult<platform::SafeFile> file =
        m_given.openToRead(path, platform::Owners::Anyone);
    if (!file) {
        passOver(QStringLiteral("cannot read %1: %2").arg(shown, whyNotOpened(file.fault())));
        return;
    }
    readOpened(*file, path, true);
}

void FilesReading::readFallbacks() {
    for (const GivenFolder& given : m_givenFolders) {
        const QByteArray folderPath = given.path.isEmpty() ? QByteArray(".") : given.path;
        const platform::FileResult<platform::SafeFolder> folder =
            platform::SafeFolder::openAsGiven(folderPath);
        if (!folder && (folder.fault().kind == FileFault::Kind::Absent ||
                        folder.fault().kind == FileFault::Kind::NotFolder)) {
            continue; // nothing was read in it either, and each file named was told
        }
        platform::FileResult<QList<QByteArray>> entries =
            folder ? folder->entries(folderEntriesLimit) : folder.fault();
        if (!entries) {
            const FileFault& fault = entries.fault();
            passOver(
                QStringLiteral("cannot look for the fallback records in %1: %2")
                    .arg(platform::shownBytes(folderPath),
                         fault.kind == FileFault::Kind::TooLarge
                             ? QStringLiteral("it holds more than %1 names").arg(folderEntriesLimit)
                             : whyNotOpened(FileFault{fault.kind, fault.error, {}})));
            continue;
        }
        std::ranges::sort(*entries);
        for (const QByteArray& entry : *entries) {
            if (isFallbackOfOneGiven(entry, given.names)) {
                readFound(*folder, entry, joined(given.path, entry));
            }
        }
    }
}

void FilesReading::readFound(const platform::SafeFolder& folder, const QByteArray& name,
                             const QByteArray& path) {
    if (const platform::FileResult<struct stat> entry = folder.look(name);
        entry && m_givenEntries.contains(keyOf(*entry))) {
        return;
    }
    platform::FileResult<platform::SafeFile> file =
        folder.openToRead(name, platform::Owners::Anyone);
    if (!file) {
        passOver(QStringLiteral("cannot read %1: %2")
                     .arg(platform::shownBytes(path), whyNotOpened(file.fault())));
        return;
    }
    readOpened(*file, path, false);
}

void FilesReading::readOpened(platform::SafeFile& file, const QByteArray& path, bool given) {
    const QString shown = platform::shownBytes(path);
    const FileKey key = keyOf(file.seen());
    if (const auto read = m_readBy.find(key); read != m_readBy.end()) {
        // A fallback found beside a file is often among the files given too: no news.
        if (given) {
            passOver(QStringLiteral("%1 is the same file as %2: it is read once")
                         .arg(shown, platform::shownBytes(read->second)));
        }
        return;
    }
    m_readBy.emplace(key, path);
    const std::size_t number = m_read.files.size();
    m_read.files.push_back(path);
    // The user's own files and the administrator's are as they made them; anyone else's
    // holds that account's Checks alone.
    const uid_t ownerId = file.seen().st_uid;
    std::optional<QString> owner;
    if (ownerId != ::geteuid() && ownerId != 0) {
        owner = accountNameOf(ownerId);
    }
    auto job = std::make_unique<FileJob>(
        FileJob{std::move(file), path, number, std::move(owner), {}, {}, {}, {}});
    if (m_threads == 1) {
        readInto(*job, m_summary);
        tellReading(job->reading, shown, job->readFault, job->owner);
        return;
    }
    m_ahead.emplace_back(std::move(job));
    if (++m_jobsAhead >= m_threads * filesAheadPerThread) {
        readAhead();
    }
}

void FilesReading::readInto(FileJob& job, Summary& summary) {
    job.readFault.reset();
    const auto source = [&](char* into, qsizetype room) -> qsizetype {
        const platform::FileResult<qsizetype> got = job.file.readSome(into, room);
        if (!got) {
            job.readFault = got.fault();
            return -1;
        }
        return *got;
    };
    job.reading = readRecord(source, job.number, job.owner, summary);
}

void FilesReading::readOnItsOwn(FileJob& job) {
    CheckListener* const listener = m_summary.listener();
    if (listener) {
        job.listener = listener->emptyLike();
    }
    job.summary = std::make_unique<Summary>(job.listener.get());
    readInto(job, *job.summary);
}

void FilesReading::count(FileJob& job) {
    // A file of learners not counted before counts on its own as it would after the others;
    // one that shares a learner with them is read again, after them, as a single thread does.
    if (m_summary.sharesLearnerWith(*job.summary)) {
        job.summary.reset();
        job.listener.reset();
        if (::lseek(job.file.descriptor(), 0, SEEK_SET) != 0) {
            job.reading = RecordReading{};
            job.reading.ending = CsvRowReader::Ending::ReadFailed;
            job.readFault = FileFault::fromError(errno);
        } else {
            readInto(job, m_summary);
        }
    } else {
        m_summary.takeFrom(*job.summary);
    }
    tellReading(job.reading, platform::shownBytes(job.path), job.readFault, job.owner);
}

void FilesReading::readAhead() {
    std::vector<FileJob*> jobs;
    for (auto& item : m_ahead) {
        if (auto* job = std::get_if<std::unique_ptr<FileJob>>(&item)) {
            jobs.push_back(job->get());
        }
    }
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t at = next++; at < jobs.size(); at = next++) {
            readOnItsOwn(*jobs[at]);
        }
    };
    {
        std::vector<std::jthread> threads;
        for (std::size_t thread = 1; thread < std::min(m_threads, jobs.size()); ++thread) {
            threads.emplace_back(work);
        }
        work();
    }
    std::vector<std::variant<QString, std::unique_ptr<FileJob>>> ahead = std::move(m_ahead);
    m_ahead.clear();
    m_jobsAhead = 0;
    for (auto& item : ahead) {
        if (const QString* line = std::get_if<QString>(&item)) {
            m_tell(*line);
        } else {
            count(*std::get<std::unique_ptr<FileJob>>(item));
        }
    }
}

void FilesReading::tellReading(const RecordReading& reading, const QString& shown,
                               const std::optional<FileFault>& readFault,
                               const std::optional<QString>& owner) {
    if (!reading.passedOver()) {
        return;
    }
    m_read.passedOver = true;
    if (reading.refusal) {
        m_tell(QStringLiteral("%1 is not an Orlimo record: %2").arg(shown, *reading.refusal));
    }
    for (const QString& line : reading.skipped) {
        m_tell(QStringLiteral("%1: %2").arg(shown, line));
    }
    if (const std::int64_t more = reading.skippedLines - reading.skipped.size(); more > 0) {
        m_tell(QStringLiteral("%1: %2 more lines are skipped").arg(shown).arg(more));
    }
    if (reading.othersLines > 0) {
        QStringList names;
        for (const QString& name : reading.othersNames) {
            names << u'"' + name + u'"';
        }
        const QString whose =
            shown + QStringLiteral(" belongs to ") + platform::shownText(owner.value_or(QString()));
        m_tell(reading.othersLines == 1
                   ? QStringLiteral("%1, but its line %2 is for %3: it is not counted")
                         .arg(whose)
                         .arg(reading.firstOthersLine)
                         .arg(names.join(QStringLiteral(", ")))
                   : QStringLiteral("%1, but %2 of its lines, from line %3 on, are for %4: they "
                                    "are not counted")
                         .arg(whose)
                         .arg(reading.othersLines)
                         .arg(reading.firstOthersLine)
                         .arg(names.join(QStringLiteral(", "))));
    }
    switch (reading.ending) {
    case CsvRowReader::Ending::Whole:
        break;
    case CsvRowReader::Ending::NulByte:
        m_tell(QStringLiteral("%1: line %2 holds a NUL byte, which no record does: the rest of "
                              "the file is not read")
                   .arg(shown)
                   .arg(reading.endingLine));
        break;
    case CsvRowReader::Ending::ReadFailed:
        m_tell(QStringLiteral("cannot read %1 on from line %2: %3")
                   .arg(shown)
                   .arg(reading.endingLine)
                   .arg(readFault ? readFault->words() : QString()));
        break;
    }
}

} // namespace

RecordFilesRead readRecordFiles(const QList<QByteArray>& paths, Summary& summary,
                                const std::function<void(const QString&)>& tell, int threads) {
    FilesReading reading(summary, tell, threads);
    for (const QByteArray& path : paths) {
        reading.readGiven(path);
    }
    reading.readFallbacks();
    return reading.done();
}

#else

RecordFilesRead readRecordFiles(const QList<QByteArray>&, Summary&,
                                const std::function<void(const QString&)>& tell, int) {
    tell(QStringLiteral("records are read only on POSIX systems"));
    return {{}, true};
}

#endif

} // namespace lab
