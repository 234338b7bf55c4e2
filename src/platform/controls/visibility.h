// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the controls share about appearing: whether showing a control brings it onto a window
// already on screen, and telling assistive technology when it does.
#pragma once

#include <QWidget>

namespace platform {

// Whether setVisible(visible) makes the control, hidden by the program, appear on its window
// while that window is shown. Controls shown along with their window do not count.
bool appearsOnScreen(const QWidget* control, bool visible);

// Raises an alert for the control. Qt's AT-SPI bridge drops alerts; there the control's
// "showing" state, which the toolkit reports by itself, is what changes.
void alertAssistiveTechnology(QWidget* control);

// Shows or hides the control through its base class, raising the alert when it appears.
template <class Base, class Control> void setVisibleAnnounced(Control* control, bool visible) {
    const bool appears = appearsOnScreen(control, visible);
    control->Base::setVisible(visible);
    if (appears) {
        alertAssistiveTechnology(control);
    }
}

} // namespace platform
