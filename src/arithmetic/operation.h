// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill's four operations and the identifiers the window keeps in its state for them.
#pragma once

#include <QStringView>
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace arithmetic {

// In the order of the operation options, so an option's index is its operation.
// Every table by operation takes its size from operationCount.
enum class Operation : std::size_t { Add, Subtract, Multiply, Divide };
inline constexpr std::size_t operationCount = static_cast<std::size_t>(Operation::Divide) + 1;

// The identifier of each operation, exact and case-sensitive, by Operation.
inline constexpr std::array<const char16_t*, operationCount> operationIdentifiers{
    u"Add", u"Subtract", u"Multiply", u"Divide"};
static_assert(std::ranges::none_of(operationIdentifiers,
                                   [](const char16_t* identifier) {
                                       return identifier == nullptr;
                                   }),
              "every operation has an identifier");

// The operation whose identifier is exactly the text, or nothing.
std::optional<Operation> operationFor(QStringView identifier);

} // namespace arithmetic
