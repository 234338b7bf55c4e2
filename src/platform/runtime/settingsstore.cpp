// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

enum class FileState {
    Absent,   // nothing there: read as empty, created on save
    Readable, // a regular file of an allowed owner, within the size bound
    Refused,  // anything else: a link out of bounds or dangling, a device, a FIFO, a folder,
              // another owner's file; neither read nor written
    TooLarge, // beyond the size bound: not read, and not replaced by a save that did not read it
};

struct Inspection {
    FileState state = FileState::Refused;
    QString target; // the regular file itself, links resolved
    QByteArray bytes;
};

enum class Owners { User, UserOrSystem };

#ifdef Q_OS_UNIX

bool ownerAllowed(uid_t owner, Owners owners) {
    return owner == geteuid() || (owners == Owners::UserOrSystem && owner == 0);
}

// The path with every link and "." or ".." resolved, or nothing where it leads nowhere.
std::optional<QByteArray> realPath(const QByteArray& path) {
    const QString resolved = QFileInfo(QFile::decodeName(path)).canonicalFilePath();
    if (resolved.isEmpty()) {
        return std::nullopt;
    }
    return QFile::encodeName(resolved);
}

// Looks at the path without following it, then opens what it names without blocking (a FIFO
// or a device would otherwise hold the open) and checks that what was opened is what was looked
// at, so nothing can be swapped in between.
Inspection inspect(const QString& path, const QString& homeFolder, Owners owners) {
    Inspection result;
    QByteArray target = QFile::encodeName(path);
    struct stat seen {};
    if (::lstat(target.constData(), &seen) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            result.state = FileState::Absent;
            result.target = path;
        }
        return result;
    }
    if (S_ISLNK(seen.st_mode)) {
        const std::optional<QByteArray> resolved = realPath(target);
        if (!resolved) {
            return result; // dangling or looping: not followed, not created
        }
        if (owners == Owners::User) {
            const std::optional<QByteArray> home = realPath(QFile::encodeName(homeFolder));
            if (!home || !resolved->startsWith(*home + '/')) {
                return result;
            }
        }
        target = *resolved;
        if (::lstat(target.constData(), &seen) != 0) {
            return result;
        }
    }
    if (!S_ISREG(seen.st_mode) || !ownerAllowed(seen.st_uid, owners)) {
        return result;
    }
    const int fd =
        ::open(target.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return result;
    }
    struct stat opened {};
    const bool same = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                      opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino &&
                      ownerAllowed(opened.st_uid, owners);
    if (!same) {
        ::close(fd);
        return result;
    }
    result.target = QFile::decodeName(target);
    if (opened.st_size > SettingsFile::maxFileSize) {
        ::close(fd);
        result.state = FileState::TooLarge;
        return result;
    }
    // One byte beyond the bound tells a file that grew since it was looked at.
    QFile opening;
    if (!opening.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        ::close(fd);
        return result;
    }
    QByteArray bytes = opening.read(SettingsFile::maxFileSize + 1);
    const bool readWhole = opening.error() == QFileDevice::NoError;
    opening.close();
    ::close(fd);
    if (!readWhole) {
        return result;
    }
    if (bytes.size() > SettingsFile::maxFileSize) {
        result.state = FileState::TooLarge;
        return result;
    }
    result.bytes = std::move(bytes);
    result.state = FileState::Readable;
    return result;
}

// A lock path taken by anything but a regular file (a folder, a FIFO) would keep the lock from
// ever being taken, or block the lock's check of who holds it.
bool lockPathUsable(const QString& lockPath) {
    struct stat seen {};
    if (::lstat(QFile::encodeName(lockPath).constData(), &seen) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(seen.st_mode);
}

#else

// Without POSIX file types there are no FIFOs or devices to meet; links are still resolved
// only into the home folder, and only regular files are read.
Inspection inspect(const QString& path, const QString& homeFolder, Owners owners) {
    Inspection result;
    QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        result.state = FileState::Absent;
        result.target = path;
        return result;
    }
    QString target = path;
    if (info.isSymLink()) {
        target = info.canonicalFilePath();
        const QString home = QFileInfo(homeFolder).canonicalFilePath();
        if (target.isEmpty() ||
            (owners == Owners::User && (home.isEmpty() || !target.startsWith(home + u'/')))) {
            return result;
        }
        info = QFileInfo(target);
    }
    if (!info.isFile()) {
        return result;
    }
    result.target = target;
    QFile file(target);
    if (info.size() > SettingsFile::maxFileSize || !file.open(QIODevice::ReadOnly)) {
        result.state =
            info.size() > SettingsFile::maxFileSize ? FileState::TooLarge : FileState::Refused;
        return result;
    }
    result.bytes = file.read(SettingsFile::maxFileSize + 1);
    result.state =
        result.bytes.size() > SettingsFile::maxFileSize ? FileState::TooLarge : FileState::Readable;
    return result;
}

