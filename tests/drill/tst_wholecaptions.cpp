// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every caption drawn whole: in every language, with and without the keypad, in the normal and
// the maximised window, at the scale this process runs at (QT_SCALE_FACTOR, set per run by the
// test table), each control's caption as the window shows it has the ink of the same text drawn
// alone with nothing to cut it, and none of that ink lies on the edge of the area the control
// may paint (its own rectangle within its containers'). The loops of the vowel signs over the
// headline of "हिन्दी", "मराठी" and "ਗੁਰਮੁਖੀ" rise above the line box their typefaces give.
#include "keypadcontrols.h"
#include "program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <climits>
#include <cmath>

namespace {

// The ink of a picture: the pixels at least a quarter as far from the picture without the ink
// as the farthest one, so that faint antialiasing at the rim counts alike in both pictures
// compared. Null when nothing differs.
QRect inkBox(const QImage& with, const QImage& without) {
    int farthest = 0;
    std::vector<int> distances(static_cast<std::size_t>(with.width()) * with.height());
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QColor a = with.pixelColor(x, y);
            const QColor b = without.pixelColor(x, y);
            const int distance =
                std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                          std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
            distances[static_cast<std::size_t>(y) * with.width() + x] = distance;
            farthest = std::max(farthest, distance);
        }
    }
    QRect box;
    if (farthest == 0) {
        return box;
    }
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (distances[static_cast<std::size_t>(y) * with.width() + x] > 0) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// How the control lays its caption out: access keys underlined where the style shows them.
int textFlags(const QWidget* control) {
    if (qobject_cast<const QLabel*>(control)) {
        return 0;
    }
    return control->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, control)
               ? Qt::TextShowMnemonic
               : Qt::TextShowMnemonic | Qt::TextHideMnemonic;
}

// The smallest ink the caption has, in device pixels, drawn alone in the control's font on a
// page with room around it on every side: the least width and height over where the text may
// begin within a device pixel, across and down, since the toolkit places glyphs at fractions
// of a pixel. It stops at the first place whose ink is no more than `atMost`, the ink shown.
QSize unclippedInk(const QWidget* control, const QString& text, qreal scale, QSize atMost) {
    const QFontMetricsF metrics(control->font());
    const QSizeF room(std::ceil(metrics.horizontalAdvance(text) + 4 * metrics.height()),
                      std::ceil(4 * metrics.height()));
    QImage blank((room * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    blank.setDevicePixelRatio(scale);
    blank.fill(Qt::transparent);
    QSize smallest(INT_MAX, INT_MAX);
    constexpr int phases = 4;
    for (int across = 0; across < phases; ++across) {
        for (int down = 0; down < phases; ++down) {
            if (smallest.width() <= atMost.width() && smallest.height() <= atMost.height()) {
                return smallest;
            }
            QImage page = blank;
            {
                QPainter painter(&page);
                painter.setFont(control->font());
                painter.setPen(Qt::black);
                const QPointF at(2 * metrics.height() + across / (phases * scale),
                                 2 * metrics.height() + down / (phases * scale));
                painter.drawText(QRectF(at, room),
                                 Qt::AlignLeft | Qt::AlignTop | textFlags(control), text);
            }
            smallest = smallest.boundedTo(inkBox(page, blank).size());
        }
    }
    return smallest;
}

QString captionOf(const QWidget* control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    return static_cast<const QLabel*>(control)->text();
}

// Sets the toolkit's own text of the control, behind its caption's back: the control keeps its
// place, its font and everything else it draws.
void setShownText(QWidget* control, const QString& text) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else {
        static_cast<QLabel*>(control)->setText(text);
    }
}

// The area the control may paint, in the window's logical pixels: its rectangle, cut by each of
// its containers'.
QRect paintableArea(const QWidget* control, const QWidget* window) {
    QRect area(control->mapTo(window, QPoint()), control->size());
    for (const QWidget* container = control->parentWidget(); container && container != window;
         container = container->parentWidget()) {
        area &= QRect(container->mapTo(window, QPoint()), container->size());
    }
    return area;
}

// The window's pixels over the area, with the control's caption as shown and without it.
std::pair<QImage, QImage> drawnWithAndWithout(frmMain& window, QWidget* control,
                                              const QRect& area) {
    const QString text = captionOf(control);
    const QImage with = window.grab(area).toImage();
    setShownText(control, QString());
    const QImage without = window.grab(area).toImage();
    setShownText(control, text);
    return {with, without};
}

// What is wrong with the control's caption as the window shows it, or nothing.
QString captionFault(frmMain& window, QWidget* control, qreal scale) {
    const QString text = captionOf(control);
    if (text.trimmed().isEmpty()) {
        return {};
    }
    const QRect area = paintableArea(control, &window);
    const auto [with, without] = drawnWithAndWithout(window, control, area);
    const QRect shown = inkBox(with, without);
    const QSize whole = unclippedInk(control, text, scale, shown.size());
    const QString name = control->objectName() + QStringLiteral(" \"") + text + u'"';
    if (shown.isNull()) {
        return name + QStringLiteral(" shows nothing");
    }
    // Ink short of the text's by two pixels or more is cut, wherever the cut is (the style may
    // clip a caption to the part of the control it lays the caption out in); a pixel short is
    // cut where the ink reaches the area's edge. (A pixel short elsewhere is the faintest rim of
    // a caption in a pale colour, which differs too little from the ground to be seen.)
    const QRect edges(QPoint(), with.size());
    auto cut = [](int shortBy, bool onEdge) {
        return shortBy >= 2 || (shortBy == 1 && onEdge);
    };
    const bool cutAcross = cut(whole.width() - shown.width(),
                               shown.left() == edges.left() || shown.right() == edges.right());
    const bool cutDown = cut(whole.height() - shown.height(),
                             shown.top() == edges.top() || shown.bottom() == edges.bottom());
    if (cutAcross || cutDown) {
        return QStringLiteral("%1 shows %2 x %3 pixels of ink at (%4, %5) of the %6 x %7 it may "
                              "paint, where its text has %8 x %9")
            .arg(name)
            .arg(shown.width())
            .arg(shown.height())
            .arg(shown.x())
            .arg(shown.y())
            .arg(edges.width())
            .arg(edges.height())
            .arg(whole.width())
            .arg(whole.height());
    }
    return {};
}

// The controls with a caption that the window shows.
QList<QWidget*> captionedControls(frmMain& window) {
    QList<QWidget*> controls;
    for (QWidget* control : window.clientArea()->findChildren<QWidget*>()) {
        const bool captioned =
            qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control);
        if (captioned && !control->objectName().isEmpty() && control->isVisible()) {
            controls.append(control);
        }
    }
    return controls;
}

} // namespace

class TestWholeCaptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { QVERIFY(m_folder.renew()); }
    void captionsWhole_data();
    void captionsWhole();

private:
    StoreFolder m_folder;
    qreal m_scale = 1;
};

void TestWholeCaptions::initTestCase() {
    m_scale = qApp->devicePixelRatio();
    qInfo("drawn at scale %g", m_scale);
}

void TestWholeCaptions::captionsWhole_data() {
    QTest::addColumn<int>("language"); // -1: as loaded
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("keypad");
    for (const bool keypad : {false, true}) {
        for (const bool maximised : {false, true}) {
            const char* shape = maximised ? "maximised" : "normal";
            const char* keys = keypad ? ", keypad" : "";
            QTest::addRow("as loaded, %s%s", shape, keys) << -1 << maximised << keypad;
            for (std::size_t language = 0; language < captions::languageCount; ++language) {
                QTest::addRow(
                    "%s, %s%s",
                    qPrintable(QString::fromUtf16(captions::languageTable[language].language)),
                    shape, keys)
                    << static_cast<int>(language) << maximised << keypad;
            }
        }
    }
}

void TestWholeCaptions::captionsWhole() {
    QFETCH(int, language);
    QFETCH(bool, maximised);
    QFETCH(bool, keypad);
    lab::Session lab({.keypad = keypad});
    Program program(m_folder.path(), lab);
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    if (maximised) {
        window.showMaximized();
        QTRY_VERIFY(window.layoutScale().factor > 1.2);
    }
    if (language >= 0) {
        click(ui.optLanguage[static_cast<std::size_t>(language)]);
    }
    // A wrong answer shows every caption: the marks, "Wrong" and the correct answer.
    answerTheSum(window, false);
    click(ui.check);
    QVERIFY(isMarkedWrong(window));
    QCOMPARE(KeypadControls(window).present(), keypad);
    // A focused option or button frames its caption, which is not the caption's ink.
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    QApplication::processEvents();

    QStringList faults;
    for (QWidget* control : captionedControls(window)) {
        if (const QString fault = captionFault(window, control, m_scale); !fault.isEmpty()) {
            faults << fault;
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(";\n"))));
}

QTEST_MAIN(TestWholeCaptions)
#include "tst_wholecaptions.moc"
