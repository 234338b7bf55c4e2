// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordlog.h"

#include "commandline.h"

#ifdef Q_OS_UNIX
#include <syslog.h>
#endif

namespace lab {

void SystemRecordLog::tell(const QString& line) const {
    platform::printLine(stderr, QStringLiteral("orlimo: ") + line);
#ifdef Q_OS_UNIX
    // The name stays the program's own for the whole run, as openlog keeps the pointer.
    static const bool opened = [] {
        ::openlog("orlimo", LOG_PID, LOG_USER);
        return true;
    }();
    (void)opened;
    ::syslog(LOG_WARNING, "%s", line.toUtf8().constData());
#endif
}

} // namespace lab
