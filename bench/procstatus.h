// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the kernel reports about this process and the clock the start-up runner shares with it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace bench {

// A field of /proc/self/status (or of another process's status file) in kilobytes ("VmHWM" is
// the peak resident set, "VmRSS" the current one); -1 when the kernel does not report it.
inline long statusKilobytes(const char* field, const char* path = "/proc/self/status") {
    std::FILE* status = std::fopen(path, "r");
    if (!status) {
        return -1;
    }
    char line[256];
    long kilobytes = -1;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            std::sscanf(line + length + 1, "%ld", &kilobytes);
            break;
        }
    }
    std::fclose(status);
    return kilobytes;
}

// CLOCK_MONOTONIC in nanoseconds: the same clock in every process of the machine, so a parent
// can subtract its own reading before starting a child from the child's reading at its frame.
inline std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

} // namespace bench
