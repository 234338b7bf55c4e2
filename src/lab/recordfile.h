// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Appending to a record file, safely where several programs and other users share a folder:
// only a regular file of the user's own is written, never through a symbolic link, never
// truncated, each time in a single write, so two programs recording to one file never break
// each other's lines.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace lab {

// How long an append waits for another program appending to the same file before it goes
// ahead without it.
inline constexpr int recordLockTimeoutMs = 1000;

// Appends the lines to the file in one write, with the header line in front when the file is
// new or empty; with no lines, only makes sure of the header. The file is created (readable by
// its owner and group) but not its folder. Returns what went wrong, in words, or nothing.
std::optional<QString> appendToRecord(const QString& path, QByteArrayView lines);

} // namespace lab
