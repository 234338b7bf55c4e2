// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "newfile.h"

#include "safefolder.h"

#include <QRandomGenerator>
#include <cerrno>
#include <utility>

namespace platform {

namespace {

// Tries at names of one random part each before giving up: 16 taken names in a row are no
// accident.
constexpr int namesTried = 16;

} // namespace

// m_file is declared before m_made, so seen() here reads the file just moved in. That stat is what
// finish() and the destructor later compare the temporary name with.
NewFile::NewFile(const SafeFolder& folder, QByteArray name, QByteArray temporary, SafeFile file)
    : m_folder(&folder)
    , m_name(std::move(name))
    , m_temporary(std::move(temporary))
    , m_file(std::move(file))
    , m_made(m_file->seen()) {}

// Marks the moved-from object as placed, so that its destructor leaves alone the file that now
// belongs to the new object.
NewFile::NewFile(NewFile&& other) noexcept
    : m_folder(other.m_folder)
    , m_name(std::move(other.m_name))
    , m_temporary(std::move(other.m_temporary))
    , m_file(std::move(other.m_file))
    , m_made(other.m_made)
    , m_placed(std::exchange(other.m_placed, true)) {}

NewFile::~NewFile() {
    if (!m_placed) {
        m_file.reset();
        m_folder->removeIfSame(m_temporary, m_made);
    }
}

FileResult<NewFile> NewFile::beside(const SafeFolder& folder, QByteArrayView name, mode_t mode,
                                    bool exactMode) {
    FileFault fault = FileFault::of(FileFault::Kind::Taken);
    for (int attempt = 0; attempt < namesTried; ++attempt) {
        // The random part is written in base 16: for the name "a.txt" and the value 255 this gives
        // "a.txt.new-ff".
        QByteArray temporary = name.toByteArray() + ".new-" +
                               QByteArray::number(QRandomGenerator::global()->generate(), 16);
        FileResult<SafeFile> file = folder.create(temporary, mode, exactMode);
        if (file) {
            return NewFile(folder, name.toByteArray(), std::move(temporary), std::move(*file));
        }
        fault = file.fault();
        // Only a taken name earns another try with a fresh random part; any other fault ends the
        // loop and is returned as it came.
        if (fault.kind != FileFault::Kind::Taken) {
            break;
        }
    }
    return fault;
}

FileStatus NewFile::write(QByteArrayView bytes) {
    // After finish() the optional is empty, so a late write gets EBADF instead of reaching through
    // it.
    if (!m_file) {
        return FileFault::fromError(EBADF);
    }
    return m_file->writeAll(bytes);
}

FileStatus NewFile::finish() {
    if (!m_file) {
        return FileFault::fromError(EBADF);
    }
    // The bytes are synced before any rename; the other way round, a crash could leave the final
    // name on a file whose contents never reached the disk.
    FileStatus fault = m_file->sync();
    // Still under its own name: a name swapped under it would put another file in place.
    if (!fault && !m_folder->holds(m_temporary, m_made)) {
        fault = FileFault::of(FileFault::Kind::Absent);
    }
    // Closes even after a failed sync or name check; the earlier fault is the one returned, and a
    // close fault only when nothing failed before it.
    const FileStatus closed = m_file->close();
    m_file.reset();
    return fault ? fault : closed;
}

FileStatus NewFile::putInPlace() {
    if (m_file) {
        return FileFault::fromError(EBADF); // not finished
    }
    // When the rename fails m_placed stays false, so the destructor still removes the temporary
    // file.
    if (FileStatus fault = m_folder->rename(m_temporary, m_name)) {
        return fault;
    }
    // Set before the folder is synced: a failed sync is reported, yet the rename has happened and
    // the destructor has nothing to remove.
    m_placed = true;
    return m_folder->sync();
}

FileStatus NewFile::replace(const SafeFolder& folder, QByteArrayView name, QByteArrayView bytes,
                            mode_t mode, bool exactMode) {
    FileResult<NewFile> file = beside(folder, name, mode, exactMode);
    if (!file) {
        return file.fault();
    }
    if (FileStatus fault = file->write(bytes)) {
        return fault;
    }
    if (FileStatus fault = file->finish()) {
        return fault;
    }
    return file->putInPlace();
}

} // namespace platform
