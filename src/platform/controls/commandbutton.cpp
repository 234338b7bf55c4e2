// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandbutton.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace platform {

CommandButton::CommandButton(QWidget* parent)
    : CaptionedWidget(parent) {
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

QStyleOptionButton CommandButton::boxOption(const QRect& box) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = box;
    return option;
}

// As the style paints a button, part by part, at the box rather than across the whole widget,
// the caption in a part that holds it whole.
void CommandButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const QStyleOptionButton option = boxOption(drawnBox());
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    QStyleOptionButton caption = option;
    caption.rect =
        wholeCaptionPart(style()->subElementRect(QStyle::SE_PushButtonContents, &option, this));
    painter.drawControl(QStyle::CE_PushButtonLabel, caption);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool CommandButton::hitButton(const QPoint& at) const {
    return drawnBox().contains(at);
}

QRect CommandButton::captionArea(const QRect& box) const {
    const QStyleOptionButton option = boxOption(box);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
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
