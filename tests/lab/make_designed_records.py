#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the designed records of tests/lab/records/designed: design.txt, the state chosen for
every fact of every operation (U unseen, L being learned, F fluent, M missed, - no fact), and
class.csv, the Checks that give each fact its state under the default fluency time of 6
seconds. Run again only to change the design; the tests read the files it wrote."""

import pathlib

HERE = pathlib.Path(__file__).resolve().parent / "records" / "designed"
OPERATIONS = [("+", "Add"), ("-", "Subtract"), ("x", "Multiply"), ("/", "Divide")]
DAYS = ["2026-03-09", "2026-03-10", "2026-03-12", "2026-03-16"]


def state(op, a, b):
    if op == 3 and b == 0:
        return "-"
    return "ULFM"[(a * 3 + b * 7 + op * 5 + (a * b) % 3) % 4]


def fact(op, a, b):
    """The fact at row a, column b: the + and x facts themselves, - and / by their family."""
    if op == 0:
        return a, b, a + b
    if op == 1:
        return a + b, b, a
    if op == 2:
        return a, b, a * b
    return a * b, b, a


def main():
    design = []
    lines = ["time,user,language,operation,first,second,answer,correct,right,seconds"]
    checks = []
    for op, (sign, name) in enumerate(OPERATIONS):
        design.append(name)
        for a in range(10):
            row = ""
            for b in range(10):
                s = state(op, a, b)
                row += s
                if s in "-U":
                    continue
                first, second, answer = fact(op, a, b)
                # Missed: one slow right try, then a wrong one. Being learned: right, but
                # slower than 6 seconds. Fluent: right within 6 seconds twice.
                tries = {"M": [(True, 80), (False, 35)], "L": [(True, 95)],
                         "F": [(True, 41), (True, 28)]}[s]
                for n, (right, tenths) in enumerate(tries):
                    checks.append((n, op, a, b, sign, first, second, answer, right, tenths))
            design.append(row)
    # The tries spread over the days: each fact's later try on a later day.
    checks.sort(key=lambda c: (c[0], c[1], c[2], c[3]))
    for index, (n, op, a, b, sign, first, second, answer, right, tenths) in enumerate(checks):
        day = DAYS[min(len(DAYS) - 1, n * 2 + (index * 2) // len(checks))]
        seconds = 9 * 3600 + index * 7
        time = f"{day}T{seconds // 3600:02d}:{seconds // 60 % 60:02d}:{seconds % 60:02d}+05:30"
        given = answer if right else answer + 1
        lines.append(f"{time},asha,English,{sign},{first},{second},{given},{answer},"
                     f"{int(right)},{tenths // 10}.{tenths % 10}")
    # A second learner whose name is markup, with problems of more digits and one fact missed.
    for index, (sign, first, second, answer, right) in enumerate(
            [("+", 37, 5, 42, 1), ("+", 120, 45, 165, 0), ("x", 12, 3, 36, 1),
             ("x", 7, 8, 56, 0)]):
        lines.append(f"2026-03-16T10:00:{index:02d}+05:30,\"<b>x</b>&\"\"me\"\"\",English,"
                     f"{sign},{first},{second},{answer + (0 if right else 1)},{answer},{right},"
                     f"3.{index}")
    (HERE / "design.txt").write_text("\n".join(design) + "\n")
    (HERE / "class.csv").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