bool lockPathUsable(const QString& lockPath) {
    const QFileInfo info(lockPath);
    return !info.exists() || info.isFile();
}

#endif

std::optional<SettingsFile> readable(const Inspection& inspection) {
    if (inspection.state != FileState::Readable) {
        return std::nullopt;
    }
    return SettingsFile::fromBytes(inspection.bytes);
}

QString systemFileFor(const QString& application) {
    const QString relative = application + u'/' + application + QStringLiteral(".conf");
    QString folders = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (folders.isEmpty()) {
        folders = QStringLiteral("/etc/xdg");
    }
    QString first;
    for (const QString& folder : folders.split(u':', Qt::SkipEmptyParts)) {
        // Relative entries are not valid in the list and could name the working folder.
        if (!QDir::isAbsolutePath(folder)) {
            continue;
        }
        const QString candidate = QDir(folder).filePath(relative);
        if (first.isEmpty()) {
            first = candidate;
        }
        const QFileInfo info(candidate);
        if (info.exists() || info.isSymLink()) {
            return candidate;
        }
    }
    return first;
}

} // namespace

SettingsStore::SettingsStore(SettingsLocation location)
    : m_location(std::move(location)) {}

SettingsLocation SettingsStore::userLocation(const QString& application) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {QDir(folder).filePath(application + u'/' + application + QStringLiteral(".conf")),
            systemFileFor(application), QDir::homePath()};
}

SettingsStore SettingsStore::userStore(const QString& application) {
    return SettingsStore(userLocation(application));
}

SettingsStore SettingsStore::fileStore(const QString& fileName) {
    return SettingsStore({fileName, QString(), QDir::homePath()});
}

void SettingsStore::load() const {
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    m_userFile = readable(inspect(m_location.userFile, m_location.homeFolder, Owners::User));
    if (!m_location.systemFile.isEmpty()) {
        m_systemFile =
            readable(inspect(m_location.systemFile, m_location.homeFolder, Owners::UserOrSystem));
    }
}

QString SettingsStore::read(const QString& section, const QString& key,
                            const QString& defaultText) const {
    const auto written = std::find_if(m_written.begin(), m_written.end(), [&](const Written& w) {
        return w.section == section && w.key == key;
    });
    if (written != m_written.end()) {
        return written->text;
    }
    load();
    for (const std::optional<SettingsFile>* file : {&m_userFile, &m_systemFile}) {
        if (*file) {
            if (std::optional<QString> text = (*file)->value(section, key)) {
                return *text;
            }
        }
    }
    return defaultText;
}

void SettingsStore::write(const QString& section, const QString& key, const QString& text) {
    const auto written = std::find_if(m_written.begin(), m_written.end(), [&](const Written& w) {
        return w.section == section && w.key == key;
    });
    if (written != m_written.end()) {
        written->text = text;
    } else {
        m_written.push_back({section, key, text});
    }
    m_unsaved = true;
}

bool SettingsStore::flush() {
    if (!m_unsaved) {
        return true;
    }
    const QString& fileName = m_location.userFile;
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) {
        return false;
    }
    // Another Orlimo closing at the same moment saves under the same lock, so neither save
    // loses the other's lines; a lock that cannot be had within the bound is given up.
    const QString lockPath = fileName + QStringLiteral(".lock");
    if (!lockPathUsable(lockPath)) {
        return false;
    }
    QLockFile lock(lockPath);
    if (!lock.tryLock(lockTimeoutMs)) {
        return false;
    }
    // Read again under the lock: the save keeps what the file holds now.
    const Inspection current = inspect(fileName, m_location.homeFolder, Owners::User);
    SettingsFile contents;
    if (current.state == FileState::Readable) {
        contents = SettingsFile::fromBytes(current.bytes).value_or(SettingsFile());
    } else if (current.state != FileState::Absent) {
        return false;
    }
    for (const Written& written : m_written) {
        contents.setValue(written.section, written.key, written.text);
    }
    const QByteArray bytes = contents.toBytes();
    if (bytes.size() > SettingsFile::maxFileSize) {
        return false;
    }
    // Written beside the file and renamed over it: a crash or a full disk leaves the old one.
    QSaveFile file(current.target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return false;
    }
    m_unsaved = false;
    return true;
}

} // namespace platform
