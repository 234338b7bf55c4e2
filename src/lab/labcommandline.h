// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The lab's options on the program's command line: the start choices, and --report (with
// --csv), which prints the summary of records without opening a window.
#pragma once

#include <QCommandLineOption>
#include <QList>
#include <optional>

namespace lab {

struct StartChoices;

// The options, with the help that --help shows for them.
QList<QCommandLineOption> commandLineOptions();

// Answers --report, with the summary on standard output or one line on standard error, and
// refuses an option whose value it does not take, in one line naming the option and what it
// takes: the exit status. Otherwise sets the choices the command line makes and returns
// nothing. Reads the raw arguments, so a bad value is told whether or not there is a display;
// what is not the lab's is left to be judged with the rest of the command line.
std::optional<int> answerCommandLine(int argc, char* argv[], StartChoices& asked);

} // namespace lab
