// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pagenames.h"

#include <QCryptographicHash>
#include <set>

namespace lab {

namespace {

constexpr qsizetype longestReadablePart = 32;
constexpr qsizetype hashDigits = 10;

// The name's ASCII letters (in lower case) and digits, with a hyphen for every run of anything
// else, none at either end; "learner" where nothing is left.
QByteArray readablePart(const QString& learner) {
    QByteArray part;
    for (const QChar c : learner) {
        const char16_t code = c.unicode();
        if ((code >= u'a' && code <= u'z') || (code >= u'0' && code <= u'9')) {
            part += char(code);
        } else if (code >= u'A' && code <= u'Z') {
            part += char(code - u'A' + u'a');
        } else if (!part.isEmpty() && !part.endsWith('-')) {
            part += '-';
        }
        if (part.size() >= longestReadablePart) {
            break;
        }
    }
    while (part.endsWith('-')) {
        part.chop(1);
    }
    return part.isEmpty() ? QByteArray("learner") : part;
}

} // namespace

std::vector<QByteArray> learnerPageNames(const std::vector<QString>& learners) {
    std::vector<QByteArray> names;
    std::set<QByteArray> taken;
    for (const QString& learner : learners) {
        const QByteArray hash =
            QCryptographicHash::hash(learner.toUtf8(), QCryptographicHash::Sha256)
                .toHex()
                .left(hashDigits);
        const QByteArray stem = readablePart(learner) + '-' + hash;
        QByteArray name = stem + ".html";
        // Two names whose hashes begin alike still get pages of their own.
        for (int more = 2; taken.contains(name); ++more) {
            name = stem + '-' + QByteArray::number(more) + ".html";
        }
        taken.insert(name);
        names.push_back(name);
    }
    return names;
}

} // namespace lab
