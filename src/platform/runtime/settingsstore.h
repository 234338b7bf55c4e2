// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The per-user settings store: texts kept between runs by section and key.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace platform {

class SettingsStore {
public:
    // The user's native store for the application (on Linux APPLICATION/APPLICATION.conf in
    // the user's configuration directory).
    static SettingsStore userStore(const QString& application);
    // A store kept in the given file, in the text format the native store uses on Linux.
    static SettingsStore fileStore(const QString& fileName);

    QString read(const QString& section, const QString& key, const QString& defaultText) const;
    void write(const QString& section, const QString& key, const QString& text);
    // Writes pending changes out; reports whether the store could be written.
    bool flush();
    QString fileName() const { return m_settings->fileName(); }

private:
    explicit SettingsStore(std::unique_ptr<QSettings> settings);

    std::unique_ptr<QSettings> m_settings;
};

} // namespace platform
