// A command button: a caption whose "&" marks the access key, in a font, raising Click.
#pragma once

#include "captionedwidget.h"

#include <QPushButton>

namespace platform {

class CommandButton : public CaptionedWidget<QPushButton> {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent);
};

} // namespace platform
