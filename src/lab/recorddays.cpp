// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recorddays.h"

#include <algorithm>

namespace lab {

namespace {

int numberAt(QByteArrayView text, qsizetype at, qsizetype digits) {
    int value = 0;
    for (qsizetype index = at; index < at + digits && index < text.size(); ++index) {
        const char c = text[index];
        value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return value;
}

} // namespace

// The civil calendar's days, with March the first month of a year so that a leap day ends it.
std::int32_t dayOfDate(QByteArrayView date) {
    std::int32_t year = numberAt(date, 0, 4);
    const int month = std::clamp(numberAt(date, 5, 2), 1, 12);
    const int day = std::clamp(numberAt(date, 8, 2), 1, 31);
    year -= month <= 2 ? 1 : 0;
    const std::int32_t era = year / 400;
    const std::int32_t yearOfEra = year - era * 400;
    const std::int32_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int32_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

QByteArray dateOfDay(std::int32_t day) {
    const std::int32_t shifted = day + 719468;
    const std::int32_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int32_t dayOfEra = shifted - era * 146097;
    const std::int32_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int32_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int dayOfMonth = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const int month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::int32_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    const auto padded = [](int value, int width) {
        return QByteArray::number(value).rightJustified(width, '0');
    };
    return padded(static_cast<int>(year), 4) + '-' + padded(month, 2) + '-' + padded(dayOfMonth, 2);
}

} // namespace lab
