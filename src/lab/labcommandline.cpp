// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labcommandline.h"

#include "classfacts.h"
#include "commandline.h"
#include "labcheck.h"
#include "labnames.h"
#include "pagesfolder.h"
#include "report.h"
#include "reportfiles.h"
#include "roster.h"
#include "settingsstore.h"
#include "startchoices.h"
#include "systemtext.h"
#include "teacherpages.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace lab {

namespace {

// A start choice on the command line: its option, and what a value of it sets.
struct ChoiceOption {
    const char* name;
    const char* valueName; // null for an option without a value
    QString (*help)();
    // Sets the choice; false when the option does not take the value.
    bool (*apply)(QStringView value, StartChoices& asked);
    // What the option takes, for the line that refuses a value.
    QString (*takes)();
};

// A file named on the command line, made absolute now: it means the folder the command was
// given in.
std::optional<QString> absolutePathGiven(QStringView value) {
    if (value.isEmpty()) {
        return std::nullopt;
    }
    return QDir::current().absoluteFilePath(value.toString());
}

const std::array<ChoiceOption, 10> choiceOptions{{
    {"language", "NAME",
     [] {
         return QStringLiteral("Start in this language: %1, in any case.")
             .arg(acceptedLanguageNames());
     },
     [](QStringView value, StartChoices& asked) {
         asked.language = languageNamed(value);
         return asked.language.has_value();
     },
     [] {
         return acceptedLanguageNames() + QStringLiteral(", in any case");
     }},
    {"operation", "OP",
     [] { return QStringLiteral("Start with this operation: %1.").arg(acceptedOperationNames()); },
     [](QStringView value, StartChoices& asked) {
         asked.operation = operationNamed(value);
         return asked.operation.has_value();
     },
     [] {
         return acceptedOperationNames();
     }},
    {"digits", "N,M",
     [] {
         return QStringLiteral("Start with N digits in the first number and M in the second, "
                               "each 1 to 9 (under - the second is at most the first).");
     },
     [](QStringView value, StartChoices& asked) {
         const std::optional<std::array<int, 2>> counts = digitCountsNamed(value);
         if (counts) {
             asked.digits = {(*counts)[0], (*counts)[1]};
         }
         return counts.has_value();
     },
     [] {
         return QStringLiteral("two counts from 1 to 9, first and second, such as 2,1");
     }},
    {"fresh", nullptr,
     [] { return QStringLiteral("Draw new problems at every start, not the same sequence."); },
     [](QStringView, StartChoices& asked) {
         asked.freshProblems = true;
         return true;
     },
     [] {
         return QString();
     }},
    {"record", "FILE",
     [] {
         return QStringLiteral("Append a line to FILE for every answer checked; %u in FILE "
                               "stands for the login name, %l for the learner. The folder must "
                               "exist.");
     },
     [](QStringView value, StartChoices& asked) {
         asked.record = absolutePathGiven(value);
         return asked.record.has_value();
     },
     [] {
         return QStringLiteral("the path of a file");
     }},
    {"keypad", nullptr,
     [] {
         return QStringLiteral("Show an on-screen keypad beside the answer, for touch screens "
                               "and whiteboards.");
     },
     [](QStringView, StartChoices& asked) {
         asked.keypad = true;
         return true;
     },
     [] {
         return QString();
     }},
    {"practice", "HOW",
     [] {
         return QStringLiteral("Choose each problem by the practice of facts (facts), or at "
                               "random as always (random).");
     },
     [](QStringView value, StartChoices& asked) {
         asked.practice = practiceNamed(value);
         return asked.practice.has_value();
     },
     [] {
         return QStringLiteral("facts or random, in any case");
     }},
    {"fluency-seconds", "N",
     [] {
         return QStringLiteral("In the practice of facts, a fact answered right within N "
                               "seconds counts towards its fluency; %1 to %2 (%3).")
             .arg(fewestFluencySeconds)
             .arg(mostFluencySeconds)
             .arg(defaultFluencySeconds);
     },
     [](QStringView value, StartChoices& asked) {
         asked.fluencySeconds = fluencySecondsNamed(value);
         return asked.fluencySeconds.has_value();
     },
     [] {
         return QStringLiteral("a whole number of seconds from %1 to %2")
             .arg(fewestFluencySeconds)
             .arg(mostFluencySeconds);
     }},
    {"tables", "LIST",
     [] {
         return QStringLiteral("In the practice of facts, only the facts of these tables, 0 to "
                               "9, such as 2,5,9.");
     },
     [](QStringView value, StartChoices& asked) {
         asked.tables = tablesNamed(value);
         return asked.tables.has_value();
     },
     [] {
         return QStringLiteral("tables from 0 to 9 separated by commas, such as 2,5,9");
     }},
    {"roster", "FILE",
     [] {
         return QStringLiteral("Before the drill, let the learner pick a name from the class "
                               "list in FILE (UTF-8, a name a line); the record keeps it.");
     },
     [](QStringView value, StartChoices& asked) {
         asked.roster = absolutePathGiven(value);
         return asked.roster.has_value();
     },
     [] {
         return QStringLiteral("the path of a file");
     }},
}};

const QString reportName = QStringLiteral("report");
const QString csvName = QStringLiteral("csv");
const QString sourcesName = QStringLiteral("sources");
const QString htmlName = QStringLiteral("html");
const QString checkLabName = QStringLiteral("check-lab");

QCommandLineOption optionOf(const ChoiceOption& choice) {
    QCommandLineOption option(QString::fromLatin1(choice.name), choice.help());
    if (choice.valueName) {
        option.setValueName(QString::fromLatin1(choice.valueName));
    }
    return option;
}

void refuse(const QString& message) {
    platform::printLine(stderr, QStringLiteral("orlimo: ") + message);
}

// What a report reads, and how it tells what it passed over: the same for every form of it.
struct ReportAsked {
    QStringList files;
    bool csv = false;
    bool sources = false;
    // The folder of the teacher's pages, and the lab's choices they are written with.
    std::optional<QByteArray> html;
    StartChoices choices;
};

bool written(const QByteArray& text) {
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fflush(stdout);
    return !std::ferror(stdout);
}

// The threads the teacher's pages are made on: the machine's, up to a few, so that a lab's
// server shared by many is not taken whole.
int pageThreads() {
    constexpr unsigned most = 8;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, most));
}

