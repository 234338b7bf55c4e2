// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The lab's options on the program's command line: the start choices, --report (with --csv),
// which prints the summary of records, and --check-lab, which prints what the settings files
// choose and every mistake in them, each without opening a window.
#pragma once

#include <QCommandLineOption>
#include <QList>
#include <optional>

namespace platform {
struct SettingsLocation;
} // namespace platform

namespace lab {

struct StartChoices;

// The options, with the help that --help shows for them.
QList<QCommandLineOption> commandLineOptions();

// Answers --report, with the summary on standard output or one line on standard error, and
// --check-lab, for the settings files of the store at `where` (the command line's choices
// counted), and refuses an option whose value it does not take, in one line naming the option
// and what it takes: the exit status. Otherwise sets the choices the command line makes and
// returns nothing. Reads the raw arguments, so a bad value is told whether or not there is a
// display; what is not the lab's is left to be judged with the rest of the command line.
std::optional<int> answerCommandLine(int argc, char* argv[], StartChoices& asked,
                                     const platform::SettingsLocation& where);

} // namespace lab
