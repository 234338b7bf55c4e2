// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Appearing controls and the alerts raised for them.
#include "visibility.h"

#include <QAccessible>
#include <QAccessibleEvent>

namespace platform {

bool appearsOnScreen(const QWidget* control, bool visible) {
    // Only a control the program hid itself is hidden with an explicit show/hide; the others are
    // hidden merely because their window has not been shown yet.
    return visible && control->isHidden() &&
           control->testAttribute(Qt::WA_WState_ExplicitShowHide) && control->window()->isVisible();
}

void alertAssistiveTechnology(QWidget* control) {
    QAccessibleEvent alert(control, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace platform
