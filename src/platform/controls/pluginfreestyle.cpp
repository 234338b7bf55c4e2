// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pluginfreestyle.h"

#include "scaledparts.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>
#include <optional>

namespace platform {

namespace {

// An icon of the style, asked of it only when it is first drawn or measured.
class DeferredStyleIcon : public QIconEngine {
public:
    DeferredStyleIcon(const QStyle* style, QStyle::StandardPixmap icon, const QWidget* widget)
        : m_style(const_cast<QStyle*>(style))
        , m_icon(icon)
        , m_widget(const_cast<QWidget*>(widget)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The size asked for is in device pixels; the icon takes it in logical ones.
        return real().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return real().availableSizes(mode, state);
    }
    // The style has a picture for every extension button; asking it here would read it at once,
    // since a tool button asks whether its icon is null to size itself.
    bool isNull() override { return m_real && m_real->isNull(); }
    QIconEngine* clone() const override {
        auto* copy = new DeferredStyleIcon(m_style, m_icon, m_widget);
        copy->m_real = m_real;
        return copy;
    }

private:
    const QIcon& real() {
        if (!m_real) {
            m_real = m_style ? m_style->standardIcon(m_icon, nullptr, m_widget) : QIcon();
        }
        return *m_real;
    }

    // Either may go before the icon does (QPointer takes no const object).
    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_icon;
    QPointer<QWidget> m_widget;
    std::optional<QIcon> m_real;
};

// The key under which QPixmap::load keeps a picture file in the pixmap cache, as Qt 6 makes it:
// the file's path, its time of change and its size, and the kind of pixmap, each number as its
// bytes in memory order, the low half of each byte first.
template <class Number> void appendBytes(QString& key, Number number) {
    static constexpr char digits[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&number);
    for (std::size_t at = 0; at < sizeof number; ++at) {
        key += QLatin1Char(digits[bytes[at] & 0xF]);
        key += QLatin1Char(digits[bytes[at] >> 4]);
    }
}

QString pixmapCacheKey(const QFileInfo& file) {
    QString key = QStringLiteral("qt_pixmap") + file.absoluteFilePath();
    appendBytes(key, static_cast<uint>(file.lastModified().toSecsSinceEpoch()));
    appendBytes(key, static_cast<quint64>(file.size()));
    appendBytes(key, static_cast<uint>(0)); // QPlatformPixmap::PixmapType
    return key;
}

// Reads a PNG of the style's into the pixmap cache, where the style's own reading by file name
// finds it. Were the key ever to differ, the style would read the file itself, as before, and
// the plugins would be loaded again; the window would look the same.
void cachePicture(const QString& path) {
    const QImage picture = pngPicture(path);
    if (!picture.isNull()) {
        QPixmapCache::insert(pixmapCacheKey(QFileInfo(path)), QPixmap::fromImage(picture));
    }
}

} // namespace

QImage pngPicture(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

PluginFreeStyle::PluginFreeStyle(QStyle* base)
    : QProxyStyle(base) {}

void PluginFreeStyle::install() {
    if (qobject_cast<PluginFreeStyle*>(QApplication::style())) {
        return;
    }
    const QString name = QApplication::style()->name();
    QStyle* base = name.isEmpty() ? nullptr : QStyleFactory::create(name);
    if (base) {
        QApplication::setStyle(new PluginFreeStyle(base));
    }
}

QStyle* PluginFreeStyle::chosenStyle() {
    QStyle* style = QApplication::style();
    if (auto* pluginFree = qobject_cast<PluginFreeStyle*>(style)) {
        return pluginFree->baseStyle();
    }
    return style;
}

void PluginFreeStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (!m_picturesRead && qobject_cast<QGroupBox*>(widget) &&
        baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
        m_picturesRead = true;
        cachePicture(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    }
}

int PluginFreeStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
    return scaledMetric(metric, QProxyStyle::pixelMetric(metric, option, widget), widget);
}

void PluginFreeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    auto draw = [&](const QStyleOption* drawn, QPainter* on) {
        QProxyStyle::drawPrimitive(element, drawn, on, widget);
    };
    if (!drawPartAtScale(element, option, painter, widget, m_pictures, draw)) {
        draw(option, painter);
    }
}

void PluginFreeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    drawComplexAtScale(control, option, painter, widget, [&](const QStyleOptionComplex* drawn) {
        QProxyStyle::drawComplexControl(control, drawn, painter, widget);
    });
}

QRect PluginFreeStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                      SubControl part, const QWidget* widget) const {
    return subControlAtScale(control, option, part, widget,
                             [&](const QStyleOptionComplex* placed, SubControl of) {
                                 return QProxyStyle::subControlRect(control, placed, of, widget);
                             });
}

QIcon PluginFreeStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                    const QWidget* widget) const {
    // An option could not be kept until the icon is drawn; the toolkit gives none for these.
    if (!option && (icon == SP_ToolBarHorizontalExtensionButton ||
                    icon == SP_ToolBarVerticalExtensionButton)) {
        return QIcon(new DeferredStyleIcon(baseStyle(), icon, widget));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace platform
