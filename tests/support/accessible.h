// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A control as assistive technology reaches it, for the tests that read what it is told.
#pragma once

class QAccessibleInterface;
class QWidget;

// The control's accessible interface. Every widget has one; a control without one ends the test
// program, since nothing the test reads of it would mean anything.
QAccessibleInterface* accessible(QWidget* control);
