// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessible.h"

#include <QAccessible>
#include <QWidget>

// Asks Qt for the widget's interface and ends the program through qFatal, naming the control by
// its objectName, when none comes back, so the pointer returned is not null.
QAccessibleInterface* accessible(QWidget* control) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(control);
    if (!interface) {
        qFatal("no accessible interface for %s", qPrintable(control->objectName()));
    }
    return interface;
}
