// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandbutton.h"

#include <QKeyEvent>

namespace platform {

CommandButton::CommandButton(QWidget* parent)
    : CaptionedWidget(parent) {
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Once per press, as Space does: a held key does not press the button again and again.
        if (!event->isAutoRepeat()) {
            click();
        }
        event->accept();
        return;
    }
    CaptionedWidget::keyPressEvent(event);
}

} // namespace platform
