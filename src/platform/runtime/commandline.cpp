// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace platform {

namespace {

struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};

    explicit CommandLine(const QList<QCommandLineOption>& more) {
        parser.setApplicationDescription(
            QStringLiteral("Arithmetic drill for children: two whole numbers stacked like\n"
                           "a written sum, and an answer to type and check.\n"
                           "The options common to all Qt programs, such as -platform NAME\n"
                           "and -style NAME, are accepted too."));
        // Qt's own options are single-dash words (-platform, -reverse, -stylesheet); read as
        // bundles of letters they would spell -v or -h.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);
        parser.addOption(version);
        parser.addOptions(more);
    }
};

// The options every Qt program takes, which the toolkit (and its X11 platform) removes from
// the command line as it starts; those with a value take the next argument or "=value".
struct ToolkitOption {
    const char* name;
    bool takesValue;
};
constexpr ToolkitOption toolkitOptions[]{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowicon", true},
    {"icon", true},
    {"qwindowtitle", true},
    {"title", true},
    {"session", true},
    {"display", true},
    {"name", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"testability", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

} // namespace

void printLine(std::FILE* stream, const QString& text) {
    std::fputs(qPrintable(text), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// --help and --version need no display, so they are answered from the raw arguments, before
// the toolkit takes its own options out of them. Returns the exit status when answered.
std::optional<int> answerQuestions(int argc, char* argv[], const QString& versionLine,
                                   const QList<QCommandLineOption>& more) {
    QStringList arguments;
    for (int at = 0; at < argc; ++at) {
        arguments << QString::fromLocal8Bit(argv[at]);
    }
    CommandLine line(more);
    // Unknown here may still be the toolkit's; they are judged once it has taken its own.
    line.parser.parse(arguments);
    if (line.parser.isSet(line.help)) {
        // The usage line names the program as it was called, which takes an application; a
        // core one needs no display.
        const QCoreApplication application(argc, argv);
        std::fputs(qPrintable(line.parser.helpText()), stdout);
        return EXIT_SUCCESS;
    }
    if (line.parser.isSet(line.version)) {
        printLine(stdout, versionLine);
        return EXIT_SUCCESS;
    }
    return std::nullopt;
}

// What is left once the toolkit has taken its options must be ours; anything else is refused
// before a window is shown.
std::optional<int> refuseStrangers(const QStringList& arguments,
                                   const QList<QCommandLineOption>& more) {
    CommandLine line(more);
    if (!line.parser.parse(arguments)) {
        printLine(stderr,
                  QStringLiteral("orlimo: %1 Try 'orlimo --help'.").arg(line.parser.errorText()));
        return usageStatus;
    }
    if (!line.parser.positionalArguments().isEmpty()) {
        printLine(stderr, QStringLiteral("orlimo: unexpected argument '%1'. Try 'orlimo --help'.")
                              .arg(line.parser.positionalArguments().constFirst()));
        return usageStatus;
    }
    return std::nullopt;
}

std::optional<int> refuseStrangersWithoutToolkit(int argc, char* argv[],
                                                 const QList<QCommandLineOption>& more) {
    QStringList left;
    for (int at = 0; at < argc; ++at) {
        const QString argument = QString::fromLocal8Bit(argv[at]);
        // The toolkit reads its options with one dash or two.
        QStringView word(argument);
        word = word.startsWith(u"--")  ? word.sliced(2)
               : word.startsWith(u'-') ? word.sliced(1)
                                       : QStringView();
        const qsizetype equals = word.indexOf(u'=');
        const QStringView name = equals < 0 ? word : word.first(equals);
        const auto option = std::find_if(
            std::begin(toolkitOptions), std::end(toolkitOptions), [&](const ToolkitOption& known) {
                return at > 0 && !name.isEmpty() && name == QLatin1StringView(known.name);
            });
        if (option == std::end(toolkitOptions)) {
            left << argument;
        } else if (option->takesValue && equals < 0) {
            ++at;
        }
    }
    return refuseStrangers(left, more);
}

} // namespace platform
