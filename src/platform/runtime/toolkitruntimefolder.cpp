// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkitruntimefolder.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef Q_OS_UNIX

namespace {

// Whether the toolkit takes the folder XDG_RUNTIME_DIR names: a folder of the user's that only
// the user may enter.
bool runtimeFolderUsable() {
    const QByteArray named = qgetenv("XDG_RUNTIME_DIR");
    struct stat seen {};
    return !named.isEmpty() && ::stat(named.constData(), &seen) == 0 && S_ISDIR(seen.st_mode) &&
           seen.st_uid == ::geteuid() && (seen.st_mode & 07777) == 0700;
}

} // namespace

ToolkitRuntimeFolder::ToolkitRuntimeFolder() {
    if (runtimeFolderUsable()) {
        return;
    }
    // As the toolkit names it: the temporary folder, "runtime-" and the user's name.
    const passwd* user = ::getpwuid(::geteuid());
    const QByteArray path = QFile::encodeName(QDir::tempPath()) + "/runtime-" +
                            QByteArray(user && user->pw_name ? user->pw_name : "");
    struct stat seen {};
    if (::lstat(path.constData(), &seen) != 0 && errno == ENOENT) {
        m_path = path;
    }
}

ToolkitRuntimeFolder::~ToolkitRuntimeFolder() {
    struct stat seen {};
    if (!m_path.isEmpty() && ::lstat(m_path.constData(), &seen) == 0 && S_ISDIR(seen.st_mode) &&
        seen.st_uid == ::geteuid()) {
        ::rmdir(m_path.constData()); // only while empty: never what anyone put in it
    }
}

#else

ToolkitRuntimeFolder::ToolkitRuntimeFolder() = default;
ToolkitRuntimeFolder::~ToolkitRuntimeFolder() = default;

#endif

} // namespace platform
