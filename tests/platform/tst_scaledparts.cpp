// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the small parts drawn magnified from a kept picture: through both of the program's
// styles, each part looks pixel for pixel as the style's own drawing of it at the design size
// magnified onto the device pixels the part's edges round to, at the parts' factors of a large
// window and at the device pixel ratios of a scaled desktop (a part that begins inside a device
// pixel is only checked to stay on whole pixels: the style's own drawing straddles them); and a
// part of the same look and size is drawn by the style once, however many controls show it.
#include "pixelalignedstyle.h"
#include "pluginfreestyle.h"
#include "scalable.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <cmath>
#include <memory>
#include <variant>

namespace {

// A control whose parts its form draws at a factor.
class PartsControl : public QWidget, public platform::Scalable {
public:
    explicit PartsControl(double factor)
        : m_factor(factor) {}
    void applyLayout(const platform::LayoutScale&, const QRect&) override {}
    double partsScale() const override { return m_factor; }

private:
    double m_factor;
};

// The application's style under the program's: counts the parts it is asked to draw.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        ++drawn;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    mutable int drawn = 0;
};

enum class Styles { PixelAligned, PluginFree };

std::unique_ptr<QStyle> programStyle(Styles kind, CountingStyle** counting) {
    *counting = new CountingStyle;
    if (kind == Styles::PixelAligned) {
        return std::make_unique<platform::PixelAlignedStyle>(*counting);
    }
    return std::make_unique<platform::PluginFreeStyle>(*counting);
}

struct Part {
    QStyle::PrimitiveElement element;
    QStyle::State state;
    QSize designSize; // of a focus frame; a mark's is the style's
};

// A mark's or a focus frame's option, kept as its own type: the style options have no virtual
// destructor, so none may be deleted through the base.
class PartOption {
public:
    explicit PartOption(const QStyleOption& from) {
        if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(&from)) {
            m_option = *focus;
        } else {
            m_option = *qstyleoption_cast<const QStyleOptionButton*>(&from);
        }
    }
    QStyleOption* get() {
        return std::visit([](auto& option) -> QStyleOption* { return &option; }, m_option);
    }
    const QStyleOption* get() const {
        return std::visit([](const auto& option) -> const QStyleOption* { return &option; },
                          m_option);
    }
    QStyleOption* operator->() { return get(); }
    const QStyleOption* operator->() const { return get(); }
    const QStyleOption& operator*() const { return *get(); }

private:
    std::variant<QStyleOptionButton, QStyleOptionFocusRect> m_option;
};

// The option for the part at a logical place, at the size the style gives it at the factor.
PartOption optionFor(const Part& part, const QStyle& style, const PartsControl& control,
                     QPoint place) {
    const bool focus = part.element == QStyle::PE_FrameFocusRect;
    PartOption option =
        focus ? PartOption(QStyleOptionFocusRect()) : PartOption(QStyleOptionButton());
    QSize size;
    if (focus) {
        size = (QSizeF(part.designSize) * control.partsScale()).toSize();
    } else {
        const bool radio = part.element == QStyle::PE_IndicatorRadioButton;
        size = QSize(style.pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth
                                             : QStyle::PM_IndicatorWidth,
                                       nullptr, &control),
                     style.pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight
                                             : QStyle::PM_IndicatorHeight,
                                       nullptr, &control));
    }
    option->initFrom(&control);
    option->state = part.state;
    option->rect = QRect(place, size);
    return option;
}

// A form's ground; `lined`, with a line across the places of the parts, as a caption's ink may
// lie under a focus frame.
QImage canvas(qreal ratio, const QColor& ground, bool lined = false) {
    QImage image((QSizeF(240, 240) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(ground);
    if (lined) {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::darkBlue, 1));
        painter.drawLine(0, 12, 240, 100);
    }
    return image;
}

