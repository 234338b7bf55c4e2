// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A command button: a caption whose "&" marks the access key, in a font, raising Click. Space,
// Enter and the keypad's Enter press it while it has the focus.
#pragma once

#include "captionedwidget.h"

#include <QPushButton>

namespace platform {

class CommandButton : public CaptionedWidget<QPushButton> {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
