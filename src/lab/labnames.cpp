// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labnames.h"

#include <QStringList>

namespace lab {

namespace {

// Finds languages and operations by name and lists the names accepted for them, both from the same
// tables, so help and refusals offer what the lookup takes. A row's position in its table is the
// value of its enumerator, so the rows must stay in the enumeration's order. An unknown name gives
// nothing, and the caller words the refusal.
template <std::size_t count>
std::optional<std::size_t> indexNamed(const std::array<Names, count>& table, QStringView name) {
    for (std::size_t index = 0; index < table.size(); ++index) {
        const Names& names = table[index];
        // Rows are tried in order and the first match wins, so a name written in two rows would
        // mean the earlier one.
        if (name.compare(QLatin1StringView(names.written), Qt::CaseInsensitive) == 0) {
            return index;
        }
        for (const char* other : names.others) {
            // An empty slot is null and is passed over, not taken for the end of the row.
            if (other && name.compare(QLatin1StringView(other), Qt::CaseInsensitive) == 0) {
                return index;
            }
        }
    }
    return std::nullopt;
}

template <std::size_t count> QString accepted(const std::array<Names, count>& table) {
    QStringList listed;
    for (const Names& names : table) {
        QStringList others;
        for (const char* other : names.others) {
            if (other) {
                others << QLatin1StringView(other);
            }
        }
        // Gives the written name with its other names in brackets, as in NAME (one, two).
        listed << QLatin1StringView(names.written) + QStringLiteral(" (") +
                      others.join(QStringLiteral(", ")) + u')';
    }
    return listed.join(QStringLiteral(", "));
}

} // namespace

std::optional<captions::Language> languageNamed(QStringView name) {
    if (const std::optional<std::size_t> index = indexNamed(languageNames, name)) {
        return static_cast<captions::Language>(*index);
    }
    return std::nullopt;
}

std::optional<arithmetic::Operation> operationNamed(QStringView name) {
    if (const std::optional<std::size_t> index = indexNamed(operationNames, name)) {
        return static_cast<arithmetic::Operation>(*index);
    }
    return std::nullopt;
}

QString acceptedLanguageNames() {
    return accepted(languageNames);
}

QString acceptedOperationNames() {
    return accepted(operationNames);
}

QString writtenName(const Names& names) {
    return QString::fromLatin1(names.written);
}

} // namespace lab
