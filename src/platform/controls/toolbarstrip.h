// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A strip along the top edge of its container that hosts controls; it keeps the container's
// width as that changes.
#pragma once

#include <QFrame>

namespace platform {

class ToolbarStrip : public QFrame {
    Q_OBJECT
public:
    ToolbarStrip(QWidget* container, int heightPixels);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform
