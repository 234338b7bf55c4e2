// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optionbutton.h"

#include "accessiblefactory.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace platform {

namespace {

// What assistive technology can do with an option: its toggle selects the option as a click
// does, raising Click. The toolkit's own toggle flips the state behind the program's back, so a
// learner using a screen reader could never change the language or the operation.
class AccessibleOptionButton : public QAccessibleWidget {
public:
    explicit AccessibleOptionButton(OptionButton* option)
        : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option()->isChecked();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        if (actionName == toggleAction() || actionName == pressAction()) {
            option()->click();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    OptionButton* option() const { return static_cast<OptionButton*>(widget()); }
};

// The option an arrow key has selected while the toolkit is still moving the focus onto it.
// Its Click is raised once the focus has moved, so that where the handler puts the focus is
// where it stays, as after a click with the mouse.
QPointer<OptionButton> chosenByArrowKey;
bool movingByArrowKey = false;

} // namespace

OptionButton::OptionButton(QWidget* parent)
    : CaptionedWidget(parent) {
    installAccessibleFactory<OptionButton, AccessibleOptionButton>();
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (movingByArrowKey) {
            chosenByArrowKey = this;
        } else {
            emit chosen();
        }
    });
}

QStyleOptionButton OptionButton::boxOption(const QRect& box) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = box;
    return option;
}

// As the style paints an option, part by part, at the box rather than across the whole widget,
// the caption in a part that holds it whole.
void OptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const QStyleOptionButton option = boxOption(drawnBox());
    QStyleOptionButton part = option;
    part.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, part);
    part.rect =
        wholeCaptionPart(style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this));
    painter.drawControl(QStyle::CE_RadioButtonLabel, part);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool OptionButton::hitButton(const QPoint& at) const {
    const QStyleOptionButton option = boxOption(drawnBox());
    return style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, this).contains(at);
}

QRect OptionButton::captionArea(const QRect& box) const {
    const QStyleOptionButton option = boxOption(box);
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
}

int OptionButton::captionAlignment() const {
    return QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter);
}

void OptionButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: {
        movingByArrowKey = true;
        QRadioButton::keyPressEvent(event);
        movingByArrowKey = false;
        if (OptionButton* option = chosenByArrowKey) {
            chosenByArrowKey = nullptr;
            emit option->chosen();
        }
        break;
    }
    default:
        QRadioButton::keyPressEvent(event);
        break;
    }
}

} // namespace platform