int printReport(const ReportAsked& asked) {
    if (asked.files.isEmpty()) {
        refuse(QStringLiteral("--report needs the record files to summarise: "
                              "orlimo --report FILE..."));
        return platform::usageStatus;
    }
    QList<QByteArray> paths;
    for (const QString& file : asked.files) {
        paths << platform::bytesOfText(file);
    }
    // The pages' folder is judged before the records are read, which may take a while.
    std::unique_ptr<PagesFolder> pagesFolder;
    if (asked.html) {
        QString fault;
        pagesFolder = PagesFolder::open(*asked.html, fault);
        if (!pagesFolder) {
            refuse(fault);
            return EXIT_FAILURE;
        }
    }
    // The pages judge each fact with the practice's own fluency time.
    ClassFacts facts(std::int64_t{10} *
                     asked.choices.fluencySeconds.value_or(defaultFluencySeconds));
    Summary summary(asked.html ? &facts : nullptr);
    // The pages, which take more than the printed report, read the files and make the learners'
    // pages on several threads.
    const int threads = asked.html ? pageThreads() : 1;
    const RecordFilesRead read = readRecordFiles(paths, summary, refuse, threads);
    if (pagesFolder) {
        if (!teacherPages(summary, facts, asked.choices.language.value_or(captions::Language{}),
                          *pagesFolder, threads)) {
            refuse(pagesFolder->fault().value_or(QString()));
            return EXIT_FAILURE;
        }
    } else if (asked.sources) {
        const std::vector<SourceRow> rows = summary.sourceRows(read.files);
        if (!written(asked.csv ? sourcesCsv(rows) : sourcesTable(rows).toUtf8())) {
            return EXIT_FAILURE;
        }
    } else {
        const std::vector<ReportRow> rows = summary.rows();
        if (!written(asked.csv ? reportCsv(rows) : reportTable(rows).toUtf8())) {
            return EXIT_FAILURE;
        }
    }
    // A script that reads the report learns that it is not the whole of what it was given.
    return read.passedOver ? platform::usageStatus : EXIT_SUCCESS;
}

// Sets the start choices the command line makes; the exit status when one takes no such value.
std::optional<int> applyChoices(const QCommandLineParser& parser, StartChoices& asked) {
    for (const ChoiceOption& choice : choiceOptions) {
        const QString name = QString::fromLatin1(choice.name);
        if (!parser.isSet(name)) {
            continue;
        }
        // Kept as the bytes were: the record's path is one, and the names the other options
        // take are plain ASCII, which bytes that are not UTF-8 never match.
        const QString value = choice.valueName ? parser.value(name) : QString();
        if (!choice.apply(value, asked)) {
            refuse(
                value.isEmpty()
                    ? QStringLiteral("--%1 needs a value: it takes %2.").arg(name, choice.takes())
                    : QStringLiteral("--%1 does not take '%2': it takes %3.")
                          .arg(name, platform::shownText(value), choice.takes()));
            return platform::usageStatus;
        }
    }
    return std::nullopt;
}

} // namespace

