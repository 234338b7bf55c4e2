// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A program that records as the window does: record_appender FILE COUNT MARK starts a session
// recording to FILE and hands it COUNT Checks, each answer "MARK number" and the filler. The
// record tests run two at once on one file, and one on a disk that fills up.
// record_appender FILE --answers ANSWER... hands it one Check for each answer, typed exactly so,
// for the test of a spreadsheet's import.
#include "appender.h"
#include "exactnumber.h"
#include "session.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[]) {
    const bool answers = argc >= 3 && std::strcmp(argv[2], "--answers") == 0;
    if (argc != 4 && !answers) {
        std::fputs("usage: record_appender FILE COUNT MARK\n"
                   "       record_appender FILE --answers ANSWER...\n",
                   stderr);
        return EXIT_FAILURE;
    }
    lab::Session session({.record = QString::fromLocal8Bit(argv[1])});
    const int count = answers ? argc - 3 : std::atoi(argv[2]);
    const QString filler = QString::fromUtf8(recordFiller).repeated(recordFillerRepeats);
    for (int index = 0; index < count; ++index) {
        const QString answer =
            answers
                ? QString::fromUtf8(argv[3 + index])
                : QStringLiteral("%1 %2 ").arg(QString::fromLocal8Bit(argv[3])).arg(index) + filler;
        session.problemShown();
        session.checked({QStringLiteral("Hindi"), QStringLiteral("Add"), double(index), 7,
                         platform::ExactNumber::fromInteger(index + 7), answer, index % 3 != 0});
    }
    return EXIT_SUCCESS;
}
