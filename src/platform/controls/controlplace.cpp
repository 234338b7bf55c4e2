// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controlplace.h"

#include "captionedcontrol.h"
#include "layoutscale.h"

#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

// Both functions below share this dynamic property, so the place is stored on the widget itself
// and goes when it does.
const char* const placeProperty = "orlimoTwipsPlace";

} // namespace

// The unrounded twips are stored before the geometry changes, so a handler run by the move or
// resize already reads the new place.
void placeInTwips(QWidget* control, const QRectF& twips) {
    control->setProperty(placeProperty, twips);
    const QRect place = LayoutScale{}.rect(twips);
    // Here the place is that of the box, which need not be the whole widget.
    if (auto* captioned = dynamic_cast<CaptionedControl*>(control)) {
        captioned->setBoxGeometry(place);
    } else {
        control->setGeometry(place);
    }
}

std::optional<QRectF> twipsPlace(const QWidget* control) {
    const QVariant place = control->property(placeProperty);
    // Without this check, a control never placed would read as an empty rectangle at 0, 0.
    if (!place.isValid()) {
        return std::nullopt;
    }
    return place.toRectF();
}

} // namespace platform
