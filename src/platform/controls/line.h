// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A straight line drawn between two points of its container, in a colour and a width in pixels.
#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

class Line : public QWidget {
    Q_OBJECT
public:
    explicit Line(QWidget* parent);

    // The end points in twips, from the container's top left corner.
    void setEnds(double x1, double y1, double x2, double y2);
    void setLineWidth(int pixels);
    // Without a colour of its own the line is drawn in the text colour of the palette in use.
    void setLineColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isAxisAligned() const { return m_from.x() == m_to.x() || m_from.y() == m_to.y(); }
    void placeOverEnds();
    void paintAxisAligned(QPainter& painter, const QColor& color) const;

    QPoint m_from;
    QPoint m_to;
    int m_width = 1;
    QColor m_color;
};

} // namespace platform
