// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A test window of the controls' own shown as a desktop shows a new window: on screen and
// active, so that keys and focus reach its controls.
#pragma once

class QWidget;

// Shows the window and asks for it to be activated; false when it did not become active.
bool showActive(QWidget& window);
