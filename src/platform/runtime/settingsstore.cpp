// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settingsstore.h"

#include "settingsdisk.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace platform {

namespace {

// What the store reads of a file: the whole within the bound, else the complete lines within it.
std::optional<SettingsFile> readable(const SettingsDisk::Contents& contents) {
    switch (contents.state) {
    case SettingsDisk::State::Readable:
        return SettingsFile::fromBytes(contents.bytes);
    case SettingsDisk::State::TooLarge:
        return SettingsFile::fromPrefix(contents.bytes);
    case SettingsDisk::State::Absent:
    case SettingsDisk::State::Refused:
        break;
    }
    return std::nullopt;
}

SettingsStore::Found foundAs(SettingsDisk::State state) {
    switch (state) {
    case SettingsDisk::State::Absent:
        return SettingsStore::Found::Absent;
    case SettingsDisk::State::Readable:
        return SettingsStore::Found::Whole;
    case SettingsDisk::State::TooLarge:
        return SettingsStore::Found::InPart;
    case SettingsDisk::State::Refused:
        break;
    }
    return SettingsStore::Found::Refused;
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

SettingsStore SettingsStore::fileStore(const QString& fileName) {
    return SettingsStore({fileName, QString(), QDir::homePath()});
}

void SettingsStore::load() const {
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    if (!m_location.userFile.isEmpty()) {
        const SettingsDisk::Contents user =
            SettingsDisk::read(m_location.userFile, m_location.homeFolder,
                               SettingsDisk::Owner::User, SettingsFile::maxFileSize);
        m_userFile = readable(user);
        m_userFound = foundAs(user.state);
    }
    if (!m_location.systemFile.isEmpty()) {
        const SettingsDisk::Contents system =
            SettingsDisk::read(m_location.systemFile, m_location.homeFolder,
                               SettingsDisk::Owner::UserOrSystem, SettingsFile::maxFileSize);
        m_systemFile = readable(system);
        m_systemFound = foundAs(system.state);
    }
}

SettingsStore::FileRead SettingsStore::userFileRead() const {
    load();
    return {m_userFound, m_userFile ? &*m_userFile : nullptr};
}

SettingsStore::FileRead SettingsStore::systemFileRead() const {
    load();
    return {m_systemFound, m_systemFile ? &*m_systemFile : nullptr};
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
    SettingsDisk disk(m_location.userFile, m_location.homeFolder);
    // Another Orlimo closing at the same moment saves under the same lock, so neither save
    // loses the other's lines; a lock that cannot be had within the bound is given up.
    if (!disk.isOpen() || !disk.lock(lockTimeoutMs)) {
        return false;
    }
    // Read again under the lock: the save keeps what the file holds now.
    const SettingsDisk::Contents current = disk.readCurrent(SettingsFile::maxFileSize);
    SettingsFile contents;
    switch (current.state) {
    case SettingsDisk::State::Readable:
        contents = SettingsFile::fromBytes(current.bytes).value_or(SettingsFile());
        break;
    case SettingsDisk::State::TooLarge:
        // Everything read is written back, so a file beyond the bound cannot be rewritten with
        // its lines: it is kept whole beside the new one, which holds only what was written.
    case SettingsDisk::State::Absent:
        break;
    case SettingsDisk::State::Refused:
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
    if (!disk.replace(bytes, current.state == SettingsDisk::State::TooLarge)) {
        return false;
    }
    m_unsaved = false;
    return true;
}

} // namespace platform
