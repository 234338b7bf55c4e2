// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filecontents.h"

#include <QFile>
#include <QTest>

namespace testsupport {

// Moves whole files between disk and byte arrays. writeFile() turns an error into a failure of the
// running test, while contentsOf() turns a failed open into an empty array, which looks the same
// as an empty file.
void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly),
             qPrintable(path + QStringLiteral(": ") + file.errorString()));
    // The file is flushed here because write() may only have filled the buffer; a short write
    // skips the flush and fails at once.
    const bool whole = file.write(contents) == contents.size() && file.flush();
    QVERIFY2(whole, qPrintable(path + QStringLiteral(": ") + file.errorString()));
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testsupport
