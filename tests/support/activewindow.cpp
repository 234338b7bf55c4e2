// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "activewindow.h"

#include <QTest>
#include <QWidget>

// Activation is asked for after show(), and the wait then runs the event loop until the window
// turns active or the time runs out.
bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
