#include "platform/optionbutton.h"

#include <QApplication>

namespace platform {

OptionButton::OptionButton(QWidget* parent)
    : QRadioButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_becomesSelected) {
            m_becomesSelected = false;
            emit click();
        }
    });
}

void OptionButton::captionChanged() {
    setFont(captionFont(QApplication::font(this)));
    setText(displayText());
    setAccessibleName(spokenText());
}

void OptionButton::nextCheckState() {
    // Runs for every activation just before the state flips, so it knows whether this one
    // selects the option or repeats a selection already made.
    m_becomesSelected = !isChecked();
    QRadioButton::nextCheckState();
}

} // namespace platform
