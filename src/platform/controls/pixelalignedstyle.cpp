// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pixelalignedstyle.h"

#include "pluginfreestyle.h"
#include "scaledparts.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

namespace platform {

namespace {

// Why the style is needed: a widget paints with a device transform that carries its place
// unrounded (logical 187 at 1.5 is device 280.5), while the toolkit clips it to the device
// pixels its edges round to (281 on). Styles draw one-pixel lines at the unrounded place, so a
// frame's top or left line can fall outside the clip, and its bottom or right line one pixel
// inside, where a text box's viewport, placed by its own rounding, paints over it.

bool isWhole(qreal value) {
    return std::abs(value - std::round(value)) < 1e-6;
}

// Where the toolkit's clip puts an edge: the nearest device pixel boundary, halves upwards.
qreal clipEdge(qreal device) {
    return std::floor(device + 0.5);
}

// Changes the painter's transform, along each axis, so that the two logical coordinates
// `from0` and `from1` land on the device coordinates `to0` and `to1`.
void mapOnto(QPainter* painter, QPointF from0, QPointF from1, QPointF to0, QPointF to1) {
    const QTransform device = painter->deviceTransform();
    const QPointF at0 = device.map(from0);
    const QPointF at1 = device.map(from1);
    if (at1.x() == at0.x() || at1.y() == at0.y()) {
        return;
    }
    // On device coordinates: X -> scale * X + shift, written as a change of logical ones.
    const qreal scaleX = (to1.x() - to0.x()) / (at1.x() - at0.x());
    const qreal scaleY = (to1.y() - to0.y()) / (at1.y() - at0.y());
    const qreal shiftX = to0.x() - scaleX * at0.x();
    const qreal shiftY = to0.y() - scaleY * at0.y();
    const qreal logicalX = (scaleX * device.dx() + shiftX - device.dx()) / device.m11();
    const qreal logicalY = (scaleY * device.dy() + shiftY - device.dy()) / device.m22();
    painter->setWorldTransform(QTransform(scaleX, 0, 0, scaleY, logicalX, logicalY) *
                               painter->worldTransform());
}

// Whether the painter draws on the control itself, with a transform that only scales and moves.
bool paintsOnControl(const QPainter* painter, const QWidget* widget) {
    return widget && painter->device() == widget &&
           painter->deviceTransform().type() <= QTransform::TxScale;
}

// Stretches the drawing of the whole control by under a device pixel so that its edges are
// the clip's: every part the style draws at an edge stays inside.
void alignControl(QPainter* painter, const QWidget* widget) {
    if (!paintsOnControl(painter, widget)) {
        return;
    }
    const QRectF area(widget->rect());
    const QRectF device = painter->deviceTransform().mapRect(area);
    if (isWhole(device.left()) && isWhole(device.top()) && isWhole(device.right()) &&
        isWhole(device.bottom())) {
        return;
    }
    mapOnto(painter, area.topLeft(), area.bottomRight(),
            {clipEdge(device.left()), clipEdge(device.top())},
            {clipEdge(device.right()), clipEdge(device.bottom())});
}

// Puts a frame's outer lines, drawn at its first and last logical pixel, on the first and last
// device pixel inside the clip, as they are at a whole scale. At a fractional scale the last
// logical pixel starts half a device pixel before the last device pixel even where the
// control's edges are whole.
void alignFrame(QPainter* painter, const QRect& frame, const QWidget* widget) {
    if (!paintsOnControl(painter, widget) || frame.width() < 2 || frame.height() < 2) {
        return;
    }
    const QTransform device = painter->deviceTransform();
    if (isWhole(device.m11()) && isWhole(device.m22()) && isWhole(device.dx()) &&
        isWhole(device.dy())) {
        return;
    }
    const QRectF outer = device.mapRect(QRectF(frame));
    const QPointF first(frame.left(), frame.top());
    const QPointF last(frame.right(), frame.bottom());
    mapOnto(painter, first, last, {clipEdge(outer.left()), clipEdge(outer.top())},
            {clipEdge(outer.right()) - 1, clipEdge(outer.bottom()) - 1});
}

} // namespace

PixelAlignedStyle::PixelAlignedStyle(QStyle* base)
    : QProxyStyle(base) {}

void PixelAlignedStyle::applyTo(QWidget* control) {
    // One instance per application style; it lives as long as the application.
    static QPointer<PixelAlignedStyle> shared;
    const QString name = PluginFreeStyle::chosenStyle()->name();
    if (!shared || shared->baseStyle()->name() != name) {
        QStyle* base = name.isEmpty() ? nullptr : QStyleFactory::create(name);
        if (!base) {
            return;
        }
        shared = new PixelAlignedStyle(base);
        shared->setParent(QCoreApplication::instance());
    }
    control->setStyle(shared);
}

int PixelAlignedStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                   const QWidget* widget) const {
    return scaledMetric(metric, QProxyStyle::pixelMetric(metric, option, widget), widget);
}

void PixelAlignedStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
    painter->save();
    if (element == PE_Frame) {
        alignFrame(painter, option->rect, widget);
    } else {
        alignControl(painter, widget);
    }
    auto draw = [&](const QStyleOption* drawn, QPainter* on) {
        QProxyStyle::drawPrimitive(element, drawn, on, widget);
    };
    if (!drawPartAtScale(element, option, painter, widget, m_pictures, draw)) {
        draw(option, painter);
    }
    painter->restore();
}

void PixelAlignedStyle::drawControl(ControlElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    painter->save();
    alignControl(painter, widget);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->restore();
}

void PixelAlignedStyle::drawComplexControl(ComplexControl control,
                                           const QStyleOptionComplex* option, QPainter* painter,
                                           const QWidget* widget) const {
    painter->save();
    alignControl(painter, widget);
    drawComplexAtScale(control, option, painter, widget, [&](const QStyleOptionComplex* drawn) {
        QProxyStyle::drawComplexControl(control, drawn, painter, widget);
    });
    painter->restore();
}

QRect PixelAlignedStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                        SubControl part, const QWidget* widget) const {
    return subControlAtScale(control, option, part, widget,
                             [&](const QStyleOptionComplex* placed, SubControl of) {
                                 return QProxyStyle::subControlRect(control, placed, of, widget);
                             });
}

} // namespace platform
