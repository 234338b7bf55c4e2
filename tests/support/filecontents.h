// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A file's bytes written and read back whole, for the tests that lay out files before the code
// under test reads them and compare what it left behind.
#pragma once

class QByteArray;
class QString;

namespace testsupport {

// Writes the bytes as the whole file, made or emptied first. A file that cannot be opened or
// takes fewer bytes (a full disk shows only at the flush) fails the running test, naming the
// path; the caller's test function goes on, so one that loops on writes checks
// QTest::currentTestFailed().
void writeFile(const QString& path, const QByteArray& contents);

// The whole file, or nothing when it cannot be opened: a test then compares against what it
// expected, which names what was missing.
QByteArray contentsOf(const QString& path);

} // namespace testsupport
