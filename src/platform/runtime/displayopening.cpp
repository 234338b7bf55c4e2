// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "displayopening.h"

#include "commandline.h"

#include <QFileInfo>
#include <QStringList>
#include <cstdlib>

namespace platform {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
namespace {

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

} // namespace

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

DisplayOpening::DisplayOpening() {
    s_held.clear();
    s_previous = qInstallMessageHandler(&DisplayOpening::handle);
}

DisplayOpening::~DisplayOpening() {
    qInstallMessageHandler(s_previous);
    for (const Held& held : std::as_const(s_held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category);
        s_previous(held.type, context, held.text); // Qt's own handler when none was set
    }
    s_held.clear();
}

void DisplayOpening::handle(QtMsgType type, const QMessageLogContext& context,
                            const QString& text) {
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
    std::_Exit(noDisplayStatus);
}

} // namespace platform
