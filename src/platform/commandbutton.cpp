/*
 * Sets up a push button that takes its font, text and accessible name afresh from its caption on
 * each change.
 */
#include "platform/commandbutton.h"

#include <QApplication>

namespace platform {

CommandButton::CommandButton(QWidget* parent)
    : QPushButton(parent) {
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void CommandButton::captionChanged() {
    setFont(captionFont(QApplication::font(this)));
    setText(displayText());
    setAccessibleName(spokenText());
}

} // namespace platform
