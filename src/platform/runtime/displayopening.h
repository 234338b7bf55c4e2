// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether a window can be opened at all, and what is said when it cannot: one line naming what
// is missing instead of the toolkit's abort and core.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace platform {

// What keeps the toolkit from finding a display to open a window on, or nothing. A window
// system needs to be told where its server is; the other platforms (offscreen and the like)
// draw without one.
std::optional<QString> missingDisplay(int argc, char* argv[]);

// Held while the toolkit opens its display. A failure there is a fatal message that would abort
// with a core; the messages of that moment are held back, and on failure the first that names
// the cause becomes the program's one line and it exits. On success they are passed on.
class DisplayOpening {
public:
    DisplayOpening();
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

private:
    struct Held {
        QtMsgType type;
        const char* category; // the toolkit's category names are static strings
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    static inline QtMessageHandler s_previous = nullptr;
    static inline QList<Held> s_held;
};

} // namespace platform
