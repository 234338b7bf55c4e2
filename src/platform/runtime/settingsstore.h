// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The per-user settings store: texts kept between runs by section and key, in a plain-text file
// the user can edit. Only a regular file the user owns, in a folder of the user's that not all
// may write into, is read or written; reading never blocks; saving replaces the file whole or
// not at all, never writes outside that folder, and gives up after a bounded wait. The file
// system side is SettingsDisk's.
#pragma once

#include "settingsfile.h"

#include <QString>
#include <optional>
#include <vector>

namespace platform {

// Where a store lives.
struct SettingsLocation {
    // The user's file: read first, and the only file ever written.
    QString userFile;
    // A read-only default for the keys the user's file lacks (a school lab's); empty for none.
    QString systemFile;
    // The user's file may be a symbolic link (dotfile managers make them) to a regular file of
    // the user's own inside this folder, which is then read and written in its place.
    QString homeFolder;
};

class SettingsStore {
public:
    // How long saving waits for another program's lock on the file before it gives up.
    static constexpr int lockTimeoutMs = 1000;

    explicit SettingsStore(SettingsLocation location);

    // The application's store for the user running the program: APPLICATION/APPLICATION.conf in
    // $XDG_CONFIG_HOME (~/.config), with the same file in the first folder of $XDG_CONFIG_DIRS
    // (/etc/xdg) that has one as the system-wide default.
    static SettingsLocation userLocation(const QString& application);
    // A store kept in the given file alone, links followed into the user's home folder.
    static SettingsStore fileStore(const QString& fileName);

    QString read(const QString& section, const QString& key, const QString& defaultText) const;
    void write(const QString& section, const QString& key, const QString& text);
    // Saves what was written since the last save; reports whether the file now holds it, on
    // the disk. On any failure (the folder refused, the lock not had in time, a short write, a
    // full disk) the file is left as it was, and what was written stays to be saved by the next
    // call. A file beyond the size bound is set aside whole and replaced by one holding only
    // what was written.
    bool flush();
    QString fileName() const { return m_location.userFile; }

    // How the store found one of its files, for a check of what they hold.
    enum class Found {
        Absent,  // nothing there
        Whole,   // read whole
        InPart,  // larger than the bound: its first complete lines read
        Refused, // not read: what stands there is not a file the store reads (see above)
    };
    struct FileRead {
        Found found = Found::Absent;
        const SettingsFile* contents = nullptr; // what was read; null unless Whole or InPart
    };
    // The user's file and the read-only default, as the store reads them (once).
    FileRead userFileRead() const;
    FileRead systemFileRead() const;

private:
    void load() const;

    SettingsLocation m_location;
    mutable bool m_loaded = false;
    mutable std::optional<SettingsFile> m_userFile;
    mutable std::optional<SettingsFile> m_systemFile;
    mutable Found m_userFound = Found::Absent;
    mutable Found m_systemFound = Found::Absent;
    struct Written {
        QString section, key, text;
    };
    std::vector<Written> m_written; // in the order first written

    bool m_unsaved = false;
};

} // namespace platform
