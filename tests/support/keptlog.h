// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A record log for the tests: it keeps the lines a lab's session tells, to be compared, and
// tells nobody else, so that no test writes into the system's log.
#pragma once

#include "recordlog.h"

#include <QStringList>

class KeptLog : public lab::RecordLog {
public:
    void tell(const QString& line) const override { lines << line; }

    mutable QStringList lines;
};
