// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One problem of the drill: an operation and its two numbers, as the window shows them. The
// practice keeps its learner's history by problem, and the facts are problems.
#pragma once

#include "operation.h"

#include <compare>
#include <cstdint>

namespace arithmetic {

struct Problem {
    Operation operation = Operation::Add;
    std::int64_t first = 0;
    std::int32_t second = 0;

    friend auto operator<=>(const Problem&, const Problem&) = default;
};

} // namespace arithmetic
