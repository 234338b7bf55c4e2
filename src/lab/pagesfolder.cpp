// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pagesfolder.h"

#include "newfile.h"
#include "safefolder.h"
#include "systemtext.h"

#include <QDir>
#include <cerrno>
#include <climits>
#include <unistd.h>

namespace lab {

namespace {

// The working folder as the system gives it, its bytes kept.
std::optional<QByteArray> workingFolder() {
    QByteArray path(PATH_MAX, '\0');
    if (!::getcwd(path.data(), static_cast<std::size_t>(path.size()))) {
        return std::nullopt;
    }
    path.truncate(static_cast<qsizetype>(qstrlen(path.constData())));
    return path;
}

QString faultOf(const QByteArray& path, const platform::FileFault& fault) {
    return QStringLiteral("the pages cannot be written to %1: %2")
        .arg(platform::shownBytes(path), fault.words());
}

} // namespace

std::optional<QString> writePages(const QByteArray& folder, const std::vector<TeacherPage>& pages) {
    QByteArray path = folder;
    while (path.size() > 1 && path.endsWith('/')) {
        path.chop(1);
    }
    if (path.isEmpty()) {
        return QStringLiteral("--html needs the folder to write the pages to");
    }
    if (!path.startsWith('/')) {
        const std::optional<QByteArray> working = workingFolder();
        if (!working) {
            return QStringLiteral("the working folder cannot be found: %1")
                .arg(platform::FileFault::fromError(errno).words());
        }
        path = *working + '/' + path;
    }
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray parentPath = slash == 0 ? QByteArray("/") : path.left(slash);
    const QByteArray name = path.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") {
        return QStringLiteral("the pages cannot be written to %1: name a folder of your own "
                              "inside it")
            .arg(platform::shownBytes(folder));
    }
    platform::FileResult<platform::SafeFolder> parent =
        platform::SafeFolder::reach(parentPath, true);
    if (!parent) {
        return faultOf(folder, parent.fault());
    }
    const platform::FileResult<struct stat> there = parent->look(name);
    if (!there && there.fault().kind == platform::FileFault::Kind::Absent) {
        if (const platform::FileStatus made = parent->makeFolder(name, 0700)) {
            return faultOf(folder, *made);
        }
    }
    // Refuses a link at the name, a folder of another account and one others may write into.
    const platform::FileResult<platform::SafeFolder> pagesFolder = parent->subfolder(name);
    if (!pagesFolder) {
        return faultOf(folder, pagesFolder.fault());
    }
    for (const TeacherPage& page : pages) {
        if (const platform::FileStatus written = platform::NewFile::replace(
                *pagesFolder, page.fileName, page.html, pageMode, true)) {
            return faultOf(folder + '/' + page.fileName, *written);
        }
    }
    return std::nullopt;
}

} // namespace lab
