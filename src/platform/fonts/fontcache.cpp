// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontcache.h"

#include "newfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using Kind = FileFault::Kind;

constexpr QByteArrayView facesName = "faces";
constexpr QByteArrayView fontconfigName = "fontconfig";
constexpr QByteArrayView recordName = "world";
// What a build left when it was stopped before its record was renamed into place: the
// record's new file ("world.new-..."), and the toolkit's temporary file of earlier versions.
constexpr QByteArrayView leftoverPrefix = "world.";

// The record holds a line for each input, family and face: a few KB.
constexpr qsizetype maxRecordSize = 64 * 1024;
// A faces or fontconfig folder holding more entries than this was not filled by the program
// and is not taken; one is emptied of up to the second bound, beyond which it is given up.
constexpr qsizetype maxEntries = 256;
constexpr qsizetype maxEmptied = 100000;

FileFault at(FileFault fault, QByteArray path) {
    fault.at = std::move(path);
    return fault;
}

// The link for the face at that place in the world.
QByteArray linkName(qsizetype index, const QString& face) {
    return "face" + QByteArray::number(index) + '.' + QFile::encodeName(QFileInfo(face).suffix());
}

bool isUsersLink(const FileResult<struct stat>& seen) {
    return seen && S_ISLNK(seen->st_mode) && seen->st_uid == ::geteuid();
}

bool isUsersFile(const FileResult<struct stat>& seen) {
    return seen && S_ISREG(seen->st_mode) && seen->st_uid == ::geteuid();
}

// Whether the link of that name is the user's and leads to the face: the very file, however
// the face's path reaches it.
bool linksTo(const SafeFolder& faces, const QByteArray& name, const QString& face) {
    const FileResult<struct stat> target = faces.lookThrough(name);
    struct stat expected {};
    return isUsersLink(faces.look(name)) && target &&
           ::stat(QFile::encodeName(face).constData(), &expected) == 0 &&
           sameFile(*target, expected);
}

// Whether the folder holds only regular files of the user's.
bool holdsOnlyUsersFiles(const SafeFolder& folder) {
    const FileResult<QList<QByteArray>> names = folder.entries(maxEntries);
    return names && std::all_of(names->begin(), names->end(), [&](const QByteArray& name) {
               return isUsersFile(folder.look(name));
           });
}

} // namespace

FontCache::FontCache(SafeFolder folder)
    : m_folder(std::move(folder)) {}

FileResult<FontCache> FontCache::open(const QString& path) {
    FileResult<SafeFolder> folder = SafeFolder::reach(QFile::encodeName(path), true);
    if (!folder) {
        return folder.fault();
    }
    return FontCache(std::move(*folder));
}

QString FontCache::path() const {
    return QFile::decodeName(m_folder.path());
}

QString FontCache::facesPath() const {
    return path() + u'/' + QLatin1String(facesName);
}

QString FontCache::fontconfigPath() const {
    return path() + u'/' + QLatin1String(fontconfigName);
}

QStringList FontCache::record() const {
    FileResult<SafeFile> file = m_folder.openToRead(recordName, Owners::User);
    if (!file || file->seen().st_size > maxRecordSize) {
        return {};
    }
    const FileResult<QByteArray> bytes = file->readUpTo(maxRecordSize);
    if (!bytes || bytes->size() > maxRecordSize) {
        return {};
    }
    return QString::fromUtf8(*bytes).split(u'\n', Qt::SkipEmptyParts);
}

bool FontCache::holdsFaces(const QStringList& faces) const {
    const FileResult<SafeFolder> facesFolder = m_folder.subfolder(facesName);
    const FileResult<SafeFolder> fontconfig = m_folder.subfolder(fontconfigName);
    if (!facesFolder || !fontconfig || !holdsOnlyUsersFiles(*fontconfig)) {
        return false;
    }
    const FileResult<QList<QByteArray>> names = facesFolder->entries(maxEntries);
    if (!names || names->size() != faces.size()) {
        return false;
    }
    const QSet<QByteArray> present(names->begin(), names->end());
    for (qsizetype index = 0; index < faces.size(); ++index) {
        const QByteArray name = linkName(index, faces[index]);
        if (!present.contains(name) || !linksTo(*facesFolder, name, faces[index])) {
            return false;
        }
    }
    return true;
}

FileStatus FontCache::clear() {
    const FileResult<struct stat> record = m_folder.look(recordName);
    if (record) {
        const FileStatus removed = S_ISDIR(record->st_mode) ? m_folder.removeFolder(recordName)
                                                            : m_folder.remove(recordName);
        if (removed) {
            return at(*removed, m_folder.path() + '/' + recordName.toByteArray());
        }
    }
    const FileResult<QList<QByteArray>> names = m_folder.entries(maxEntries);
    if (!names) {
        return names.fault();
    }
    for (const QByteArray& name : *names) {
        const FileResult<struct stat> seen = m_folder.look(name);
        if (name.startsWith(leftoverPrefix) && seen && !S_ISDIR(seen->st_mode)) {
            m_folder.remove(name);
        }
    }
    if (const FileStatus fault = remake(facesName)) {
        return fault;
    }
    return remake(fontconfigName);
}

// Makes the folder of that name anew, empty and the user's alone: what stands there that is
// not a folder (a link, a file, a FIFO) is removed itself, never followed; a folder is emptied
// first.
FileStatus FontCache::remake(QByteArrayView name) {
    const FileResult<struct stat> seen = m_folder.look(name);
    if (seen && S_ISDIR(seen->st_mode)) {
        if (const FileStatus fault = empty(name)) {
            return fault;
        }
        if (const FileStatus fault = m_folder.removeFolder(name)) {
            return fault;
        }
    } else if (seen) {
        if (const FileStatus fault = m_folder.remove(name)) {
            return fault;
        }
    }
    return m_folder.makeFolder(name, 0700);
}

// Removes the files and links in the folder of that name, a folder of the user's that others
// may not write into; a folder inside was not made by the program, and is left with its
// contents.
FileStatus FontCache::empty(QByteArrayView name) {
    const FileResult<SafeFolder> folder =
        m_folder.subfolder(name, SafeFolder::Writers::OwnerAndGroup);
    if (!folder) {
        return folder.fault();
    }
    const FileResult<QList<QByteArray>> names = folder->entries(maxEmptied);
    if (!names) {
        return names.fault();
    }
    for (const QByteArray& entry : *names) {
        const FileResult<struct stat> seen = folder->look(entry);
        if (seen && S_ISDIR(seen->st_mode)) {
            return FileFault::of(Kind::Folder, folder->path() + '/' + entry);
        }
        if (const FileStatus fault = folder->remove(entry); fault && fault->kind != Kind::Absent) {
            return at(*fault, folder->path() + '/' + entry);
        }
    }
    return {};
}

FileStatus FontCache::linkFaces(const QStringList& faces) {
    const FileResult<SafeFolder> facesFolder = m_folder.subfolder(facesName);
    if (!facesFolder) {
        return facesFolder.fault();
    }
    for (qsizetype index = 0; index < faces.size(); ++index) {
        if (const FileStatus fault = facesFolder->makeLink(QFile::encodeName(faces[index]),
                                                           linkName(index, faces[index]))) {
            return fault;
        }
    }
    return {};
}

FileStatus FontCache::writeRecord(const QStringList& lines) {
    return NewFile::replace(m_folder, recordName, (lines.join(u'\n') + u'\n').toUtf8(), 0600, true);
}

} // namespace platform
