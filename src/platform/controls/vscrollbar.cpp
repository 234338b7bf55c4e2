// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vscrollbar.h"

#include "accessiblefactory.h"
#include "layoutscale.h"
#include "pixelalignedstyle.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QSignalBlocker>
#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

namespace {

// What assistive technology reads of the bar: the value the program sees, so a bar whose up
// arrow raises the value does not report the mirrored position the toolkit keeps.
class AccessibleVScrollBar : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleVScrollBar(VScrollBar* bar)
        : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text text) const override {
        if (text == QAccessible::Value) {
            return QString::number(bar()->scrollValue());
        }
        return QAccessibleWidget::text(text);
    }

    QVariant currentValue() const override { return bar()->scrollValue(); }
    void setCurrentValue(const QVariant& value) override {
        // Any number, however large, lands within the range; what is no number is ignored.
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok && !std::isnan(number)) {
            bar()->setScrollValue(int(std::clamp<double>(number, INT_MIN, INT_MAX)));
        }
    }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    VScrollBar* bar() const { return static_cast<VScrollBar*>(widget()); }
};

} // namespace

VScrollBar::VScrollBar(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent) {
    PixelAlignedStyle::applyTo(this);
    installAccessibleFactory<VScrollBar, AccessibleVScrollBar>();
    setFocusPolicy(Qt::StrongFocus);
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QAbstractSlider::valueChanged, this, &VScrollBar::change);
}

void VScrollBar::setMinMax(int min, int max) {
    // The bar's position means another value once the mirroring changes, so the value is
    // carried over (within the new range) instead of the position.
    const int before = scrollValue();
    const int kept = std::clamp(before, std::min(min, max), std::max(min, max));
    {
        const QSignalBlocker quiet(this);
        m_min = min;
        m_max = max;
        QScrollBar::setRange(std::min(min, max), std::max(min, max));
        QScrollBar::setValue(toBar(kept));
    }
    if (kept != before) {
        emit change();
    }
}

void VScrollBar::applyLayout(const LayoutScale& scale, const QRect& place) {
    if (scale.factor != m_scale) {
        m_scale = scale.factor;
        update();
    }
    if (!place.isNull()) {
        setGeometry(place);
    }
}

int VScrollBar::fromBar(int barValue) const {
    // Wide enough for any two ints; the result lies in the range again.
    return m_min > m_max ? int(qint64(m_min) + m_max - barValue) : barValue;
}

int VScrollBar::scrollValue() const {
    return fromBar(QScrollBar::value());
}

void VScrollBar::setScrollValue(int value) {
    QScrollBar::setValue(toBar(std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max))));
}

} // namespace platform
