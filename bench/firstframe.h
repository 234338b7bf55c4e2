// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the start-up programs tell the runner: the clock at a few phases of start-up, and at
// their first flushed frame the clock and the peak resident set, after which they end at once,
// so nothing after the frame is measured.
#pragma once

#include "frameapplication.h"
#include "procstatus.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace bench {

// Printed into stdout's buffer, which goes out with the frame line.
inline void markPhase(const char* name) {
    std::printf("phase %s %" PRId64 "\n", name, monotonicNanoseconds());
}

inline void reportFirstFrameAndExit(QWidget*) {
    const std::int64_t now = monotonicNanoseconds();
    const long peakKilobytes = statusKilobytes("VmHWM");
    std::printf("frame %" PRId64 " %ld\n", now, peakKilobytes);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace bench
