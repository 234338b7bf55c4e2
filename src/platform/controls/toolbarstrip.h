// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A strip along the top edge of its container that hosts controls; it keeps the container's
// width as that changes.
#pragma once

#include "scalable.h"

#include <QFrame>

namespace platform {

class ToolbarStrip : public QFrame, public Scalable {
    Q_OBJECT
public:
    ToolbarStrip(QWidget* container, int heightPixels);

    // Along the container's top edge still, as high as its place at the scale.
    void applyLayout(const LayoutScale& scale, const QRect& place) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform
