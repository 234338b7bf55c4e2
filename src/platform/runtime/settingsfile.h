// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The text of a settings file: "[Section]" lines and "key=value" lines, read and written as
// plain text with no widget or file system behind it. Values are texts only: nothing in them is
// decoded into other types, so a file can hold no serialised object. Lines other than the keys
// written (comments, other sections, unknown keys, lines of no known form) are kept as they are,
// so a hand-edited file keeps what it had. What editors write is read as the same file: a leading
// UTF-8 byte order mark, blanks inside the brackets of a section and around "=", and line ends
// of LF, CRLF or CR alone; a rewrite keeps the mark and the file's own line ends.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace platform {

class SettingsFile {
public:
    // The most bytes of a settings file that are read. A placement needs about a hundred bytes,
    // and everything read is kept and written back on every save, so a larger file is read only
    // as far as this bound (fromPrefix) and never rewritten whole.
    static constexpr qsizetype maxFileSize = 64 * 1024;
    // The longest value read, in bytes as stored; a longer value counts as absent.
    static constexpr qsizetype maxValueSize = 1024;

    SettingsFile() = default;
    // The file of these bytes, or nothing when there are more than maxFileSize of them.
    static std::optional<SettingsFile> fromBytes(QByteArrayView bytes);
    // The complete lines among the first maxFileSize of these bytes: what can be read of a file
    // too large to be read whole. A line the bound cuts is left out, so no value is read cut.
    static SettingsFile fromPrefix(QByteArrayView bytes);

    // The text stored under the key of the section, or nothing when the key is absent or its
    // value is no plain text (a serialised value, too long, not UTF-8). A key given twice counts
    // by its last line.
    std::optional<QString> value(QStringView section, QStringView key) const;
    // Stores the text under the key: on the key's first line, whose other lines go (in every
    // section of that name); else at the end of the section's first occurrence; else in a new
    // section at the end.
    void setValue(QStringView section, QStringView key, QStringView text);

    // A "key=value" line, for a check of what a file holds: its line number (from 1, a byte
    // order mark not counted), the key as written and the text value() reads from it, or
    // nothing where it is no plain text.
    struct Entry {
        qsizetype line = 0;
        QString key;
        std::optional<QString> text;
    };
    // The key lines of every section of that name, in the file's order.
    std::vector<Entry> entries(QStringView section) const;
    // A "[Section]" line: its line number and the name as written.
    struct Section {
        qsizetype line = 0;
        QString name;
    };
    std::vector<Section> sections() const;

    QByteArray toBytes() const;

private:
    QList<QByteArray> m_lines;    // without their line ends
    QByteArray m_lineEnd = "\n";  // the first line end the file has, written after every line
    bool m_byteOrderMark = false; // the file began with one, and a rewrite keeps it
};

} // namespace platform
