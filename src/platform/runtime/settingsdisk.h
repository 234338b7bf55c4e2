// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings store's side of the file system: reading a settings file, and saving the user's
// own through its folder, opened once, so that no link or file swapped in at any moment sends a
// read or a write anywhere else. Everything the store needs of the system is here; each system
// has its own implementation of it (settingsdisk_posix.cpp, settingsdisk_qt.cpp).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

namespace platform {

class SettingsDisk {
public:
    enum class Owner {
        User,         // a file and folder of the user's own; a link only into the home folder
        UserOrSystem, // the system-wide default: the user's or the administrator's
    };
    enum class State {
        Absent,   // nothing there: read as empty, created on save
        Readable, // a regular file of an allowed owner, read whole
        TooLarge, // a regular file of an allowed owner, larger than the bound: read in part
        Refused,  // anything else: a link out of bounds or dangling, a device, a FIFO, a
                  // folder, another owner's file or folder, a folder anyone may write into
    };
    struct Contents {
        State state = State::Refused;
        // The whole file when Readable; when TooLarge, its first bytes up to one beyond the
        // bound, so that the reader can tell where the bound cuts a line.
        QByteArray bytes;
    };

    // Reads the file at the path, at most limit + 1 bytes of it, without blocking (a FIFO or a
    // device is opened without waiting and refused) and without a second look-up of the path.
    static Contents read(const QString& path, const QString& homeFolder, Owner owner,
                         qsizetype limit);

    // Opens the folder of the user's file for one save, making it when it is absent. A link at
    // the folder or at the file is followed only into the home folder, and only when the user
    // owns the link and what it leads to.
    SettingsDisk(const QString& userFile, const QString& homeFolder);
    ~SettingsDisk();
    SettingsDisk(const SettingsDisk&) = delete;
    SettingsDisk& operator=(const SettingsDisk&) = delete;

    bool isOpen() const;
    // Takes the file's lock, waiting at most the time given for another program that holds it.
    // A lock path that is no small regular file is stale garbage: not read, and replaced (or,
    // a folder, which cannot be, passed over). False when the lock cannot be had in time; the
    // lock is let go when this object goes.
    bool lock(int timeoutMs);
    // Reads the user's file as it is now, as read() does, and keeps where it is for replace().
    Contents readCurrent(qsizetype limit);
    // Puts a file holding exactly these bytes where readCurrent() found the user's file (or
    // found it absent), in one step. When setAside is true, the file that was there stays,
    // whole, under the file's name with ".too-large" (".too-large.2" and on when that is
    // taken; none is overwritten). False on any failure, and the old file is then as it was.
    bool replace(QByteArrayView bytes, bool setAside);

    // The name a file too large to be rewritten is kept under: n is 1 for the first one kept.
    static QString setAsideName(const QString& fileName, int n);

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
};

} // namespace platform
