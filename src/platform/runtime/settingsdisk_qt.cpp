// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings store's file system where there are no POSIX calls, through the toolkit's file
// classes alone. Without file types there are no FIFOs or devices to meet; links are resolved
// only into the home folder, only regular files are read, and the new file is written beside
// the old one and put in its place by the toolkit's save.
#include "settingsdisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <optional>

namespace platform {

namespace {

// A lock file holds a process id, a program name and a host name.
constexpr qint64 maxLockFileSize = 256;

bool within(const QString& path, const QString& homeFolder) {
    const QString home = QFileInfo(homeFolder).canonicalFilePath();
    return !home.isEmpty() && (path == home || path.startsWith(home + u'/'));
}

// The file a path names, a link resolved into the home folder, or nothing where it may not go.
std::optional<QString> resolved(const QString& path, const QString& homeFolder,
                                SettingsDisk::Owner owner) {
    const QFileInfo info(path);
    if (!info.isSymLink()) {
        return path;
    }
    const QString target = info.canonicalFilePath();
    if (target.isEmpty() || (owner == SettingsDisk::Owner::User && !within(target, homeFolder))) {
        return std::nullopt;
    }
    return target;
}

SettingsDisk::Contents readPath(const QString& path, qsizetype limit) {
    SettingsDisk::Contents result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.state = SettingsDisk::State::Absent;
        return result;
    }
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        return result;
    }
    result.bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        return result;
    }
    result.state =
        result.bytes.size() > limit ? SettingsDisk::State::TooLarge : SettingsDisk::State::Readable;
    return result;
}

} // namespace

struct SettingsDisk::Handles {
    QString homeFolder;
    QString userFile;
    bool open = false;
    std::optional<QLockFile> lock;
    QString target; // set by readCurrent()
    bool exists = false;
};

SettingsDisk::Contents SettingsDisk::read(const QString& path, const QString& homeFolder,
                                          Owner owner, qsizetype limit) {
    const std::optional<QString> target = resolved(path, homeFolder, owner);
    if (!target) {
        return {};
    }
    Contents contents = readPath(*target, limit);
    if (*target != path && contents.state == State::Absent) {
        contents.state = State::Refused; // a dangling link: not followed, not created
    }
    return contents;
}

SettingsDisk::SettingsDisk(const QString& userFile, const QString& homeFolder)
    : m_handles(std::make_unique<Handles>()) {
    m_handles->homeFolder = homeFolder;
    m_handles->userFile = userFile;
    m_handles->open = QDir().mkpath(QFileInfo(userFile).absolutePath());
}

SettingsDisk::~SettingsDisk() = default;

bool SettingsDisk::isOpen() const {
    return m_handles->open;
}

bool SettingsDisk::lock(int timeoutMs) {
    if (!isOpen()) {
        return false;
    }
    const QString path = m_handles->userFile + QStringLiteral(".lock");
    const QFileInfo info(path);
    if (info.isDir()) {
        return true; // cannot be replaced: passed over
    }
    if (info.exists() || info.isSymLink()) {
        if (info.isSymLink() || !info.isFile() || info.size() > maxLockFileSize) {
            // No lock wrote it: not read, and removed.
            QFile::remove(path);
        }
    }
    m_handles->lock.emplace(path);
    if (!m_handles->lock->tryLock(timeoutMs)) {
        m_handles->lock.reset();
        return false;
    }
    return true;
}

SettingsDisk::Contents SettingsDisk::readCurrent(qsizetype limit) {
    m_handles->target.clear();
    const std::optional<QString> target =
        resolved(m_handles->userFile, m_handles->homeFolder, Owner::User);
    if (!isOpen() || !target) {
        return {};
    }
    Contents contents = readPath(*target, limit);
    if (*target != m_handles->userFile && contents.state == State::Absent) {
        contents.state = State::Refused;
    }
    if (contents.state != State::Refused) {
        m_handles->target = *target;
        m_handles->exists = contents.state != State::Absent;
    }
    return contents;
}

QString SettingsDisk::setAsideName(const QString& fileName, int n) {
    return fileName + QStringLiteral(".too-large") +
           (n > 1 ? u'.' + QString::number(n) : QString());
}

bool SettingsDisk::replace(QByteArrayView bytes, bool setAside) {
    const QString& target = m_handles->target;
    if (target.isEmpty()) {
        return false;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), bytes.size()) != bytes.size()) {
        return false;
    }
    if (setAside && m_handles->exists) {
        QString aside;
        for (int n = 1; n <= 100 && aside.isEmpty(); ++n) {
            const QString candidate = setAsideName(target, n);
            if (!QFileInfo::exists(candidate) && QFile::copy(target, candidate)) {
                aside = candidate;
            }
        }
        if (aside.isEmpty()) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

} // namespace platform
