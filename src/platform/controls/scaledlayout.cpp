// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scaledlayout.h"

#include "controlplace.h"
#include "scalable.h"
#include "toolbarstrip.h"
#include "twips.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A client area a little larger than the design, as that of the first window is (6500 twips
// square, frame and menu bar included), shows the design as it is; the layout grows from here.
constexpr double smallestGrowth = 1.05;

} // namespace

double zoomStepFrom(double factor, int steps) {
    if (steps > 0) {
        const auto next = std::find_if(zoomSteps.begin(), zoomSteps.end(),
                                       [factor](double step) { return step > factor + 0.01; });
        return next == zoomSteps.end() ? zoomSteps.back() : *next;
    }
    if (steps < 0) {
        const auto next = std::find_if(zoomSteps.rbegin(), zoomSteps.rend(),
                                       [factor](double step) { return step < factor - 0.01; });
        return next == zoomSteps.rend() ? zoomSteps.front() : *next;
    }
    return 1;
}

double zoomStepOf(double factor) {
    const auto step = std::find_if(zoomSteps.begin(), zoomSteps.end(), [factor](double zoom) {
        return std::abs(zoom - factor) < 1e-9;
    });
    return step == zoomSteps.end() ? 1 : *step;
}

ScaledLayout::ScaledLayout(QWidget& clientArea)
    : m_clientArea(clientArea) {}

void ScaledLayout::setDesignSize(double widthTwips, double heightTwips) {
    m_design = QSizeF(widthTwips / twipsPerPixel, heightTwips / twipsPerPixel);
    m_needed = m_clientArea.minimumSize();
}

// Where the controls need more than the design (a caption wider than its place), they keep the
// design's own margins to the client area's right and bottom edges, at every scale.
QSizeF ScaledLayout::designBox() const {
    QRectF placed;
    for (const QWidget* control : m_clientArea.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (const std::optional<QRectF> place = twipsPlace(control);
            place && place->width() < m_design.width() * twipsPerPixel) {
            placed |= *place;
        }
    }
    const QSizeF margins = placed.isEmpty()
                               ? QSizeF()
                               : QSizeF(m_design.width() - placed.right() / twipsPerPixel,
                                        m_design.height() - placed.bottom() / twipsPerPixel)
                                     .expandedTo(QSizeF(0, 0));
    return m_design.expandedTo(QSizeF(m_needed) + margins);
}

// A toolbar strip spans whatever width the client area has; the controls on it do not.
QSize ScaledLayout::controlsExtent() const {
    QRect extent;
    for (const QWidget* control : m_clientArea.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<const ToolbarStrip*>(control)) {
            extent |= control->geometry();
            continue;
        }
        for (const QWidget* hosted : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            extent |= QRect(hosted->mapTo(&m_clientArea, QPoint()), hosted->size());
        }
    }
    return {extent.right() + 1, extent.bottom() + 1};
}

double ScaledLayout::factorWithMenuBar(const QSizeF& room, double barAtOne) const {
    const QSizeF box = designBox() + QSizeF(0, barAtOne);
    if (box.isEmpty()) {
        return 1;
    }
    double fit = std::min(room.width() / box.width(), room.height() / box.height());
    // The menu bar's height at a step is its font's, which rounds apart from the step times its
    // height at 1 by a few pixels.
    constexpr double barRounding = 4;
    for (const double step : zoomSteps) {
        if (std::abs(fit - step) * std::min(box.width(), box.height()) < barRounding) {
            fit = step;
        }
    }
    return fit >= smallestGrowth ? fit : 1;
}

bool ScaledLayout::layOut() {
    const QSizeF box = designBox();
    if (box.isEmpty()) {
        return false;
    }
    const QSizeF client = m_clientArea.size();
    double fit = std::min(client.width() / box.width(), client.height() / box.height());
    // A window sized for a zoom step has whole pixels, up to one more than the step needs.
    for (const double step : zoomSteps) {
        if (fit >= step && (fit - step) * std::min(box.width(), box.height()) < 1) {
            fit = step;
        }
    }
    LayoutScale scale;
    if (fit >= smallestGrowth) {
        // Centred: the room the design's proportions leave goes to both sides alike.
        scale.factor = fit;
        scale.offset = QPointF((client.width() - box.width() * fit) / 2,
                               (client.height() - box.height() * fit) / 2);
    }
    if (!(scale == m_scale)) {
        applyLayout(scale);
    }
    return true;
}

