// An option button: one of a group of mutually exclusive choices within its container.
#pragma once

#include "platform/captionedcontrol.h"

#include <QRadioButton>

namespace platform {

class OptionButton : public QRadioButton, public CaptionedControl {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent);

    bool value() const { return isChecked(); }
    void setValue(bool selected) { setChecked(selected); }

signals:
    // The learner selected this option (by mouse, access key or arrow keys). A click on the
    // option that is already selected changes nothing and raises nothing.
    void click();

protected:
    void captionChanged() override;
    void nextCheckState() override;

private:
    bool m_becomesSelected = false;
};

} // namespace platform
