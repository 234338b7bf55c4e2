// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A dark desktop palette for the tests that draw the window in one.
#pragma once

class QPalette;

// Every role a style draws with set dark, light text on dark grounds; disabled text dim on the
// window's grey, as many dark themes ship it, so the window has to make it readable itself.
QPalette darkPalette();
