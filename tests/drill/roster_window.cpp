// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window with a class list, worked as a learner works it: roster_window ROSTER RECORD ROW
// COUNT opens the drill recording to RECORD, picks the name in ROW of the list in ROSTER with
// the arrow keys and Enter, then answers COUNT problems, Check and Next each. The class list's
// window test runs two at once on one record.
#include "listbox.h"
#include "program.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 5) {
        std::fputs("usage: roster_window ROSTER RECORD ROW COUNT\n", stderr);
        return EXIT_FAILURE;
    }
    QTemporaryDir settings;
    lab::Session session({.record = arguments[2], .roster = arguments[1]});
    if (!session.awaitsLearner()) {
        std::fprintf(stderr, "roster_window: %s\n", qPrintable(session.rosterProblem()));
        return EXIT_FAILURE;
    }
    Program program(settings.path(), session);
    frmMain& window = program.window();
    auto* names = window.findChild<platform::ListBox*>(QStringLiteral("lstLearner"));
    for (int step = 0; step < arguments[3].toInt(); ++step) {
        QTest::keyClick(names, Qt::Key_Down);
    }
    QTest::keyClick(names, Qt::Key_Return);
    for (int index = 0; index < arguments[4].toInt(); ++index) {
        answerTheSum(window, index % 3 != 0);
        click(program.ui().check);
        click(program.ui().next);
    }
    return session.answersNotKept() ? EXIT_FAILURE : EXIT_SUCCESS;
}
