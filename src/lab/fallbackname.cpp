// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fallbackname.h"

#include <algorithm>

namespace lab {

namespace {

// Makes and recognises the names of a record's fallback files. Both directions build on the same
// stem, so a name made for a record is also accepted for that record. The caller supplies the
// random part, and no file is touched here.
constexpr QByteArrayView csvEnding(".csv");

// What the fallback's name begins with: the record's name without its ".csv", and a dot.
QByteArray stemOf(QByteArrayView recordName) {
    const QByteArrayView stem =
        recordName.endsWith(csvEnding) ? recordName.chopped(csvEnding.size()) : recordName;
    return stem.toByteArray() + '.';
}

bool isLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

} // namespace

QByteArray fallbackRecordName(QByteArrayView recordName, std::uint64_t randomPart) {
    // Base 16 drops leading zeros, so the number is padded back to full width: 42 becomes fourteen
    // zeros and 2a.
    return stemOf(recordName) +
           QByteArray::number(qulonglong(randomPart), 16)
               .rightJustified(fallbackRandomDigits, '0') +
           csvEnding.toByteArray();
}

bool isFallbackRecordName(QByteArrayView name, QByteArrayView recordName) {
    const QByteArray stem = stemOf(recordName);
    // The length must match before the slice below is cut. It also keeps a.csv from passing for
    // the record a.csv, where the stem's dot and the ending's would be the same byte.
    if (name.size() != stem.size() + fallbackRandomDigits + csvEnding.size() ||
        !name.startsWith(stem) || !name.endsWith(csvEnding)) {
        return false;
    }
    const QByteArrayView digits = name.sliced(stem.size(), fallbackRandomDigits);
    return std::all_of(digits.begin(), digits.end(), isLowerHexDigit);
}

} // namespace lab
