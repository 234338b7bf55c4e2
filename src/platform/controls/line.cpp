// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "line.h"

#include "twips.h"

#include <QPainter>
#include <cmath>

namespace platform {

Line::Line(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Line::setEnds(double x1, double y1, double x2, double y2) {
    m_fromTwips = QPointF(x1, y1);
    m_toTwips = QPointF(x2, y2);
    mapEnds();
}

void Line::applyLayout(const LayoutScale& scale, const QRect&) {
    m_layout = scale;
    mapEnds();
}

void Line::mapEnds() {
    m_from = m_layout.point(m_fromTwips.x(), m_fromTwips.y());
    m_to = m_layout.point(m_toTwips.x(), m_toTwips.y());
    placeOverEnds();
}

qreal Line::drawnWidth() const {
    return m_width * m_layout.factor;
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
    // The widget covers the line's bounding box with room for the pen on every side. A slanting
    // line also needs room for the corners of its ends and for the antialiased rim around them,
    // which the widget's own edge would otherwise cut; only the container's edge may cut it.
    // (QRect::normalized() would move swapped edges inwards by a pixel, so the box is built from
    // the ends' smaller and larger coordinates.)
    const int pad = static_cast<int>(std::ceil(drawnWidth() / 2)) + (isAxisAligned() ? 0 : 1);
    const QRect box(QPoint(std::min(m_from.x(), m_to.x()), std::min(m_from.y(), m_to.y())),
                    QPoint(std::max(m_from.x(), m_to.x()), std::max(m_from.y(), m_to.y())));
    setGeometry(box.adjusted(-pad, -pad, pad, pad));
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color = m_color.isValid() ? m_color : palette().color(QPalette::WindowText);
    if (isAxisAligned()) {
        paintAxisAligned(painter, color);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, drawnWidth(), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(m_from - pos(), m_to - pos());
}

// A level or upright line is the rectangle its pen covers, put on whole device pixels: at a
// fractional scale its edges would otherwise fall inside device pixels and show blurred.
void Line::paintAxisAligned(QPainter& painter, const QColor& color) const {
    const QPointF from = m_from - pos();
    const QPointF to = m_to - pos();
    const qreal half = drawnWidth() / 2;
    const QRectF covered = m_from.y() == m_to.y()
                               ? QRectF(QPointF(std::min(from.x(), to.x()), from.y() - half),
                                        QPointF(std::max(from.x(), to.x()), from.y() + half))
                               : QRectF(QPointF(from.x() - half, std::min(from.y(), to.y())),
                                        QPointF(from.x() + half, std::max(from.y(), to.y())));
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale) {
        painter.fillRect(covered, color);
        return;
    }
    const QRectF exact = device.mapRect(covered);
    const auto edge = [](qreal at) {
        return std::floor(at + 0.5);
    };
    QRectF whole(QPointF(edge(exact.left()), edge(exact.top())),
                 QPointF(edge(exact.right()), edge(exact.bottom())));
    // However thin, the line keeps at least one device pixel.
    whole.setWidth(std::max<qreal>(1, whole.width()));
    whole.setHeight(std::max<qreal>(1, whole.height()));
    painter.fillRect(device.inverted().mapRect(whole), color);
}

} // namespace platform
