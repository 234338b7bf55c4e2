// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolbarstrip.h"

#include "pixelalignedstyle.h"

#include <QEvent>

namespace platform {

// The container's resize events, caught through an event filter, drive the strip's width, while
// its height changes only through applyLayout.
ToolbarStrip::ToolbarStrip(QWidget* container, int heightPixels)
    : QFrame(container) {
    PixelAlignedStyle::applyTo(this);
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, container->width(), heightPixels);
    container->installEventFilter(this);
}

void ToolbarStrip::applyLayout(const LayoutScale&, const QRect& place) {
    // Of the place only the height is used; a null place keeps the present height.
    setGeometry(0, 0, parentWidget()->width(), place.isNull() ? height() : place.height());
}

bool ToolbarStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        resize(parentWidget()->width(), height());
    }
    // The resize is passed on, not consumed, so the container still handles it.
    return QFrame::eventFilter(watched, event);
}

} // namespace platform
