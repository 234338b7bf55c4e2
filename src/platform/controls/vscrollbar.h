// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A vertical scroll bar with a Min at the top and a Max at the bottom, whichever is larger:
// with Min 9 and Max 1 the up arrow raises the value. Change is raised whenever the value
// changes, by the learner or by the program, inside the call that changed it.
#pragma once

#include "scalable.h"

#include <QScrollBar>

namespace platform {

class VScrollBar : public QScrollBar, public Scalable {
    Q_OBJECT
public:
    explicit VScrollBar(QWidget* parent);

    // The bar's Min, Max and Value. They are named apart from QAbstractSlider's range and value,
    // which keep the toolkit's own (mirrored) position.
    void setMinMax(int min, int max); // the values at the top and at the bottom
    int scrollValue() const;
    void setScrollValue(int value);

    // At its place, its arrows and buttons drawn at the scale.
    void applyLayout(const LayoutScale& scale, const QRect& place) override;
    double partsScale() const override { return m_scale; }

signals:
    void change();

private:
    // Reached through a VScrollBar, the toolkit's mirrored position is never what is meant.
    using QAbstractSlider::setRange;
    using QAbstractSlider::setValue;
    using QAbstractSlider::value;

    // QScrollBar always has its smaller value at the top; a top value above the bottom one is
    // mirrored onto that.
    int fromBar(int barValue) const;
    int toBar(int value) const { return fromBar(value); }

    int m_min = 0;
    int m_max = 0;
    double m_scale = 1;
};

} // namespace platform
