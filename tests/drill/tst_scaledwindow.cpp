// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window drawn at the scale this process runs at (QT_SCALE_FACTOR, set per run by the test
// table; Qt reads it once, as the application starts), in the palette the desktop gives it and
// in a dark one set here: frames
// whole on the control's outermost device pixels, the rule line sharp, the red cross
// antialiased and cut only by the window's edge.
#include "darkpalette.h"
#include "program.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <cmath>

namespace {

int colourDistance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// Where the toolkit puts a logical edge among device pixels: the nearest boundary.
int deviceEdge(int logical, qreal scale) {
    return static_cast<int>(std::floor(logical * scale + 0.5));
}

// A control's device pixels in a grab of its window: the rounded edges the toolkit clips it to.
QRect deviceRect(const QWidget* control, const QWidget* window, qreal scale) {
    const QRect logical(control->mapTo(window, QPoint(0, 0)), control->size());
    const int left = deviceEdge(logical.left(), scale);
    const int top = deviceEdge(logical.top(), scale);
    return {left, top, deviceEdge(logical.left() + logical.width(), scale) - left,
            deviceEdge(logical.top() + logical.height(), scale) - top};
}

// The control drawn alone at scale 1, where every edge is whole: what each of its edges shows.
QImage drawnAlone(QWidget* control, const QColor& background) {
    QImage alone(control->size(), QImage::Format_ARGB32_Premultiplied);
    alone.setDevicePixelRatio(1);
    alone.fill(background);
    control->render(&alone);
    return alone;
}

enum class Edge { Top, Bottom, Left, Right };

// The colour on the pixel line `inwards` lines in from an edge, a fraction of the way along it.
QColor onEdge(const QImage& image, const QRect& area, Edge edge, qreal along, int inwards = 0) {
    const int x = area.left() + static_cast<int>(along * (area.width() - 1));
    const int y = area.top() + static_cast<int>(along * (area.height() - 1));
    switch (edge) {
    case Edge::Top:
        return image.pixelColor(x, area.top() + inwards);
    case Edge::Bottom:
        return image.pixelColor(x, area.bottom() - inwards);
    case Edge::Left:
        return image.pixelColor(area.left() + inwards, y);
    case Edge::Right:
        return image.pixelColor(area.right() - inwards, y);
    }
    return {};
}

const char* edgeName(Edge edge) {
    switch (edge) {
    case Edge::Top:
        return "top";
    case Edge::Bottom:
        return "bottom";
    case Edge::Left:
        return "left";
    case Edge::Right:
        return "right";
    }
    return "";
}

} // namespace

class TestScaledWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void desktopPalette();
    void framesWhole_data();
    void framesWhole();
    void ruleLineSharp_data();
    void ruleLineSharp();
    void redCrossAsGiven_data();
    void redCrossAsGiven();

private:
    void addPaletteColumn();
    void usePalette();

    StoreFolder m_folder;
    QPalette m_desktop;
    qreal m_scale = 1;
};

void TestScaledWindow::initTestCase() {
    m_desktop = QApplication::palette();
    m_scale = qApp->devicePixelRatio();
    qInfo("drawn at scale %g with the %s style", m_scale, qPrintable(qApp->style()->name()));
}

void TestScaledWindow::init() {
    QVERIFY(m_folder.renew());
}

void TestScaledWindow::cleanup() {
    QApplication::setPalette(m_desktop);
}

void TestScaledWindow::addPaletteColumn() {
    QTest::addColumn<bool>("dark");
}

void TestScaledWindow::usePalette() {
    QFETCH(bool, dark);
    QApplication::setPalette(dark ? darkPalette() : m_desktop);
}

