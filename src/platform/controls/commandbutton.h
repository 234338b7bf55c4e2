// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A command button: a caption whose "&" marks the access key, in a font, raising Click. Space,
// Enter and the keypad's Enter press it while it has the focus.
#pragma once

#include "captionedwidget.h"

#include <QPushButton>
#include <QStyleOptionButton>

namespace platform {

class CommandButton : public CaptionedWidget<QPushButton> {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& at) const override;
    QRect captionArea(const QRect& box) const override;
    int captionAlignment() const override { return Qt::AlignCenter; }

private:
    // The style's picture of the button as its box shows it.
    QStyleOptionButton boxOption(const QRect& box) const;
};

} // namespace platform
