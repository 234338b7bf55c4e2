/*
 * A vertical scroll bar whose range may run backwards: Qt holds the bounds in ascending order, and
 * value() mirrors its position back.
 */
#include "platform/vscrollbar.h"

namespace platform {

VScrollBar::VScrollBar(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QAbstractSlider::valueChanged, this, &VScrollBar::change);
}

void VScrollBar::setRange(int min, int max) {
    m_min = min;
    m_max = max;
    // Qt collapses a range whose maximum is below its minimum, so it gets them sorted.
    QScrollBar::setRange(std::min(min, max), std::max(min, max));
}

int VScrollBar::fromBar(int barValue) const {
    // After setRange(9, 1), bar position 2 reads as 9 + 1 - 2 = 8.
    return m_min > m_max ? m_min + m_max - barValue : barValue;
}

int VScrollBar::value() const {
    return fromBar(QScrollBar::value());
}

void VScrollBar::setValue(int value) {
    QScrollBar::setValue(toBar(value));
}

} // namespace platform