// Run under a dark desktop theme (the qt6ct platform theme with a dark colour scheme, the way a
// user of a desktop without Qt settings of its own picks one), the window takes its palette.
void TestScaledWindow::desktopPalette() {
    if (qgetenv("ORLIMO_DESKTOP_PALETTE") != "dark") {
        QSKIP("run under the desktop's own palette");
    }
    Program program(m_folder.path());
    frmMain& window = program.window();
    QVERIFY2(window.palette().color(QPalette::Window).lightness() < 100,
             "the dark desktop theme did not reach the window: is qt6ct installed?");
    QVERIFY(window.palette().color(QPalette::WindowText).lightness() > 160);
}

void TestScaledWindow::framesWhole_data() {
    addPaletteColumn();
    QTest::addColumn<QString>("name");
    for (const bool dark : {false, true}) {
        for (const char* name : {"lblNumber(0)", "lblNumber(1)", "txtDigits(0)", "txtDigits(1)",
                                 "vscDigits(0)", "vscDigits(1)", "txtAttempt", "txtAnswer"}) {
            QTest::addRow("%s %s", dark ? "dark" : "desktop", name)
                << dark << QString::fromLatin1(name);
        }
    }
}

// Every frame line the control shows at scale 1 lies on the device pixels of its outermost
// logical pixel: the outermost device pixel at a fractional scale, within the outer two at 2.
// A scroll bar's only frame line is its left one; its other edges are the arrows' shading.
void TestScaledWindow::framesWhole() {
    usePalette();
    QFETCH(QString, name);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    // A checked answer shows every box, the correct-answer box among them.
    const auto [number1, number2] = problemOn(window);
    typeAnswer(window, QString::number(number1 + number2));
    click(ui.check);
    QWidget* control = controlNamed(window, name);
    QVERIFY(control);

    const QColor background = window.palette().color(QPalette::Window);
    const QImage shown = window.grab().toImage();
    QCOMPARE(shown.devicePixelRatio(), m_scale);
    const QImage alone = drawnAlone(control, background);
    const QRect device = deviceRect(control, &window, m_scale);
    const QRect whole(QPoint(0, 0), control->size());
    const int depth = std::max(1, static_cast<int>(std::floor(m_scale)));

    const bool scrollBar = name.startsWith(u"vsc");
    for (const Edge edge : {Edge::Top, Edge::Bottom, Edge::Left, Edge::Right}) {
        if (scrollBar && edge != Edge::Left) {
            continue;
        }
        // The test means something only where the frame stands out from the window: found
        // nearer the frame's colour than half the way to the window's.
        const int standsOut = colourDistance(onEdge(alone, whole, edge, 0.5), background);
        QVERIFY2(standsOut > 4, edgeName(edge));
        const int tolerance = std::min(12, standsOut / 2);
        for (const qreal along : {0.25, 0.5, 0.75}) {
            const QColor expected = onEdge(alone, whole, edge, along);
            int nearest = 255;
            QColor found;
            for (int inwards = 0; inwards < depth; ++inwards) {
                const QColor at = onEdge(shown, device, edge, along, inwards);
                if (colourDistance(at, expected) < nearest) {
                    nearest = colourDistance(at, expected);
                    found = at;
                }
            }
            QVERIFY2(nearest <= tolerance,
                     qPrintable(QStringLiteral("%1 edge at %2: %3 where scale 1 shows %4")
                                    .arg(QLatin1StringView(edgeName(edge)))
                                    .arg(along)
                                    .arg(found.name(), expected.name())));
        }
    }
}

void TestScaledWindow::ruleLineSharp_data() {
    addPaletteColumn();
    QTest::newRow("desktop") << false;
    QTest::newRow("dark") << true;
}

