// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a form's window is and how large, in screen twips, by its outer frame: read, set, kept
// on the screen and within the desktop's size, and remembered as the normal window (neither
// maximised nor full screen) that the window goes back to. Under X11 the window manager's frame
// is known only once the window is shown and framed, so the inner size is corrected whenever it
// becomes known; a Wayland compositor tells a program neither its position nor a frame.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QSizeF>

class QWidget;

namespace platform {

class FormPlacement {
public:
    // Places the window, whose controls are in the client area.
    FormPlacement(QWidget& window, const QWidget& clientArea);

    // Whether the window system tells a program where its window is: a Wayland compositor
    // never does, so a position read there means nothing.
    static bool knowsItsPosition();

    // The outer window (frame included). Where the window system keeps the position and frame to
    // itself, the size is the window's own and the position reads as 0 and is not set.
    float leftTwips() const;
    float topTwips() const;
    float widthTwips() const;
    float heightTwips() const;
    void setLeftTwips(float twips);
    void setTopTwips(float twips);
    void setWidthTwips(float twips);
    void setHeightTwips(float twips);

    // The same four as they are in the normal window, and the zoom step it was shown at.
    float normalLeftTwips() const;
    float normalTopTwips() const;
    float normalWidthTwips() const;
    float normalHeightTwips() const;
    double normalZoom() const { return m_normalZoom; }

    // Moves and sizes the window so that it is wholly on the screen it is mostly on, where it
    // fits, and at least as large as its controls need.
    void keepOnScreen();
    // Sizes the normal window so that its client area holds the box (in pixels at scale 1) at
    // the factor, with `chrome` around it (the menu bar at that factor), as far as the screen's
    // work area allows; at 1 it goes back to the size it had there.
    void sizeForScale(const QSizeF& box, double factor, const QSize& chrome);

    // The window was shown, moved or resized: a live size is bounded as a stored one is, and an
    // outer size asked for before the window manager framed the window is kept once it has.
    void windowChanged();
    // Takes the window's placement, shown at the zoom step, for the normal one while it is normal.
    void rememberNormalPlacement(double zoom);
    // The client area is laid out at scale 1: what Ctrl+0 goes back to, while the window is
    // normal.
    void rememberSizeAtScaleOne();

private:
    // The window manager's frame around the window, as it is now.
    QMargins windowFrame() const;
    // The window as its placement counts it: the outer frame, or the window itself where the
    // window system draws no frame of its own (Wayland, where the program draws it).
    QRect placedGeometry() const;
    void applyOuterSize();
    void boundLiveSize();
    QSize largestOuterSize() const;
    bool isNormal() const;

    QWidget& m_window;
    const QWidget& m_clientArea;
    // The outer size asked for, and the frame it was applied with.
    QSize m_outerSize;
    QMargins m_appliedFrame;
    // The normal window's placement (as placedGeometry counts it) and its scale, and its size at
    // scale 1.
    QRect m_normalPlacement;
    double m_normalZoom = 1;
    QSize m_sizeAtScaleOne;
};

} // namespace platform
