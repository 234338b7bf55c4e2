// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The text of a settings file: "[Section]" lines and "key=value" lines, read and written as
// plain text with no widget or file system behind it. Values are texts only: nothing in them is
// decoded into other types, so a file can hold no serialised object. Lines other than the keys
// written (comments, other sections, unknown keys, lines of no known form) are kept as they are,
// so a hand-edited file keeps what it had.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace platform {

class SettingsFile {
public:
    // The most bytes a settings file may hold. A larger one is not read at all: a placement needs
    // about a hundred bytes, and everything read is kept and written back on every save.
    static constexpr qsizetype maxFileSize = 64 * 1024;
    // The longest value read, in bytes as stored; a longer value counts as absent.
    static constexpr qsizetype maxValueSize = 1024;

    SettingsFile() = default;
    // The file of these bytes, or nothing when there are more than maxFileSize of them.
    static std::optional<SettingsFile> fromBytes(QByteArrayView bytes);

    // The text stored under the key of the section, or nothing when the key is absent or its
    // value is no plain text (a serialised value, too long, not UTF-8). A key given twice counts
    // by its last line.
    std::optional<QString> value(QStringView section, QStringView key) const;
    // Stores the text under the key: on the key's first line, whose other lines go; else at the
    // end of the section; else in a new section at the end.
    void setValue(QStringView section, QStringView key, QStringView text);

    QByteArray toBytes() const;

private:
    QList<QByteArray> m_lines; // without their line feeds
};

} // namespace platform
