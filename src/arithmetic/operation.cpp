// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "operation.h"

namespace arithmetic {

// Looks the text up by a linear scan of the identifier table; empty or differently cased text
// matches nothing.
std::optional<Operation> operationFor(QStringView identifier) {
    for (std::size_t index = 0; index < operationIdentifiers.size(); ++index) {
        if (identifier == QStringView(operationIdentifiers[index])) {
            // The cast relies on the table keeping the enum's order: "Multiply" at index 2 becomes
            // Operation::Multiply.
            return static_cast<Operation>(index);
        }
    }
    return std::nullopt;
}

} // namespace arithmetic
