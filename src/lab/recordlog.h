// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the lab's session tells what became of a record that could not be kept where it was
// meant to be: for the lab's administrator and the teacher, who never see a desktop program's
// standard error. The system's log keeps it (the journal: `journalctl -t orlimo`), whatever
// becomes of the records' folder, which may be the very thing that failed.
#pragma once

#include <QString>

namespace lab {

class RecordLog {
public:
    virtual ~RecordLog() = default;
    // One line, without the program's name in front.
    virtual void tell(const QString& line) const = 0;
};

// Standard error, after "orlimo: ", and the system's log, as a warning under the name orlimo.
class SystemRecordLog : public RecordLog {
public:
    void tell(const QString& line) const override;
};

} // namespace lab
