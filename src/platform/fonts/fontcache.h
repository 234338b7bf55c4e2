// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The folder the program's font world is kept in, $XDG_CACHE_HOME/orlimo: "faces", links to the
// system's faces the world offers; "fontconfig", fontconfig's cache of them; "world", the
// record of what it was built from. The folder is reached once, as SafeFolder::reach() allows,
// and everything in it is opened, made and removed relative to it: no link in it is followed,
// nothing is read beyond a bound, nothing is removed but the entries the program makes, and
// the faces are taken only when each link is the user's and leads to the face the record
// names. Where fontconfig is used, on POSIX systems.
#pragma once

#include "fileresult.h"
#include "safefolder.h"

#include <QString>
#include <QStringList>

namespace platform {

class FontCache {
public:
    // Reaches the folder at the path, made when it is missing.
    static FileResult<FontCache> open(const QString& path);

    // The folder's path, links resolved: the path fontconfig is given.
    QString path() const;
    QString facesPath() const;
    QString fontconfigPath() const;

    // The record's lines; none when there is no record, or what stands at its name is not a
    // regular file of the user's within the bound.
    QStringList record() const;
    // Whether the world built holds these faces and nothing else: the faces folder the user's
    // own, with one link of the user's for each face, in order, leading to it; fontconfig's
    // folder the user's own, with regular files of the user's in it.
    bool holdsFaces(const QStringList& faces) const;
    // Takes away the world built before, the record first so that a world half built is never
    // taken for current, and what an interrupted build left; the faces and fontconfig's folder
    // are emptied of the entries in them (never followed; a folder in them is refused) and
    // made again, empty and the user's alone.
    FileStatus clear();
    // Links the faces into the faces folder that clear() made.
    FileStatus linkFaces(const QStringList& faces);
    // Writes the record whole or not at all.
    FileStatus writeRecord(const QStringList& lines);

private:
    explicit FontCache(SafeFolder folder);
    FileStatus remake(QByteArrayView name);
    FileStatus empty(QByteArrayView name);

    SafeFolder m_folder;
};

} // namespace platform
