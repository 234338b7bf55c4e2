// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A straight line drawn between two points of its container, in a colour and a width in pixels.
#pragma once

#include "layoutscale.h"
#include "scalable.h"

#include <QColor>
#include <QPointF>
#include <QWidget>

namespace platform {

class Line : public QWidget, public Scalable {
    Q_OBJECT
public:
    explicit Line(QWidget* parent);

    // The end points in twips, from the container's top left corner.
    void setEnds(double x1, double y1, double x2, double y2);
    void setLineWidth(int pixels);
    // Without a colour of its own the line is drawn in the text colour of the palette in use.
    void setLineColor(const QColor& color);
    // Between its ends mapped by the scale, its pen the scale's times its set width.
    void applyLayout(const LayoutScale& scale, const QRect& place) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isAxisAligned() const { return m_from.x() == m_to.x() || m_from.y() == m_to.y(); }
    void placeOverEnds();
    void paintAxisAligned(QPainter& painter, const QColor& color) const;

    void mapEnds();
    qreal drawnWidth() const;

    QPointF m_fromTwips;
    QPointF m_toTwips;
    QPoint m_from;
    QPoint m_to;
    int m_width = 1;
    LayoutScale m_layout;
    QColor m_color;
};

} // namespace platform
