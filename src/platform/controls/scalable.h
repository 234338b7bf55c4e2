// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a control does when its form lays the design out at another scale: it shows itself at
// the place the form worked out, with its fonts and pens that many times their set size.
#pragma once

class QRect;
class QSize;

namespace platform {

struct LayoutScale;

class Scalable {
public:
    virtual ~Scalable() = default;

    // `place` is the control's place from the window's table, mapped by `scale` (null for a
    // control placed by other means, such as a line by its ends).
    virtual void applyLayout(const LayoutScale& scale, const QRect& place) = 0;
    // The room the control may take without reaching into another control's place, at the
    // present scale; a caption in the desktop's default font is fitted into it. Only controls
    // whose caption font the desktop chooses use it.
    virtual void setRoom(const QSize& room) { (void)room; }
    // The same room at the scale the form is about to apply: kept until applyLayout, which fits
    // the caption into it once, at the new scale, rather than first at the old one.
    virtual void setRoomForLayout(const QSize& room) { (void)room; }
    // The factor the style draws the control's small parts at (an option's mark, a selector's
    // arrows, the focus frame): the layout's, for a control whose parts grow with the drill.
    virtual double partsScale() const { return 1; }
};

} // namespace platform
