// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A folder opened once, as a descriptor, and checked on that descriptor; the files in it are
// then opened, made, renamed and removed relative to it, never by a path looked up again, and
// no link at a file's name is followed. So a link or a file swapped in at any moment changes at
// most what the folder holds. The settings store, the lab's record and the font cache keep
// their files through it. POSIX only.
#pragma once

#include "filedescriptor.h"
#include "fileresult.h"
#include "safefile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <sys/stat.h>

namespace platform {

class SafeFolder {
public:
    // Who besides root may write into a folder that is opened.
    enum class Writers {
        OwnerAndGroup, // not all: no other account may put a file of theirs in it
        OwnerOnly,     // nobody but its owner
    };

    // The working folder, for a path named by the user whose folder is not the program's to
    // judge (a record in a folder the learners share): names are taken as paths, and only the
    // last component is held to the rules.
    static SafeFolder asGiven();
    // Opens the folder at a path the user named to read from (the folder of a file a report
    // was given), the links in the path followed, whoever owns the folder and may write into
    // it: what is then opened in it is held to the rules, not the folder itself.
    static FileResult<SafeFolder> openAsGiven(const QByteArray& path);
    // Opens the folder at a path whose links have been resolved: a link at it is not followed.
    // It must be a folder of an allowed owner that only the writers allowed may write into.
    static FileResult<SafeFolder> open(const QByteArray& path, Owners owners, Writers writers);

    // Reaches the folder at an absolute path one folder at a time, each opened relative to the
    // one before, so that what is checked is what is used. Every folder on the way must be of
    // the user or root and writable by nobody else, unless it is sticky (as /tmp is) and what
    // is passed through it is the user's or root's: so no other account can move anything on
    // the way, and the path keeps leading where it led. A link on the way is followed only
    // when it is the user's or root's. The folder reached must be the user's own and writable
    // by nobody else. Folders that are missing are made (0700) when `make` is set. The fault's
    // `at` names the path where the way was refused.
    static FileResult<SafeFolder> reach(const QByteArray& path, bool make);
    // The folder of that name in this one, the user's own and writable only by the writers
    // allowed, never reached through a link.
    FileResult<SafeFolder> subfolder(QByteArrayView name,
                                     Writers writers = Writers::OwnerOnly) const;

    // A second descriptor of the same folder.
    FileResult<SafeFolder> duplicate() const;
    int descriptor() const { return m_at; }
    // The path the folder was opened by.
    const QByteArray& path() const { return m_path; }

    // Opens a file to read without following a link at its name and without waiting on a FIFO
    // or a device found there instead: a regular file of an allowed owner.
    FileResult<SafeFile> openToRead(QByteArrayView name, Owners owners) const;
    // Opens a file that is there to read and append to, never through a link or by waiting: a
    // regular file of an allowed owner (Absent when there is none).
    FileResult<SafeFile> openToAppend(QByteArrayView name, Owners owners) const;
    // Makes a new file of the program's own: never one that was there (Taken), nor one a link
    // at the name leads to. Its permissions are the mode given, exactly when exactMode is set,
    // else as the umask leaves them.
    FileResult<SafeFile> create(QByteArrayView name, mode_t mode, bool exactMode) const;
    // The same, opened to read and append to, its permissions exactly the mode given whatever
    // the umask: a file that others must be able to read as soon as it is there.
    FileResult<SafeFile> createToAppend(QByteArrayView name, mode_t mode) const;

    // What stands at the name, a link not followed.
    FileResult<struct stat> look(QByteArrayView name) const;
    // Whether the name still stands for the file described (the same device and inode).
    bool holds(QByteArrayView name, const struct stat& file) const;
    // Removes the name: a file, or a link itself, never what it leads to.
    FileStatus remove(QByteArrayView name) const;
    // Removes the name if it still stands for the file described.
    void removeIfSame(QByteArrayView name, const struct stat& file) const;
    // A second name for the file, which never replaces a name that is taken.
    FileStatus link(QByteArrayView name, QByteArrayView newName) const;
    // Puts the file named `from` in the place of `to`, in one step.
    FileStatus rename(QByteArrayView from, QByteArrayView to) const;
    // Puts the folder's changes (a rename) on the disk.
    FileStatus sync() const;

    // The names in the folder, "." and ".." left out; TooLarge when there are more than the
    // limit.
    FileResult<QList<QByteArray>> entries(qsizetype limit) const;
    // What the name leads to, links followed: for what a link leads to. Never opened, so
    // nothing found there can block.
    FileResult<struct stat> lookThrough(QByteArrayView name) const;
    // Makes a symbolic link of that name leading to the target; never replaces a name.
    FileStatus makeLink(QByteArrayView target, QByteArrayView name) const;
    // Makes a folder of that name, its permissions the mode as the umask leaves them.
    FileStatus makeFolder(QByteArrayView name, mode_t mode) const;
    // Removes the folder of that name, which must be empty.
    FileStatus removeFolder(QByteArrayView name) const;

private:
    SafeFolder(FileDescriptor fd, QByteArray path);
    FileResult<SafeFile> made(QByteArrayView name, int flags, mode_t mode, bool exactMode) const;
    // Checks the opened folder as open() describes.
    static FileResult<SafeFolder> checked(FileDescriptor fd, QByteArray path, Owners owners,
                                          Writers writers);

    FileDescriptor m_fd;
    int m_at = -1; // what the *at calls are given: the descriptor, or the working folder
    QByteArray m_path;
};

// Whether two descriptions are of the same file.
bool sameFile(const struct stat& a, const struct stat& b);

} // namespace platform