// The rule under the numbers, 2 pixels high, covers whole device rows in the text colour, with
// no half-tone row above or below it.
void TestScaledWindow::ruleLineSharp() {
    usePalette();
    Program program(m_folder.path());
    frmMain& window = program.window();
    const QColor ink = window.palette().color(QPalette::WindowText);
    const QColor background = window.palette().color(QPalette::Window);
    const QImage shown = window.grab().toImage();

    // Between the lower number's label, which ends at 265 pixels, and the answer box, at 273;
    // halfway along the rule, 1845 twips or 123 pixels in.
    const QPoint client = window.clientArea()->mapTo(&window, QPoint(0, 0));
    const int x = deviceEdge(client.x() + 123, m_scale);
    const int above = deviceEdge(client.y() + 266, m_scale);
    const int below = deviceEdge(client.y() + 273, m_scale);
    int rows = 0;
    for (int y = above; y < below; ++y) {
        const QColor at = shown.pixelColor(x, y);
        if (colourDistance(at, ink) <= 4) {
            ++rows;
        } else {
            QVERIFY2(colourDistance(at, background) <= 4,
                     qPrintable(QStringLiteral("row %1 is %2").arg(y).arg(at.name())));
        }
    }
    // Its edges round to device pixels, each by at most half a pixel.
    QVERIFY2(std::abs(rows - 2 * m_scale) < 1, qPrintable(QString::number(rows)));
}

void TestScaledWindow::redCrossAsGiven_data() {
    addPaletteColumn();
    QTest::newRow("desktop") << false;
    QTest::newRow("dark") << true;
}

// The cross of a wrong answer is the two lines drawn from end to end with a smooth rim, cut by
// nothing but the window's edge: Line1 begins on the window's left edge.
void TestScaledWindow::redCrossAsGiven() {
    usePalette();
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    answerTheSum(window, false);
    click(ui.check);
    QVERIFY(isMarkedWrong(window));
    const QImage shown = window.grab().toImage();

    // The same lines drawn on the window's background, clipped by nothing but the picture.
    const QColor background = window.palette().color(QPalette::Window);
    QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
    expected.setDevicePixelRatio(m_scale);
    expected.fill(background);
    const QPoint client = window.clientArea()->mapTo(&window, QPoint(0, 0));
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(client);
        painter.setPen(QPen(Qt::red, 4, Qt::SolidLine, Qt::FlatCap));
        // The ends in pixels, 15 twips to one: 0, 4725 to 900, 5670 twips and 855, 4725 to
        // 90, 5670.
        painter.drawLine(QPoint(0, 315), QPoint(60, 378));
        painter.drawLine(QPoint(57, 315), QPoint(6, 378));
    }

    // The cross's surroundings: below the answer box, which ends at 4650 twips (310 pixels),
    // and left of "Wrong", which begins at 945 (63 pixels).
    const QRect logical = QRect(QPoint(0, 312), QPoint(62, 384)).translated(client);
    const QRect area =
        QRect(QPoint(deviceEdge(logical.left(), m_scale), deviceEdge(logical.top(), m_scale)),
              QPoint(deviceEdge(logical.right(), m_scale), deviceEdge(logical.bottom(), m_scale)))
            .intersected(shown.rect());
    int rim = 0;
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor found = shown.pixelColor(x, y);
            const QColor wanted = expected.pixelColor(x, y);
            QVERIFY2(colourDistance(found, wanted) <= 8,
                     qPrintable(QStringLiteral("at %1,%2: %3 where the lines give %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(found.name(), wanted.name())));
            if (found == QColor(Qt::red)) {
                ++red;
            } else if (colourDistance(found, background) > 8) {
                ++rim;
            }
        }
    }
    // Antialiased: along each long edge of both lines there are pixels of part coverage.
    const int lineLength = static_cast<int>(2 * 60 * m_scale);
    QVERIFY2(rim > lineLength, qPrintable(QStringLiteral("%1 rim pixels").arg(rim)));
    QVERIFY(red > rim);

    // Line1 starts at the window's left edge: the first device column is red there.
    const int startRow = deviceEdge(client.y() + 315, m_scale);
    QVERIFY(shown.pixelColor(client.x(), startRow).red() > 200);
    QVERIFY(shown.pixelColor(client.x(), startRow).green() < 128);
}

QTEST_MAIN(TestScaledWindow)
#include "tst_scaledwindow.moc"
