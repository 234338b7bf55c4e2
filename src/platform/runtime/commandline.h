// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line: --help and --version answered without a window, and anything
// else refused with one line, as command-line programs do.
#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace platform {

// Exit statuses besides success: no window could be opened, or the command line was wrong.
inline constexpr int noDisplayStatus = 1;
inline constexpr int usageStatus = 2;

// Writes the text and a line break, at once.
void printLine(std::FILE* stream, const QString& text);

// --help and --version need no display, so they are answered from the raw arguments, before
// the toolkit takes its own options out of them. Returns the exit status when answered. The
// help lists the program's further options, given as `more`.
std::optional<int> answerQuestions(int argc, char* argv[], const QString& versionLine,
                                   const QList<QCommandLineOption>& more = {});

// What is left once the toolkit has taken its options must be ours (--help, --version and
// `more`); anything else is refused before a window is shown. Returns the exit status when
// refused.
std::optional<int> refuseStrangers(const QStringList& arguments,
                                   const QList<QCommandLineOption>& more = {});

// The same judgement where the toolkit cannot start (there is no display to open): its own
// options, as it documents them, are taken out by name first, so that a wrong command line is
// told as wrong whether or not there is a display. Returns the exit status when refused.
std::optional<int> refuseStrangersWithoutToolkit(int argc, char* argv[],
                                                 const QList<QCommandLineOption>& more = {});

} // namespace platform
