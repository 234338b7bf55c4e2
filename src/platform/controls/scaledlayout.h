// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The scaled layout of a form's client area: every control put at its place in twips at one
// scale, the largest at which the design fits the client area, centred, fonts and lines grown
// with it; and each control given the room its neighbours leave it.
#pragma once

#include "layoutscale.h"

#include <QHash>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <array>

class QWidget;

namespace platform {

// The scales the zoom keys step to; a client area sized for one is laid out at it exactly.
inline constexpr std::array<double, 9> zoomSteps{1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4};

// The zoom step one above the factor (steps > 0), one below it (steps < 0), or the design's own
// size (0); the largest or smallest step where there is none beyond.
double zoomStepFrom(double factor, int steps);
// The zoom step the factor is, or 1 where it is none: a window drawn at another factor has the
// size the learner gave it, which its placement alone keeps.
double zoomStepOf(double factor);

class ScaledLayout {
public:
    explicit ScaledLayout(QWidget& clientArea);

    // The client area at design, in twips, given once every control is made and the client
    // area's least size is what they need: the scale is the largest at which the design (or what
    // the controls need, where that is more) fits the client area, and 1 at about the design size.
    void setDesignSize(double widthTwips, double heightTwips);
    // What the controls need at the design size: the client area's least size as it was given.
    QSize neededSize() const { return m_needed; }
    // How the controls directly in the client area are laid out now.
    LayoutScale scale() const { return m_scale; }

    // The design, or what the controls need where that is more, in pixels at scale 1.
    QSizeF designBox() const;
    // The room the client area needs to show every control where it is now, from the client
    // area's top left corner.
    QSize controlsExtent() const;

    // The factor at which the design fits the room below the window's title (the menu bar and
    // the client area together), where the menu bar takes `barAtOne` pixels at the factor 1 and
    // grows with the drill: the factor the menu bar is drawn at, before the client area is laid
    // out in what the menu bar leaves of the room. 1 at about the design size, and a zoom step
    // exactly for a window sized for it.
    double factorWithMenuBar(const QSizeF& room, double barAtOne) const;
    // Puts every control at its place for the client area's present size; nothing is placed
    // again while the scale stays the same. False when there is no design to lay out.
    bool layOut();
    // Tells each control the room it has at the present scale (a layout at a new scale tells
    // each control its room as it places it).
    void fitRooms();

private:
    void applyLayout(const LayoutScale& scale);
    LayoutScale scaleWithin(const QWidget* container) const;
    struct PlaceAndRoom {
        QRectF place;
        QRectF room;
    };
    // Every placed control's place and room, in twips.
    QHash<QWidget*, PlaceAndRoom> placesAndRooms() const;

    QWidget& m_clientArea;
    QSizeF m_design;
    QSize m_needed;
    LayoutScale m_scale;
};

} // namespace platform
