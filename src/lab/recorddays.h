// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The days of a record's Checks: the date a line's time begins with ("2026-03-14", on the
// learner's clock) as a count of days, so that days sort and follow one another, and back.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace lab {

// The day of "YYYY-MM-DD", counted from 1970-01-01; a month or day out of its range is taken
// as the nearest in it, so that any ten digits a reader let through give a day.
std::int32_t dayOfDate(QByteArrayView date);
// The day as "YYYY-MM-DD".
QByteArray dateOfDay(std::int32_t day);

} // namespace lab
