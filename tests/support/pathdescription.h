// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What stands at a path, in one line that changes whenever what stands there changes, for tests
// that prove a save touched nothing but what it should.
#pragma once

class QString;

namespace testsupport {

// As lstat sees it, so that nothing is followed or opened that could block: kind, owner, mode,
// size, inode, time of change, and a regular file's content (its hash) or a link's target; a
// device only by what it is, since its times change whenever anyone uses it. "absent" when
// nothing is there.
QString describePath(const QString& path);

} // namespace testsupport
