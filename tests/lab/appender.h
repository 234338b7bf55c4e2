// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the record appender types as each answer after its mark and number: long enough that a
// line spans more than a page, with every character CSV has to quote.
#pragma once

inline constexpr char recordFiller[] =
    "Four \"quoted\" words, a comma, a line break\nand \xe0\xa5\xaa\xe0\xa5\xa8 in Devanagari; ";
inline constexpr int recordFillerRepeats = 60;
