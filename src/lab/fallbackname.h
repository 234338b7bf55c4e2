// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The name of the file a record is kept in when its own name is taken by another account (a
// classmate's file, link, FIFO or folder planted in a shared folder): for a record named
// NAME.csv, the file NAME.<16 lower-case hexadecimal digits>.csv beside it. The digits come from
// the system's entropy, never from the account's number, so nobody can make the file in
// advance; the window makes it with O_EXCL | O_NOFOLLOW and its mode set to 0640 exactly. A
// record whose name does not end in ".csv" keeps its whole name in front: NAME.txt has
// NAME.txt.<digits>.csv. The report finds these files beside each record it is given and counts
// them for their owner. Names are bytes, as the system gives them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace lab {

// How many hexadecimal digits the random part has: 64 bits.
inline constexpr qsizetype fallbackRandomDigits = 16;

// The fallback's file name for the record's file name (the last component of its path), with
// the random part given, written as 16 lower-case hexadecimal digits.
QByteArray fallbackRecordName(QByteArrayView recordName, std::uint64_t randomPart);

// Whether the file name is one of the record's fallback names: the record's name less ".csv",
// a dot, exactly 16 lower-case hexadecimal digits and ".csv".
bool isFallbackRecordName(QByteArrayView name, QByteArrayView recordName);

} // namespace lab
