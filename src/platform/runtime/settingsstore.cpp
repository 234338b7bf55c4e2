// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settingsstore.h"

namespace platform {

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings)) {}

SettingsStore SettingsStore::userStore(const QString& application) {
    return SettingsStore(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                     application, application));
}

SettingsStore SettingsStore::fileStore(const QString& fileName) {
    return SettingsStore(std::make_unique<QSettings>(fileName, QSettings::IniFormat));
}

QString SettingsStore::read(const QString& section, const QString& key,
                            const QString& defaultText) const {
    const QString path = section + u'/' + key;
    if (!m_settings->contains(path)) {
        return defaultText;
    }
    return m_settings->value(path).toString();
}

void SettingsStore::write(const QString& section, const QString& key, const QString& text) {
    m_settings->setValue(section + u'/' + key, text);
}

bool SettingsStore::flush() {
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

} // namespace platform
