// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A form's menu bar drawn at the drill's factor: its font, and its menus', the desktop's own
// times the factor, so that "File" grows with the window instead of staying in the corner at the
// desktop's size; at the factor 1 it is left to the desktop altogether.
#pragma once

class QMainWindow;

namespace platform {

class MenuBarScale {
public:
    explicit MenuBarScale(QMainWindow& window);

    // The menu bar's height in the desktop's font, without any scale: what it takes of the
    // window's height at the design size.
    int heightAtOne();
    // Draws the menu bar at the factor; true when that changed the height it takes, after which
    // the window lays the menu bar and the client area out again.
    bool scaleTo(double factor);
    // The desktop's font changed: the height at the factor 1 is measured again, and the scale
    // put on the new font.
    void desktopFontChanged();

    // The height the menu bar takes now, at its factor.
    int naturalHeight() const;

private:
    QMainWindow& m_window;
    double m_factor = 1;
    int m_heightAtOne = -1; // not measured yet
};

} // namespace platform
