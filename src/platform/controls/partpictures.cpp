// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "partpictures.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>
#include <cmath>

namespace platform {

namespace {

// Where the toolkit's clip puts an edge, as the style that draws on whole device pixels puts
// it: the nearest device pixel boundary, halves upwards.
int clipEdge(qreal device) {
    return static_cast<int>(std::floor(device + 0.5));
}

// Whether the part drawn with the painter is drawn as the style draws it elsewhere: only scaled
// and moved, blended as usual and wholly opaque.
bool drawsPlainly(const QPainter* painter) {
    const QTransform& transform = painter->deviceTransform();
    return transform.type() <= QTransform::TxScale && transform.m11() > 0 && transform.m22() > 0 &&
           painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter->opacity() == 1;
}

// The image the painter's pixels are, where the program can read them: a widget's backing
// store, an image, a pixmap kept as an image; in a format of 32-bit pixels.
const QImage* drawnImage(const QPainter* painter) {
    QPaintEngine* engine = painter->paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) {
        return nullptr;
    }
    const auto* image = static_cast<const QImage*>(device);
    switch (image->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return nullptr;
    }
}

// Whether all the pixels hold one opaque colour, `ground`, as they are in the image: not where
// they differ or reach outside it.
bool groundOf(const QImage& image, const QRect& pixels, QRgb* ground) {
    if (!image.rect().contains(pixels)) {
        return false;
    }
    const QRgb first =
        reinterpret_cast<const QRgb*>(image.constScanLine(pixels.top()))[pixels.left()];
    if (qAlpha(first) != 255) {
        return false;
    }
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (line[x] != first) {
                return false;
            }
        }
    }
    *ground = first;
    return true;
}

template <class Number> void appendTo(QString& key, Number number) {
    key.append(reinterpret_cast<const QChar*>(&number),
               static_cast<qsizetype>(sizeof number / sizeof(QChar)));
}

// What the part's picture depends on: the part and its design size, its size on the device,
// its ground and whether it was drawn on whole pixels, and the option's state, direction and
// colours (every role in every group: the style may take any). Empty where a colour is a pattern or
// a gradient, which the key could not tell apart.
QString pictureKey(const PartPictures::Part& part, const QSize& device, QImage::Format format,
                   QRgb ground, bool whole) {
    const QStyleOption& option = part.option;
    QString key;
    appendTo(key, static_cast<qint32>(part.element));
    appendTo(key, static_cast<qint32>(part.design.width()));
    appendTo(key, static_cast<qint32>(part.design.height()));
    appendTo(key, static_cast<qint32>(device.width()));
    appendTo(key, static_cast<qint32>(device.height()));
    appendTo(key, static_cast<qint32>(format));
    appendTo(key, static_cast<quint32>(ground));
    appendTo(key, static_cast<qint32>(whole));
    appendTo(key, part.look);
    appendTo(key, static_cast<qint32>(option.state));
    appendTo(key, static_cast<qint32>(option.direction));
    appendTo(key, static_cast<qint32>(option.palette.currentColorGroup()));
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush& brush = option.palette.brush(static_cast<QPalette::ColorGroup>(group),
                                                       static_cast<QPalette::ColorRole>(role));
            if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) {
                return {};
            }
            appendTo(key, quint64{brush.color().rgba64()});
            appendTo(key, static_cast<qint32>(brush.style()));
        }
    }
    return key;
}

// Maps the painter so that the logical rectangle covers the device rectangle.
void mapOnto(QPainter* painter, const QRect& rect, const QRect& device) {
    const QTransform now = painter->deviceTransform();
    const QTransform underWorld = painter->worldTransform().inverted() * now;
    const QRectF at = now.mapRect(QRectF(rect));
    const QTransform onDevice =
        now * QTransform::fromTranslate(-at.left(), -at.top()) *
        QTransform::fromScale(device.width() / at.width(), device.height() / at.height()) *
        QTransform::fromTranslate(device.left(), device.top());
    painter->setWorldTransform(onDevice * underWorld.inverted());
}

// Scales the painter about the rectangle's corner so that `design` covers it.
void magnify(QPainter* painter, const QRect& rect, const QRect& design) {
    painter->translate(rect.topLeft());
    painter->scale(static_cast<qreal>(rect.width()) / design.width(),
                   static_cast<qreal>(rect.height()) / design.height());
}