// How a control is placed within its container at the layout's scale: the controls directly in
// the client area share the design's offset; those on the toolbar strip, which spans the client
// area's width along its top edge, only its left one; those in a frame are placed within it.
LayoutScale ScaledLayout::scaleWithin(const QWidget* container) const {
    if (container == &m_clientArea) {
        return m_scale;
    }
    if (qobject_cast<const ToolbarStrip*>(container)) {
        return {m_scale.factor, QPointF(m_scale.offset.x(), 0)};
    }
    return {m_scale.factor, QPointF()};
}

void ScaledLayout::applyLayout(const LayoutScale& scale) {
    m_scale = scale;
    const QHash<QWidget*, PlaceAndRoom> placed = placesAndRooms();
    // Containers come before what they contain, so each control is placed in a container
    // already at its own place. Each is told its room at the new scale first, so that a caption
    // is fitted once, at the scale it is drawn at, and not first into the room it had before.
    for (QWidget* control : m_clientArea.findChildren<QWidget*>()) {
        const auto found = placed.constFind(control);
        const bool hasPlace = found != placed.constEnd();
        const LayoutScale within = scaleWithin(control->parentWidget());
        const QRect rect = hasPlace ? within.rect(found->place) : QRect();
        if (auto* scalable = dynamic_cast<Scalable*>(control)) {
            if (hasPlace) {
                scalable->setRoomForLayout(within.rect(found->room).size());
            }
            scalable->applyLayout(within, rect);
        } else if (hasPlace) {
            control->setGeometry(rect);
        }
    }
}

// A control's room: its place, cut where the place of another control in the same container
// begins to its right or below it. The table's places of neighbouring options overlap, so the
// room, not the place, is what a caption may fill.
QHash<QWidget*, ScaledLayout::PlaceAndRoom> ScaledLayout::placesAndRooms() const {
    QHash<QWidget*, PlaceAndRoom> placed;
    QHash<const QWidget*, QList<QWidget*>> byContainer;
    for (QWidget* control : m_clientArea.findChildren<QWidget*>()) {
        if (const std::optional<QRectF> place = twipsPlace(control)) {
            placed.insert(control, {*place, *place});
            byContainer[control->parentWidget()].append(control);
        }
    }
    for (const QList<QWidget*>& together : std::as_const(byContainer)) {
        for (QWidget* control : together) {
            PlaceAndRoom& own = placed[control];
            const QRectF& place = own.place;
            QRectF& room = own.room;
            for (QWidget* other : together) {
                if (other == control) {
                    continue;
                }
                const QRectF beside = placed.value(other).place;
                const bool sameRows = beside.top() < room.bottom() && beside.bottom() > room.top();
                if (sameRows && beside.left() > place.left() && beside.left() < room.right()) {
                    room.setRight(beside.left());
                }
                const bool sameColumns =
                    beside.left() < room.right() && beside.right() > room.left();
                if (sameColumns && beside.top() > place.top() && beside.top() < room.bottom()) {
                    room.setBottom(beside.top());
                }
            }
        }
    }
    return placed;
}

void ScaledLayout::fitRooms() {
    const QHash<QWidget*, PlaceAndRoom> placed = placesAndRooms();
    for (QWidget* control : m_clientArea.findChildren<QWidget*>()) {
        auto* scalable = dynamic_cast<Scalable*>(control);
        const auto found = placed.constFind(control);
        if (scalable && found != placed.constEnd()) {
            scalable->setRoom(scaleWithin(control->parentWidget()).rect(found->room).size());
        }
    }
}

} // namespace platform