// The style's own drawing of the part at the design size, magnified onto its rectangle, as
// the part was drawn before it was kept; where the rectangle begins or ends inside a device
// pixel, onto the device pixels its edges round to, where the kept picture is laid.
void drawUncached(QPainter& painter, const QStyle& style, const QStyleOption& option,
                  QStyle::PrimitiveElement element, const PartsControl& control) {
    const double factor = control.partsScale();
    const QRect& rect = option.rect;
    const QRect design(0, 0, std::max(1, int(std::lround(rect.width() / factor))),
                       std::max(1, int(std::lround(rect.height() / factor))));
    painter.save();
    const qreal ratio = painter.device()->devicePixelRatio();
    const QRectF at = painter.deviceTransform().mapRect(QRectF(rect));
    auto edge = [](qreal device) {
        return std::floor(device + 0.5);
    };
    const QRectF whole(QPointF(edge(at.left()), edge(at.top())),
                       QPointF(edge(at.right()), edge(at.bottom())));
    if (whole != at) {
        painter.setWorldTransform(
            QTransform::fromTranslate(-rect.left(), -rect.top()) *
            QTransform::fromScale(whole.width() / at.width(), whole.height() / at.height()) *
            QTransform::fromTranslate(whole.left() / ratio, whole.top() / ratio));
    }
    painter.translate(rect.topLeft());
    painter.scale(qreal(rect.width()) / design.width(), qreal(rect.height()) / design.height());
    PartOption drawn(option);
    drawn->rect = design;
    style.drawPrimitive(element, drawn.get(), &painter, &control);
    painter.restore();
}

// Paints on the image's device pixels themselves.
template <class Paint> void onPixels(QImage& image, Paint paint) {
    const qreal ratio = image.devicePixelRatio();
    image.setDevicePixelRatio(1);
    {
        QPainter painter(&image);
        paint(painter);
    }
    image.setDevicePixelRatio(ratio);
}

// The device pixels a part's edges round to.
QRect devicePixels(const QStyleOption& option, qreal ratio) {
    const QRectF at = QTransform::fromScale(ratio, ratio).mapRect(QRectF(option.rect));
    auto edge = [](qreal device) {
        return static_cast<int>(std::floor(device + 0.5));
    };
    return QRect(QPoint(edge(at.left()), edge(at.top())),
                 QPoint(edge(at.right()) - 1, edge(at.bottom()) - 1));
}

// Where two pictures differ: the count of pixels and the first one.
QString difference(const QImage& drawn, const QImage& expected) {
    int count = 0;
    QString first;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != expected.pixel(x, y)) {
                if (count++ == 0) {
                    first = QStringLiteral("(%1, %2): %3, expected %4")
                                .arg(x)
                                .arg(y)
                                .arg(drawn.pixel(x, y), 8, 16)
                                .arg(expected.pixel(x, y), 8, 16);
                }
            }
        }
    }
    return count == 0 ? QString()
                      : QStringLiteral("%1 pixels differ, first %2").arg(count).arg(first);
}

constexpr QStyle::State enabled = QStyle::State_Enabled | QStyle::State_Active;

} // namespace

Q_DECLARE_METATYPE(Styles)
Q_DECLARE_METATYPE(Part)

class TestScaledParts : public QObject {
    Q_OBJECT

private slots:
    void keptPartLooksAsDrawn_data();
    void keptPartLooksAsDrawn();
    void partOfOneLookIsDrawnOnce_data();
    void partOfOneLookIsDrawnOnce();
};

void TestScaledParts::keptPartLooksAsDrawn_data() {
    QTest::addColumn<Styles>("styles");
    QTest::addColumn<Part>("part");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("lined");
    const struct {
        const char* name;
        Part part;
    } parts[] = {
        {"selected option", {QStyle::PE_IndicatorRadioButton, enabled | QStyle::State_On, {}}},
        {"option pressed",
         {QStyle::PE_IndicatorRadioButton,
          enabled | QStyle::State_Off | QStyle::State_Sunken | QStyle::State_HasFocus,
          {}}},
        {"check mark", {QStyle::PE_IndicatorCheckBox, enabled | QStyle::State_On, {}}},
        {"focus frame",
         {QStyle::PE_FrameFocusRect,
          enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange,
          {57, 19}}},
    };
    const struct {
        const char* name;
        Styles styles;
    } styles[] = {{"aligned", Styles::PixelAligned}, {"plugin-free", Styles::PluginFree}};
    for (const auto& style : styles) {
        for (const auto& part : parts) {
            for (const double factor : {1.5, 2.0, 2.6}) {
                for (const double ratio : {1.0, 1.5, 2.0}) {
                    for (const bool lined : {false, true}) {
                        QTest::addRow("%s, %s, factor %g, ratio %g%s", style.name, part.name,
                                      factor, ratio, lined ? ", lined ground" : "")
                            << style.styles << part.part << factor << ratio << lined;
                    }
                }
            }
        }
    }
}

