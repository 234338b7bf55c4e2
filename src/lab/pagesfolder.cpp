// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pagesfolder.h"

#include "newfile.h"
#include "systemtext.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace lab {

namespace {

// The working folder as the system gives it, its bytes kept.
std::optional<QByteArray> workingFolder() {
    // The buffer is PATH_MAX bytes, the ending null among them. A longer working folder makes
    // getcwd() fail, and the caller gets nothing rather than a shortened path.
    QByteArray path(PATH_MAX, '\0');
    if (!::getcwd(path.data(), static_cast<std::size_t>(path.size()))) {
        return std::nullopt;
    }
    // getcwd() fills only the start of the buffer, so the array is cut at the first null.
    // Otherwise the zero bytes after it would stay in the path when open() joins the folder to it.
    path.truncate(static_cast<qsizetype>(qstrlen(path.constData())));
    return path;
}

// The path goes through shownBytes() because it is raw bytes, not text known to be UTF-8.
QString faultOf(QByteArrayView path, const platform::FileFault& fault) {
    return QStringLiteral("the pages cannot be written to %1: %2")
        .arg(platform::shownBytes(path), fault.words());
}

} // namespace

PagesFolder::PagesFolder(QByteArray path, platform::SafeFolder folder)
    : m_path(std::move(path))
    , m_folder(std::move(folder)) {}

// The pages left unfinished are removed with their new files.
PagesFolder::~PagesFolder() = default;

std::unique_ptr<PagesFolder> PagesFolder::open(const QByteArray& folder, QString& fault) {
    QByteArray path = folder;
    // With "pages/", lstat() would follow a link at "pages" and report what it points to, so the
    // slashes go before the link is looked for. The size test keeps "/" itself from becoming
    // empty.
    while (path.size() > 1 && path.endsWith('/')) {
        path.chop(1);
    }
    // Tested before the working folder is joined on; after that an empty path would pass for the
    // working folder itself.
    if (path.isEmpty()) {
        fault = QStringLiteral("--html needs the folder to write the pages to");
        return nullptr;
    }
    if (!path.startsWith('/')) {
        const std::optional<QByteArray> working = workingFolder();
        if (!working) {
            fault = QStringLiteral("the working folder cannot be found: %1")
                        .arg(platform::FileFault::fromError(errno).words());
            return nullptr;
        }
        path = *working + '/' + path;
    }
    // A link at the folder's own name is refused here; reach() follows none on the way that is
    // not the user's or root's, and holds the folder it comes to to be the user's own.
    struct stat there {};
    // A failing lstat(), as for a folder not yet made, is no fault here: reach() is still called
    // and gives the verdict.
    if (::lstat(path.constData(), &there) == 0 && S_ISLNK(there.st_mode)) {
        fault = faultOf(folder, platform::FileFault::of(platform::FileFault::Kind::Link));
        return nullptr;
    }
    platform::FileResult<platform::SafeFolder> reached = platform::SafeFolder::reach(path, true);
    if (!reached) {
        fault = faultOf(folder, reached.fault());
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it. The folder is kept as the
    // caller gave it, for the messages; the files are made through the reached SafeFolder.
    return std::unique_ptr<PagesFolder>(new PagesFolder(folder, std::move(*reached)));
}

// Gives false in every case, so that write() can record the fault and return in one statement.
bool PagesFolder::failed(QByteArrayView fileName, const platform::FileFault& fault) {
    m_fault = faultOf(m_path + '/' + fileName.toByteArray(), fault);
    return false;
}

bool PagesFolder::write(QByteArrayView fileName, QByteArrayView bytes, bool last) {
    // The first fault stops the whole run: later calls for any page write nothing, and the fault
    // kept is the one that came first.
    if (m_fault) {
        return false;
    }
    const QByteArray name = fileName.toByteArray();
    // Pages may be written in turns, a piece of one and then of another, since each unfinished
    // page is found again by its name.
    auto begun = m_begun.find(name);
    if (begun == m_begun.end()) {
        platform::FileResult<platform::NewFile> made =
            platform::NewFile::beside(m_folder, name, pageMode, true);
        if (!made) {
            return failed(fileName, made.fault());
        }
        begun = m_begun.emplace(name, std::make_unique<platform::NewFile>(std::move(*made))).first;
    }
    platform::NewFile& file = *begun->second;
    // A FileStatus that tests true holds a fault, so this branch is the failure.
    if (const platform::FileStatus written = file.write(bytes)) {
        return failed(fileName, *written);
    }
    if (!last) {
        return true;
    }
    // The new file is finished before it takes the page's name, so a fault in finishing it leaves
    // the earlier page where it was.
    if (const platform::FileStatus finished = file.finish()) {
        return failed(fileName, *finished);
    }
    if (const platform::FileStatus placed = file.putInPlace()) {
        return failed(fileName, *placed);
    }
    // This destroys the NewFile, so the reference to it must not be used afterwards. A later write
    // under the same name begins a new file.
    m_begun.erase(begun);
    return true;
}

} // namespace lab
