// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recorddays.h"

#include <algorithm>
#include <chrono>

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

// The calendar's own arithmetic: a day past the month's end (31 February) runs on into the next
// month, as the day count does.
std::int32_t dayOfDate(QByteArrayView date) {
    using namespace std::chrono;
    const year_month_day civil{
        year{numberAt(date, 0, 4)},
        month{static_cast<unsigned>(std::clamp(numberAt(date, 5, 2), 1, 12))},
        day{static_cast<unsigned>(std::clamp(numberAt(date, 8, 2), 1, 31))}};
    return static_cast<std::int32_t>(sys_days{civil}.time_since_epoch().count());
}

QByteArray dateOfDay(std::int32_t day) {
    using namespace std::chrono;
    const year_month_day civil{sys_days{days{day}}};
    const auto padded = [](int value, int width) {
        return QByteArray::number(value).rightJustified(width, '0');
    };
    return padded(static_cast<int>(civil.year()), 4) + '-' +
           padded(static_cast<int>(static_cast<unsigned>(civil.month())), 2) + '-' +
           padded(static_cast<int>(static_cast<unsigned>(civil.day())), 2);
}

} // namespace lab
