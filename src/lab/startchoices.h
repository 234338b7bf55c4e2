// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a teacher chooses for the start of the drill (language, operation, digit counts, fresh
// problems, a record, the on-screen keypad, the practice of facts, a class list), and how the
// choices of the command line, the user's settings file and the lab-wide one are put together: each
// choice from the first of them that makes it. The files' [Lab] sections are read line by line, so
// that every unknown key and every value a key does not take is named with its file and line.
#pragma once

#include "facts.h"
#include "languagecaptions.h"
#include "operation.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace platform {
class SettingsStore;
struct SettingsLocation;
} // namespace platform

namespace lab {

// How the next problem is chosen: drawn at random, as the drill always has, or by the practice
// of facts.
enum class Practice { Random, Facts };

// The fluency time of the practice, in whole seconds: the default and the range a teacher may
// set it in.
inline constexpr int defaultFluencySeconds = 6;
inline constexpr int fewestFluencySeconds = 2;
inline constexpr int mostFluencySeconds = 20;

// Every choice is absent unless made: absent, the drill starts as it always has.
struct StartChoices {
    std::optional<captions::Language> language = {};
    std::optional<arithmetic::Operation> operation = {};
    // Of the first and the second number, each 1 to 9.
    std::array<std::optional<int>, 2> digits = {};
    std::optional<bool> freshProblems = {};
    // The file each answer checked is appended to, "%u" standing for the login name and "%l"
    // for the learner; always an absolute path.
    std::optional<QString> record = {};
    // Whether the window shows its keypad, for touch screens and whiteboards.
    std::optional<bool> keypad = {};
    std::optional<Practice> practice = {};
    // In the practice of facts: a fact answered right within this many seconds counts towards
    // its fluency; and the tables its facts are narrowed to.
    std::optional<int> fluencySeconds = {};
    std::optional<arithmetic::FactTables> tables = {};
    // The class list a learner picks a name from before the drill; always an absolute path.
    std::optional<QString> roster = {};

    friend bool operator==(const StartChoices&, const StartChoices&) = default;
};

// The section of the settings files the lab's keys live in; the program never writes it.
inline constexpr char16_t labSectionName[] = u"Lab";

// Each choice of the preferred, else of the fallback.
StartChoices firstOf(const StartChoices& preferred, const StartChoices& fallback);

// The keys of the lab's section that one store holds with a valid value; a key whose value is
// not valid counts as absent.
StartChoices labSection(const platform::SettingsStore& store);

// The choices of the command line, then of the user's own settings file, then of the lab-wide
// file, for the files of the program's store at this location.
StartChoices startChoices(const StartChoices& commandLine, const platform::SettingsLocation& where);

// Where the start takes a choice from.
enum class ChoiceSource { CommandLine, UserFile, LabFile, Default };

// A mistake found in a settings file: an unknown key of the lab's section, a value a key does
// not take, a key given twice, a section that is nearly the lab's, a file not read.
struct LabWarning {
    QString file;
    qsizetype line = 0; // from 1; 0 for the whole file
    QString text;       // "Language does not take 'Panjabi': it takes ..."
};

// One key of the lab's section as this start takes it.
struct LabKeyChoice {
    QString key;   // "Language"
    QString value; // as a file would write it ("Hindi"), the start's own where nothing chose it
    ChoiceSource source = ChoiceSource::Default;
    QString file;       // the settings file it came from, for UserFile and LabFile
    qsizetype line = 0; // its line there
    QString option;     // the command line's option, for CommandLine ("--digits")
    // What the start does without a value, for a key that has none of its own ("nothing is
    // recorded"); empty for the others.
    QString unset;
};

// The start's choices, with where each key's came from and the mistakes found on the way.
struct LabReading {
    StartChoices choices;
    std::vector<LabKeyChoice> keys;   // every key of the section, in the order documented
    std::vector<LabWarning> warnings; // the user's file's first, then the lab-wide file's
};

// What startChoices() chooses, and how.
LabReading readLab(const StartChoices& commandLine, const platform::SettingsLocation& where);

// A digit count, "1" to "9".
std::optional<int> digitCountNamed(QStringView text);
// Both counts, first and second: "2,1".
std::optional<std::array<int, 2>> digitCountsNamed(QStringView text);
// "true" or "false", in any case.
std::optional<bool> switchNamed(QStringView text);
// "facts" or "random", in any case.
std::optional<Practice> practiceNamed(QStringView text);
// A whole number of seconds from 2 to 20: "6".
std::optional<int> fluencySecondsNamed(QStringView text);
// Tables 0 to 9, each once or more, separated by commas, blanks around them allowed: "2,5,9".
std::optional<arithmetic::FactTables> tablesNamed(QStringView text);
// The tables as a file writes them: "2,5,9"; every table for none.
QString tablesWritten(const arithmetic::FactTables& tables);

} // namespace lab
