// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "line.h"

#include "twips.h"

#include <QPainter>

namespace platform {

Line::Line(QWidget* parent)
    : QWidget(parent)
    , m_color(palette().color(QPalette::WindowText)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Line::setEnds(double x1, double y1, double x2, double y2) {
    m_from = pointFromTwips(x1, y1);
    m_to = pointFromTwips(x2, y2);
    placeOverEnds();
}

void Line::setLineWidth(int pixels) {
    m_width = std::max(1, pixels);
    placeOverEnds();
}

void Line::setLineColor(const QColor& color) {
    m_color = color;
    update();
}

void Line::placeOverEnds() {
    // The widget covers the line's bounding box with room for the pen on every side.
    const int pad = (m_width + 1) / 2;
    setGeometry(QRect(m_from, m_to).normalized().adjusted(-pad, -pad, pad, pad));
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, m_width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(m_from - pos(), m_to - pos());
}

} // namespace platform
