// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A Qt widget with a caption: what labels, command buttons and option buttons draw and tell
// assistive technology when their caption or font changes.
#pragma once

#include "captionedcontrol.h"

#include <QApplication>

namespace platform {

template <class Widget> class CaptionedWidget : public Widget, public CaptionedControl {
public:
    explicit CaptionedWidget(QWidget* parent)
        : Widget(parent) {}

protected:
    void captionChanged() override {
        Widget::setFont(captionFont(QApplication::font(this)));
        Widget::setText(displayText());
        Widget::setAccessibleName(accessibleNameText());
    }
    void spokenNameChanged() override { Widget::setAccessibleName(accessibleNameText()); }
};

} // namespace platform
