// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's report of the two fixture lessons in records/ (lesson1.csv, then lesson2.csv),
// as a table and as CSV, worked out by hand from the records: the report's tests hold the
// summary to it, and the command line's tests what the program's --report prints.
#pragma once

// asha, +: 3 of 4 right; the median of 2.0, 3.0, 4.0 and 10.5 is halfway between 3.0 and 4.0.
// ravi, x: lesson1's 7.3 (right) and 1.0 (wrong) with lesson2's 2.0 (right): 2 of 3, the
// median 2.0. meera is in lesson2 alone, and a learner's rows follow the operations' order.
inline constexpr char lessonsReportTable[] =
    "learner  operation  problems  right  % right  median seconds\n"
    "asha     +                 4      3    75.00             3.5\n"
    "asha     -                 1      1   100.00             6.1\n"
    "meera    /                 1      1   100.00             0.4\n"
    "ravi     x                 3      2    66.67             2.0\n"
    "ravi     /                 1      0     0.00            12.3\n";

inline constexpr char lessonsReportCsv[] =
    "learner,operation,problems,right,percent_right,median_seconds\n"
    "asha,+,4,3,75.00,3.5\n"
    "asha,-,1,1,100.00,6.1\n"
    "meera,/,1,1,100.00,0.4\n"
    "ravi,x,3,2,66.67,2.0\n"
    "ravi,/,1,0,0.00,12.3\n";
