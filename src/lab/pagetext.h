// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text as the teacher's pages write it: escaped for HTML, so that whatever a record holds is
// shown as text and never read as markup.
#pragma once

#include <QString>
#include <QStringView>

namespace lab {

// The text with &, <, >, " and ' written as references, and every control character that no
// page may hold (all but tab and line feed) as U+FFFD: safe in an element and in a quoted
// attribute.
QString escaped(QStringView text);

} // namespace lab
