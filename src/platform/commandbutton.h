// A command button: a caption whose "&" marks the access key, in a font, raising Click.
#pragma once

#include "platform/captionedcontrol.h"

#include <QPushButton>

namespace platform {

class CommandButton : public QPushButton, public CaptionedControl {
public:
    explicit CommandButton(QWidget* parent);

protected:
    void captionChanged() override;
};

} // namespace platform
