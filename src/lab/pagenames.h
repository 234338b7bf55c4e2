// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The file names of the learners' pages: whatever a record calls a learner, a name that every
// file system takes as it is and that no two learners share, even on a file system that folds
// case or the forms of a letter: the ASCII letters and digits of the name in lower case, the
// rest as hyphens, cut at 32, then a hyphen and 10 hexadecimal digits of the SHA-256 of the
// name's UTF-8, and ".html". No separator, no dot but the extension's, never "index.html".
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace lab {

// The names of the pages of the learners, in the same order.
std::vector<QByteArray> learnerPageNames(const std::vector<QString>& learners);

} // namespace lab
