// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The folder the teacher's pages are written into: the teacher's own, reached through the
// runtime's safe-file calls (every folder on the way the teacher's or root's and open to no
// other account's writes), made when missing, never reached through a link at its name; each
// page written whole beside its name and renamed over it, mode 0640, so that a link or a file
// of anyone else at a page's name is replaced, never written through.
#pragma once

#include "teacherpages.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace lab {

// The permissions of every page: the teacher's to change, the group's to read.
inline constexpr mode_t pageMode = 0640;

// Writes the pages into the folder at the path (relative to the working folder, or absolute);
// what went wrong, in words that name the path, or nothing.
std::optional<QString> writePages(const QByteArray& folder, const std::vector<TeacherPage>& pages);

} // namespace lab
