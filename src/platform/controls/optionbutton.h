// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An option button: one of a group of mutually exclusive choices within its container.
#pragma once

#include "captionedwidget.h"

#include <QRadioButton>
#include <QStyleOptionButton>

namespace platform {

class OptionButton : public CaptionedWidget<QRadioButton> {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent);

    bool value() const { return isChecked(); }
    void setValue(bool selected) { setChecked(selected); }

signals:
    // The option's Click event: the learner clicked this option (by mouse, Space, access key or
    // assistive technology) or selected it with the arrow keys. A click selects it and raises
    // its Click whether it was selected before or not; a selection made by the program raises
    // none.
    void chosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& at) const override;
    QRect captionArea(const QRect& box) const override;
    int captionAlignment() const override;

private:
    // The style's picture of the option as its box shows it.
    QStyleOptionButton boxOption(const QRect& box) const;
};

} // namespace platform