// Two parts, at an even and at an odd logical place (at a pixel ratio of 1.5 the odd one begins
// inside a device pixel), on a form's ground, plain or with ink under the parts: pixel for pixel
// as drawn by the style itself, whether from a picture or not.
void TestScaledParts::keptPartLooksAsDrawn() {
    QFETCH(Styles, styles);
    QFETCH(Part, part);
    QFETCH(double, factor);
    QFETCH(double, ratio);
    QFETCH(bool, lined);
    CountingStyle* counting = nullptr;
    const std::unique_ptr<QStyle> style = programStyle(styles, &counting);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    PartsControl control(factor);
    control.setStyle(style.get());
    const QColor ground = control.palette().color(QPalette::Window);

    // Drawn once as the picture is made, once from the picture kept.
    QImage made = canvas(ratio, ground, lined);
    QImage kept = canvas(ratio, ground, lined);
    QImage drawn = canvas(ratio, ground, lined);
    const QPoint first(4, 6);
    const QPoint second(7, 61);
    for (const QPoint place : {first, second}) {
        const auto option = optionFor(part, *style, control, place);
        for (QImage* image : {&made, &kept}) {
            QPainter painter(image);
            style->drawPrimitive(part.element, option.get(), &painter, &control);
        }
        QPainter onDrawn(&drawn);
        drawUncached(onDrawn, *fusion, *option, part.element, control);
    }
    QVERIFY2(drawn != canvas(ratio, ground, lined), "the style drew nothing");
    const auto secondOption = optionFor(part, *style, control, second);
    const QRect atFirst = devicePixels(*optionFor(part, *style, control, first), ratio);
    const QRect atSecond = devicePixels(*secondOption, ratio);
    const bool secondWhole =
        QRectF(atSecond) == QTransform::fromScale(ratio, ratio).mapRect(QRectF(secondOption->rect));
    QCOMPARE(difference(kept, made), QString());
    if (!secondWhole) {
        // Where the style's own drawing straddles device pixels the part is on whole ones, as
        // nothing else is there: the second part is left out of the comparison, but for its
        // staying on them.
        if (!lined) {
            QImage outside = kept;
            QImage empty = canvas(ratio, ground);
            for (QImage* image : {&outside, &empty}) {
                onPixels(*image, [&](QPainter& painter) {
                    painter.fillRect(atFirst, Qt::black);
                    painter.fillRect(atSecond, Qt::black);
                });
            }
            QCOMPARE(difference(outside, empty), QString());
        }
        for (QImage* image : {&kept, &made, &drawn}) {
            onPixels(*image, [&](QPainter& painter) {
                painter.fillRect(atSecond.adjusted(-1, -1, 1, 1), Qt::black);
            });
        }
    } else if (!lined) {
        // On a plain ground the second part is the first one's picture, laid on its pixels.
        onPixels(drawn, [&](QPainter& painter) {
            painter.drawImage(atSecond.topLeft(), drawn.copy(atFirst));
        });
    }
    const QString fault = difference(made, drawn) + difference(kept, drawn);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestScaledParts::partOfOneLookIsDrawnOnce_data() {
    QTest::addColumn<Styles>("styles");
    QTest::newRow("aligned") << Styles::PixelAligned;
    QTest::newRow("plugin-free") << Styles::PluginFree;
}

// Five options as a frame of the drill shows them, one selected: the style draws one mark for
// the four alike and one for the selected, and again at another factor; at the design size
// every mark is the style's own drawing.
void TestScaledParts::partOfOneLookIsDrawnOnce() {
    QFETCH(Styles, styles);
    CountingStyle* counting = nullptr;
    const std::unique_ptr<QStyle> style = programStyle(styles, &counting);
    auto drawOptions = [&](double factor) {
        QImage image = canvas(1, Qt::white);
        PartsControl control(factor);
        control.setStyle(style.get());
        counting->drawn = 0;
        QPainter painter(&image);
        for (int option = 0; option < 5; ++option) {
            const Part mark{QStyle::PE_IndicatorRadioButton,
                            enabled | (option == 2 ? QStyle::State_On : QStyle::State_Off),
                            {}};
            const auto drawn = optionFor(mark, *style, control, QPoint(2, 2 + 45 * option));
            style->drawPrimitive(mark.element, drawn.get(), &painter, &control);
        }
        return counting->drawn;
    };
    QCOMPARE(drawOptions(2.6), 2);
    QCOMPARE(drawOptions(2.6), 0);
    QCOMPARE(drawOptions(1.5), 2);
    QCOMPARE(drawOptions(1), 5);
}

QTEST_MAIN(TestScaledParts)
#include "tst_scaledparts.moc"