// Enough for every mark of a few looks at a few sizes; the pictures are dropped together when
// more would be kept, as a window dragged through many sizes would make.
constexpr qsizetype keptBytes = 4 * 1024 * 1024;

} // namespace

void PartPictures::draw(const Part& part, QPainter* painter,
                        const std::function<void(QPainter*)>& draw) {
    const QRect& rect = part.option.rect;
    painter->save();
    auto drawHere = [&] {
        magnify(painter, rect, part.design);
        draw(painter);
        painter->restore();
    };
    if (rect.isEmpty() || !drawsPlainly(painter)) {
        drawHere();
        return;
    }
    // On the device pixels the part's edges round to, as a frame the style draws on whole
    // pixels is: at a scale of 1.5 a part at an odd logical place would otherwise begin in the
    // middle of a device pixel, and its rims blur across two.
    const QTransform device = painter->deviceTransform();
    const QRectF at = device.mapRect(QRectF(rect));
    const QRect pixels(QPoint(clipEdge(at.left()), clipEdge(at.top())),
                       QPoint(clipEdge(at.right()) - 1, clipEdge(at.bottom()) - 1));
    if (pixels.isEmpty()) {
        drawHere();
        return;
    }
    // Where the part lies on whole pixels already, its picture is drawn with the painter's own
    // transform, but for the move by whole pixels of the place the device gives the control
    // (where its window's pixels hold it), so that it is the style's drawing to the last pixel.
    const QImage* image = drawnImage(painter);
    const qreal ratio = image ? image->devicePixelRatio() : 1;
    const QTransform onPicture = painter->worldTransform() * QTransform::fromScale(ratio, ratio);
    const QPoint moved(static_cast<int>(std::lround(device.dx() - onPicture.dx())),
                       static_cast<int>(std::lround(device.dy() - onPicture.dy())));
    const QRect inPicture = pixels.translated(-moved);
    const bool whole =
        QRectF(pixels) == at && device.m11() == onPicture.m11() &&
        device.m22() == onPicture.m22() && device.dx() - onPicture.dx() == moved.x() &&
        device.dy() - onPicture.dy() == moved.y() && inPicture.left() >= 0 &&
        inPicture.top() >= 0 && inPicture.right() < 2048 && inPicture.bottom() < 2048;
    if (!whole) {
        mapOnto(painter, rect, pixels);
    }
    QRgb ground = 0;
    const QString key = image && groundOf(*image, pixels, &ground)
                            ? pictureKey(part, pixels.size(), image->format(), ground, whole)
                            : QString();
    if (key.isEmpty()) {
        drawHere();
        return;
    }
    auto kept = m_pictures.constFind(key);
    if (kept == m_pictures.constEnd()) {
        // The style's drawing on the ground, at the device's pixel ratio as it would draw
        // there: from the picture's corner with the painter's own transform, where the part
        // lies on whole pixels; else the painter mapped as it is onto the device's pixels.
        const QRect drawn = whole ? inPicture : QRect(QPoint(), pixels.size());
        QImage picture(drawn.right() + 1, drawn.bottom() + 1, image->format());
        picture.fill(ground);
        picture.setDevicePixelRatio(ratio);
        {
            QPainter on(&picture);
            on.setRenderHints(painter->renderHints());
            on.setWorldTransform(
                whole ? painter->worldTransform()
                      : painter->deviceTransform() *
                            QTransform::fromTranslate(-pixels.left(), -pixels.top()) *
                            QTransform::fromScale(1 / ratio, 1 / ratio));
            magnify(&on, rect, part.design);
            draw(&on);
        }
        picture.setDevicePixelRatio(1);
        if (whole) {
            picture = picture.copy(drawn);
        }
        const qsizetype bytes = picture.sizeInBytes();
        if (m_bytes + bytes > keptBytes) {
            m_pictures.clear();
            m_bytes = 0;
        }
        m_bytes += bytes;
        kept = m_pictures.insert(key, picture);
    }
    // Laid pixel for pixel: the painter moves by whole device pixels alone.
    const QTransform underWorld = painter->worldTransform().inverted() * painter->deviceTransform();
    painter->setWorldTransform(QTransform::fromTranslate(pixels.left(), pixels.top()) *
                               underWorld.inverted());
    painter->drawImage(QPoint(0, 0), *kept);
    painter->restore();
}

} // namespace platform