QList<QCommandLineOption> commandLineOptions() {
    QList<QCommandLineOption> options;
    for (const ChoiceOption& choice : choiceOptions) {
        options << optionOf(choice);
    }
    options << QCommandLineOption(reportName,
                                  QStringLiteral("Print a summary of the record files named "
                                                 "after the options, by learner and operation, "
                                                 "and exit: orlimo --report FILE..."))
            << QCommandLineOption(csvName, QStringLiteral("With --report, print it as CSV."))
            << QCommandLineOption(sourcesName,
                                  QStringLiteral("With --report, print which files each "
                                                 "learner's problems came from, instead of the "
                                                 "summary."))
            << QCommandLineOption(htmlName,
                                  QStringLiteral("With --report, write the teacher's pages into "
                                                 "the folder DIR instead (made when missing): "
                                                 "index.html for the class and a page for each "
                                                 "learner, in the words of the lab's Language."),
                                  QStringLiteral("DIR"))
            << QCommandLineOption(checkLabName,
                                  QStringLiteral("Print the value each [Lab] key of the settings "
                                                 "files has for this start and where it comes "
                                                 "from, name every mistake in those files, and "
                                                 "exit: with status 2 if there is one."));
    return options;
}

std::optional<int> answerCommandLine(int argc, char* argv[], StartChoices& asked,
                                     const platform::SettingsLocation& where) {
    QStringList arguments;
    for (int at = 0; at < argc; ++at) {
        // Kept byte for byte: the report's files are named by paths that need not be UTF-8.
        arguments << platform::textOfBytes(argv[at]);
    }
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(commandLineOptions());
    // The toolkit's options are not known here; they are judged once it has taken its own.
    const bool understood = parser.parse(arguments);
    if (parser.isSet(reportName)) {
        // A report opens no window, so the toolkit's options have no place beside it.
        if (!understood) {
            refuse(parser.errorText() + QStringLiteral(" Try 'orlimo --help'."));
            return platform::usageStatus;
        }
        ReportAsked report{parser.positionalArguments(),
                           parser.isSet(csvName),
                           parser.isSet(sourcesName),
                           std::nullopt,
                           {}};
        if (parser.isSet(htmlName)) {
            if (report.csv || report.sources) {
                refuse(QStringLiteral("--html writes pages, not a printed report: it goes "
                                      "without --csv and --sources."));
                return platform::usageStatus;
            }
            if (const std::optional<int> status = applyChoices(parser, asked)) {
                return status;
            }
            report.html = platform::bytesOfText(parser.value(htmlName));
            report.choices = startChoices(asked, where);
        }
        return printReport(report);
    }
    for (const QString& name : {csvName, sourcesName, htmlName}) {
        if (parser.isSet(name)) {
            refuse(
                QStringLiteral("--%1 goes with --report: orlimo --report --%1 FILE...").arg(name));
            return platform::usageStatus;
        }
    }
    // The check opens no window either: what is not the lab's has no place beside it.
    const bool checkLab = parser.isSet(checkLabName);
    if (checkLab && !understood) {
        refuse(parser.errorText() + QStringLiteral(" Try 'orlimo --help'."));
        return platform::usageStatus;
    }
    if (const std::optional<int> status = applyChoices(parser, asked)) {
        return status;
    }
    if (checkLab) {
        LabReading reading = readLab(asked, where);
        // The class list is read as a start would read it, so that a teacher learns of a list
        // the learners would not be shown.
        if (reading.choices.roster) {
            const RosterReading roster = readRoster(*reading.choices.roster);
            if (!roster.roster) {
                reading.warnings.push_back(
                    {*reading.choices.roster, 0,
                     QStringLiteral("the class list cannot be used: ") + roster.problem});
            }
        }
        const QByteArray table = labCheckTable(reading, where).toUtf8();
        std::fwrite(table.constData(), 1, static_cast<std::size_t>(table.size()), stdout);
        std::fflush(stdout);
        printLabWarnings(reading);
        if (std::ferror(stdout)) {
            return EXIT_FAILURE;
        }
        return reading.warnings.empty() ? EXIT_SUCCESS : platform::usageStatus;
    }
    return std::nullopt;
}

} // namespace lab
