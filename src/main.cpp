// Orlimo: answers its command line, makes sure there is a display to open, starts the runtime
// and hands over to the start-up routine.
#include "drill/module1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Exit statuses besides success: no window could be opened, or the command line was wrong.
constexpr int kNoDisplay = 1;
constexpr int kUsage = 2;

void printLine(std::FILE* stream, const QString& text) {
    std::fputs(qPrintable(text), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};

    CommandLine() {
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
    }
};

// --help and --version need no display, so they are answered from the raw arguments, before
// the toolkit takes its own options out of them. Returns the exit status when answered.
std::optional<int> answerQuestions(int argc, char* argv[]) {
    QStringList arguments;
    for (int at = 0; at < argc; ++at) {
        arguments << QString::fromLocal8Bit(argv[at]);
    }
    CommandLine line;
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
        printLine(stdout, QStringLiteral("orlimo " ORLIMO_VERSION));
        return EXIT_SUCCESS;
    }
    return std::nullopt;
}

// What is left once the toolkit has taken its options must be ours; anything else is refused
// before a window is shown.
std::optional<int> refuseStrangers(const QStringList& arguments) {
    CommandLine line;
    if (!line.parser.parse(arguments)) {
        printLine(stderr,
                  QStringLiteral("orlimo: %1 Try 'orlimo --help'.").arg(line.parser.errorText()));
        return kUsage;
    }
    if (!line.parser.positionalArguments().isEmpty()) {
        printLine(stderr, QStringLiteral("orlimo: unexpected argument '%1'. Try 'orlimo --help'.")
                              .arg(line.parser.positionalArguments().constFirst()));
        return kUsage;
    }
    return std::nullopt;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
// The platform plugins the toolkit will try, in order: -platform NAME on the command line,
// else QT_QPA_PLATFORM (a ';'-separated list), else the desktop's default (empty list).
QStringList requestedPlatforms(int argc, char* argv[]) {
    for (int at = 1; at + 1 < argc; ++at) {
        if (qstrcmp(argv[at], "-platform") == 0 || qstrcmp(argv[at], "--platform") == 0) {
            return {QString::fromLocal8Bit(argv[at + 1])};
        }
    }
    return qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts);
}

// A window system needs to be told where its server is; the other plugins (offscreen, vnc,
// linuxfb, eglfs and so on) draw without one. Returns what is missing. Without WAYLAND_DISPLAY
// Wayland clients still try the session's first compositor socket, so that counts too.
std::optional<QString> missingDisplay(int argc, char* argv[]) {
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/wayland-0")));
    const QStringList platforms = requestedPlatforms(argc, argv);
    if (platforms.isEmpty()) {
        if (x11 || wayland) {
            return std::nullopt;
        }
        return QStringLiteral("no display to open a window on: neither DISPLAY (X11) nor "
                              "WAYLAND_DISPLAY (Wayland) is set");
    }
    for (const QString& platform : platforms) {
        const QString name = platform.section(u':', 0, 0); // options follow a colon
        const bool usable = name == u"xcb" ? x11 : name.startsWith(u"wayland") ? wayland : true;
        if (usable) {
            return std::nullopt;
        }
    }
    return QStringLiteral("no display for the platform '%1': %2 is not set")
        .arg(platforms.join(u';'), platforms.constFirst().startsWith(u"wayland")
                                       ? QStringLiteral("WAYLAND_DISPLAY")
                                       : QStringLiteral("DISPLAY"));
}
#else
std::optional<QString> missingDisplay(int, char*[]) {
    return std::nullopt;
}
#endif

// While the toolkit opens its display, a failure is a fatal message that would abort with a
// core. The messages of that moment are held back: on failure the first that names the cause
// becomes the program's one-line message and it exits; on success they are passed on as usual.
class DisplayOpening {
public:
    DisplayOpening() {
        s_held.clear();
        s_previous = qInstallMessageHandler(&DisplayOpening::handle);
    }
    ~DisplayOpening() {
        qInstallMessageHandler(s_previous);
        for (const Held& held : std::as_const(s_held)) {
            const QMessageLogContext context(nullptr, 0, nullptr, held.category);
            s_previous(held.type, context, held.text); // Qt's own handler when none was set
        }
        s_held.clear();
    }
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

private:
    struct Held {
        QtMsgType type;
        const char* category; // the toolkit's category names are static strings
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type != QtFatalMsg) {
            s_held.append({type, context.category, text});
            return;
        }
        QString cause = text.section(u'\n', 0, 0);
        for (const Held& held : std::as_const(s_held)) {
            if (held.type != QtDebugMsg && qstrncmp(held.category, "qt.qpa", 6) == 0) {
                cause = held.text;
                break;
            }
        }
        printLine(stderr, QStringLiteral("orlimo: cannot open a window: %1").arg(cause));
        std::_Exit(kNoDisplay);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline QList<Held> s_held;
};

} // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = answerQuestions(argc, argv)) {
        return *status;
    }
    if (const std::optional<QString> missing = missingDisplay(argc, argv)) {
        printLine(stderr, QStringLiteral("orlimo: ") + *missing);
        return kNoDisplay;
    }
    std::optional<QApplication> application;
    {
        const DisplayOpening opening;
        application.emplace(argc, argv);
    }
    if (const std::optional<int> status = refuseStrangers(QApplication::arguments())) {
        return *status;
    }
    // Ties the window to its desktop entry, so the menu's icon and name stand for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.orlimo.Orlimo"));
    platform::RandomSource random;
    platform::SettingsStore settings = platform::SettingsStore::userStore(QStringLiteral("Orlimo"));
    Module1 module(random, settings);
    module.Main();
    return application->exec();
}
