#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Times the teacher's report against GNU datamash on folders of records, as bench/run-report
lays them out. For each folder, `orlimo --report --csv` and `datamash` (after `tail`, which
leaves out each file's header) compute the table of problems, right answers and median seconds
by learner and operation from the folder's files; each command runs RUNS times, taking turns,
and its median time, its peak memory (the largest resident set of its processes) and the ratio
of the report's time to datamash's are printed. The figures of the two tables must agree: the
same problems and right answers, and the report's median datamash's rounded half up to a
tenth. A folder labelled "planted:" holds the first folder's records and what a child planted
beside them, which datamash cannot read: the report alone runs on it, and must end with status
2 and print the first folder's figures.

Usage: reportfigures.py ORLIMO RUNS LABEL=FOLDER...
"""

import csv
import decimal
import glob
import os
import statistics
import sys
import time

DATAMASH = ('tail -q -n +2 "$@" | LC_ALL=C datamash -t, -s -g 2,4 count 2 sum 9 median 10')


def run(argv, out_path):
    """Runs the command with its output in the file: seconds, peak kB and exit status."""
    out = os.open(out_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    err = os.open(out_path + ".err", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    actions = [(os.POSIX_SPAWN_DUP2, out, 1), (os.POSIX_SPAWN_DUP2, err, 2)]
    started = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    took = time.perf_counter() - started
    os.close(out)
    os.close(err)
    return took, usage.ru_maxrss, os.waitstatus_to_exitcode(status)


def tenths_half_up(text):
    return (decimal.Decimal(text) * 10).quantize(decimal.Decimal(1), decimal.ROUND_HALF_UP)


def figures_agree(report_path, datamash_path):
    with open(report_path, newline="") as report:
        ours = {(row["learner"], row["operation"]): row for row in csv.DictReader(report)}
    with open(datamash_path, newline="") as table:
        theirs = {(row[0], row[1]): row[2:] for row in csv.reader(table)}
    if ours.keys() != theirs.keys():
        return f"different rows: {sorted(ours.keys() ^ theirs.keys())[:4]}"
    for key, (count, right, median) in theirs.items():
        row = ours[key]
        if (row["problems"], row["right"]) != (count, right):
            return f"{key}: {row['problems']}, {row['right']} against {count}, {right}"
        if tenths_half_up(row["median_seconds"]) != tenths_half_up(median):
            return f"{key}: median {row['median_seconds']} against {median}"
    return None


def main():
    orlimo, runs, cases = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    work = os.environ.get("TMPDIR", "/tmp")
    print(f"{'':62} {'seconds':>8} {'peak MB':>8} {'ratio':>6}")
    first_figures = None
    for case in cases:
        label, folder = case.rsplit("=", 1)
        planted = label.startswith("planted:")
        label = label.removeprefix("planted:")
        files = sorted(glob.glob(os.path.join(folder, "*.csv")))
        size = sum(os.stat(name).st_size for name in files if os.path.isfile(name)
                   and not os.path.islink(name))
        commands = {"orlimo --report": [orlimo, "--report", "--csv", *files]}
        if not planted:
            commands["datamash"] = ["/bin/sh", "-c", DATAMASH, "sh", *files]
        taken = {name: [] for name in commands}
        peak = {name: 0 for name in commands}
        for _ in range(runs):
            for name, argv in commands.items():
                seconds, kilobytes, status = run(argv, os.path.join(work, name.split()[0]))
                expected = 2 if planted and name == "orlimo --report" else 0
                if status != expected:
                    sys.exit(f"{name} on {folder} ended with status {status}, not {expected}")
                taken[name].append(seconds)
                peak[name] = max(peak[name], kilobytes)
        print(f"{label} ({len(files)} files, {size / 2**20:.0f} MB)")
        median = {name: statistics.median(times) for name, times in taken.items()}
        for name in commands:
            ratio = median[name] / median["datamash"] if "datamash" in median else None
            print(f"  {name:60} {median[name]:8.3f} {peak[name] / 1024:8.1f} "
                  f"{'' if ratio is None else f'{ratio:6.2f}'}")
        with open(os.path.join(work, "orlimo"), "rb") as report:
            figures = report.read()
        if planted:
            if figures != first_figures:
                sys.exit(f"the report on {folder} is not the first folder's")
            print("  the first folder's figures, each planted thing named")
            continue
        first_figures = first_figures or figures
        fault = figures_agree(os.path.join(work, "orlimo"), os.path.join(work, "datamash"))
        if fault:
            sys.exit(f"the tables differ on {folder}: {fault}")
        print("  the same figures in both tables")


if __name__ == "__main__":
    main()
