#include "commandbutton.h"

namespace platform {

CommandButton::CommandButton(QWidget* parent)
    : CaptionedWidget(parent) {
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

} // namespace platform
