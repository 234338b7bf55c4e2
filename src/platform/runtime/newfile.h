// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A file replaced whole or not at all: the new bytes go into a file of the program's own made
// beside the old one, are written completely and put on the disk, and only then is the new file
// renamed over the old name, so that a crash, a full disk or any failed write leaves the old
// file as it was and nothing behind. POSIX only.
#pragma once

#include "fileresult.h"
#include "safefile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <sys/stat.h>

namespace platform {

class SafeFolder;

class NewFile {
public:
    // Makes the new file for `name` in the folder, under a name of its own ("NAME.new-" and a
    // random part), never one that was there and never through a link. Its permissions are
    // the mode given, exactly when exactMode is set, else as the umask leaves them. The folder
    // must outlive it.
    static FileResult<NewFile> beside(const SafeFolder& folder, QByteArrayView name, mode_t mode,
                                      bool exactMode);
    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&&) = delete;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    // Removes the new file unless it was put in place.
    ~NewFile();

    FileStatus write(QByteArrayView bytes);
    // Puts what was written on the disk and closes the file, which must still be under its
    // own name.
    FileStatus finish();
    // Renames the finished file over the name it was made for, and puts the rename on the
    // disk, so that a crash from then on finds the new file or the old one.
    FileStatus putInPlace();
    // Whether putInPlace() renamed it (the rename may be done and its sync have failed).
    bool isInPlace() const { return m_placed; }

    // Writes the bytes into a new file and puts it in the place of `name`, all of the above.
    static FileStatus replace(const SafeFolder& folder, QByteArrayView name, QByteArrayView bytes,
                              mode_t mode, bool exactMode);

private:
    NewFile(const SafeFolder& folder, QByteArray name, QByteArray temporary, SafeFile file);

    const SafeFolder* m_folder;
    QByteArray m_name;
    QByteArray m_temporary;
    std::optional<SafeFile> m_file; // until finish()
    struct stat m_made {};
    bool m_placed = false;
};

} // namespace platform
