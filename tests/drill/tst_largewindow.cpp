// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill large, as a class sees it on a projector or a large screen: maximised, full screen
// or zoomed with the keys on a 1920 x 1080 screen (set by ctest through the platform's
// configuration), in every language, the whole design grows: every control inside the window
// with room to spare at its edge, none reaching into another, and back at its first place once
// the window is normal again; the notice of a record that cannot keep the answers with it.
#include "clock.h"
#include "keptlog.h"
#include "noticelabel.h"
#include "program.h"
#include "scaledlayout.h"
#include "spokenwords.h"
#include "twips.h"

#include <QFontMetricsF>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>

namespace {

enum class Way { Maximise, FullScreen, ZoomKeys };

// The factor after so many presses of Ctrl++ from the design size.
double zoomSteps(int presses) {
    return platform::zoomSteps[static_cast<std::size_t>(presses)];
}

// The learner's view of a control: where it draws, in the client area's coordinates. An option
// draws its mark and its caption from its left edge, and the rest of its place is empty (the
// table's places of neighbouring language options overlap); a label without a border shows
// only the ink of its text, whose line box is taller in the Indian scripts' typefaces; a line
// draws between its ends, which its widget surrounds with room for the pen.
QRect drawnArea(const QWidget* control, const QWidget* client, double factor) {
    QRect area(QPoint(), control->size());
    if (const auto* option = qobject_cast<const platform::OptionButton*>(control)) {
        area.setWidth(std::min(area.width(), option->sizeHint().width()));
    } else if (const auto* label = qobject_cast<const platform::Label*>(control);
               label && label->frameShape() == QFrame::NoFrame && !label->text().isEmpty()) {
        const QFontMetrics metrics(label->font());
        const int left = label->alignment() & Qt::AlignRight
                             ? label->width() - metrics.horizontalAdvance(label->text())
                             : 0;
        area = metrics.tightBoundingRect(label->text()).translated(left, metrics.ascent());
    } else if (const auto* line = qobject_cast<const platform::Line*>(control)) {
        // The rule is 2 pixels wide and level; the cross's lines are 4 and slanting.
        const bool rule = line->objectName() == u"Line3";
        const int pad = static_cast<int>(std::ceil((rule ? 2 : 4) * factor / 2)) + (rule ? 0 : 1);
        area = area.marginsRemoved(QMargins(pad, pad, pad, pad));
    }
    return area.translated(control->mapTo(client, QPoint()));
}

// Every control the learner sees: what is shown in the client area, less the containers (the
// toolbar strip and the operations' frame, checked as a whole) and the parts of controls.
QList<QWidget*> shownControls(frmMain& window) {
    QList<QWidget*> controls;
    for (QWidget* control : window.clientArea()->findChildren<QWidget*>()) {
        if (!control->objectName().isEmpty() && control->isVisible()) {
            controls.append(control);
        }
    }
    return controls;
}

std::map<QString, QRect> places(frmMain& window) {
    std::map<QString, QRect> placed;
    for (QWidget* control : shownControls(window)) {
        placed[control->objectName()] = control->geometry();
    }
    return placed;
}

bool contains(const QWidget* container, const QWidget* control) {
    return container != control && container->isAncestorOf(control);
}

// What is wrong with the window's layout at the factor, or nothing: a control outside the client
// area, "Marks Obtained" without its margin at the right edge, two controls reaching into each
// other.
QString layoutFault(frmMain& window, const WindowControls& ui, double factor) {
    const QWidget* client = window.clientArea();
    const QRect inside = client->rect();
    const QList<QWidget*> controls = shownControls(window);
    for (const QWidget* control : controls) {
        if (!inside.contains(drawnArea(control, client, factor))) {
            return control->objectName() + QStringLiteral(" is not inside the window");
        }
    }
    if (drawnArea(ui.lblMarksMessage, client, factor).right() > inside.right() - 3 * factor) {
        return QStringLiteral("Marks Obtained reaches the right edge");
    }
    for (qsizetype first = 0; first < controls.size(); ++first) {
        for (qsizetype second = first + 1; second < controls.size(); ++second) {
            const QWidget* one = controls[first];
            const QWidget* other = controls[second];
            // The cross is two lines that cross; a container holds its options.
            const bool cross = qobject_cast<const platform::Line*>(one) &&
                               qobject_cast<const platform::Line*>(other) && one != ui.Line3 &&
                               other != ui.Line3;
            if (cross || contains(one, other) || contains(other, one)) {
                continue;
            }
            if (drawnArea(one, client, factor).intersects(drawnArea(other, client, factor))) {
                return one->objectName() + QStringLiteral(" and ") + other->objectName() +
                       QStringLiteral(" overlap");
            }
        }
    }
    return {};
}

} // namespace

class TestLargeWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void drillGrows_data();
    void drillGrows();
    void zoomStepsAndBack();
    void zoomIsRemembered();
    void heldF11TogglesOnce();
    void sizeByHandIsNoZoom_data();
    void sizeByHandIsNoZoom();
    void largeDesktopFont_data();
    void largeDesktopFont();
    void recordNoticeGrowsWithTheDrill();
    void smallPartsGrowWithTheDrill_data();
    void smallPartsGrowWithTheDrill();

private:
    StoreFolder m_folder;
};

void TestLargeWindow::drillGrows_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("language");
    const std::array<std::pair<const char*, Way>, 3> ways{{
        {"maximised", Way::Maximise},
        {"full screen", Way::FullScreen},
        {"zoomed", Way::ZoomKeys},
    }};
    for (const auto& [wayName, way] : ways) {
        for (std::size_t language = 0; language < captions::languageCount; ++language) {
            QTest::addRow(
                "%s, %s", wayName,
                qPrintable(QString::fromUtf16(captions::languageTable[language].language)))
                << way << static_cast<int>(language);
        }
    }
}

void TestLargeWindow::drillGrows() {
    QFETCH(Way, way);
    QFETCH(int, language);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    QCOMPARE(window.screen()->size(), QSize(1920, 1080));
    if (language != 0) {
        click(ui.optLanguage[static_cast<std::size_t>(language)]);
    }
    // A wrong answer shows everything: the correct answer, the cross and "Wrong".
    answerTheSum(window, false);
    click(ui.check);
    const std::map<QString, QRect> normal = places(window);
    const int normalHeight = ui.firstNumber->height();

    switch (way) {
    case Way::Maximise:
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        // The whole work area, not a few pixels short of it.
        QTRY_COMPARE(window.frameGeometry(), window.screen()->availableGeometry());
        break;
    case Way::FullScreen:
        QTest::keyClick(&window, Qt::Key_F11);
        QTRY_VERIFY(window.isFullScreen());
        QTRY_COMPARE(window.geometry(), window.screen()->geometry());
        break;
    case Way::ZoomKeys:
        for (const Qt::Key key : {Qt::Key_Equal, Qt::Key_Plus, Qt::Key_Equal, Qt::Key_Plus}) {
            QTest::keyClick(&window, key, Qt::ControlModifier);
        }
        QTRY_COMPARE(window.layoutScale().factor, 2.0);
        break;
    }
    QTRY_VERIFY(ui.firstNumber->height() >= 1.5 * normalHeight);
    const double factor = window.layoutScale().factor;
    // Its text is drawn at the size, not stretched from the normal one.
    QCOMPARE(ui.firstNumber->font().pointSizeF(), 18 * factor);

    const QString fault = layoutFault(window, ui, factor);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // Normal again, every control is back at its place.
    if (way == Way::ZoomKeys) {
        QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    } else {
        window.showNormal();
    }
    QTRY_COMPARE(window.layoutScale().factor, 1.0);
    QTRY_VERIFY(places(window) == normal);
}

void TestLargeWindow::zoomStepsAndBack() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const QSize normal = window.size();
    auto press = [&window](Qt::Key key) {
        QTest::keyClick(&window, key, Qt::ControlModifier);
    };
    press(Qt::Key_Plus);
    QTRY_COMPARE(window.layoutScale().factor, 1.25);
    press(Qt::Key_Plus);
    QTRY_COMPARE(window.layoutScale().factor, 1.5);
    press(Qt::Key_Minus);
    QTRY_COMPARE(window.layoutScale().factor, 1.25);
    // Zoomed as far as the keys go, the window stops at the screen's work area.
    for (int times = 0; times < 10; ++times) {
        QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
    }
    const QRect area = window.screen()->availableGeometry();
    QTRY_VERIFY(window.frameGeometry().height() == area.height());
    QVERIFY(area.contains(window.frameGeometry()));
    QVERIFY(window.layoutScale().factor > 2);
    press(Qt::Key_0);
    QTRY_COMPARE(window.size(), normal);
    QCOMPARE(window.layoutScale().factor, 1.0);
    // Below the normal size there is nothing to zoom out to.
    press(Qt::Key_Minus);
    QTest::qWait(50);
    QCOMPARE(window.size(), normal);
}

void TestLargeWindow::zoomIsRemembered() {
    QSize zoomed;
    {
        Program program(m_folder.path());
        frmMain& window = program.window();
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
        QTRY_COMPARE(window.layoutScale().factor, 1.5);
        zoomed = window.size();
        QTest::keyClick(&window, Qt::Key_F11);
        QTRY_VERIFY(window.isFullScreen());
        QVERIFY(window.close());
        QCOMPARE(program.stored("MainZoom"), QStringLiteral("1.5"));
        QCOMPARE(program.stored("MainWindowState"), QStringLiteral("FullScreen"));
    }
    Program again(m_folder.path());
    frmMain& window = again.window();
    QTRY_VERIFY(window.isFullScreen());
    QTest::keyClick(&window, Qt::Key_F11);
    QTRY_VERIFY(!window.isFullScreen());
    QTRY_COMPARE(window.size(), zoomed);
    QCOMPARE(window.layoutScale().factor, 1.5);
}

// F11 held down: the keyboard repeats it, and the window goes full screen once and stays so
// until F11 is pressed again, rather than flickering in and out at the keyboard's repeat rate.
void TestLargeWindow::heldF11TogglesOnce() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    auto pressF11 = [&window](bool repeat) {
        QTest::simulateEvent(&window, true, Qt::Key_F11, Qt::NoModifier, QString(), repeat);
    };
    pressF11(false);
    for (int repeats = 0; repeats < 3; ++repeats) {
        pressF11(true);
    }
    QTest::simulateEvent(&window, false, Qt::Key_F11, Qt::NoModifier, QString(), false);
    QTRY_VERIFY(window.isFullScreen());
    QTest::qWait(50);
    QVERIFY(window.isFullScreen());
    QTest::keyClick(&window, Qt::Key_F11);
    QTRY_VERIFY(!window.isFullScreen());
}

void TestLargeWindow::sizeByHandIsNoZoom_data() {
    QTest::addColumn<int>("zoomKeys"); // Ctrl++ pressed before the window is resized
    QTest::addColumn<int>("widthTwips");
    QTest::newRow("from the design size") << 0 << 7000;
    QTest::newRow("after two zoom steps") << 2 << 9000;
}

// A window resized by hand is drawn at whatever factor its size gives, and that factor is no
// zoom step: the placement keys keep the size, MainZoom says 1, and the next start opens at
// the size the learner left.
void TestLargeWindow::sizeByHandIsNoZoom() {
    QFETCH(int, zoomKeys);
    QFETCH(int, widthTwips);
    QSize dragged;
    {
        Program program(m_folder.path());
        frmMain& window = program.window();
        for (int press = 0; press < zoomKeys; ++press) {
            QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
        }
        QTRY_COMPARE(window.layoutScale().factor, zoomSteps(zoomKeys));
        // What the window manager does as the learner drags the frame's corner.
        window.resize(platform::pixelsFromTwips(widthTwips), window.height() + 17);
        QTRY_VERIFY(window.layoutScale().factor != zoomSteps(zoomKeys));
        dragged = window.size();
        const int outerWidth = window.frameGeometry().width();
        QVERIFY(window.close());
        QCOMPARE(program.stored("MainZoom"), QStringLiteral("1"));
        QCOMPARE(program.stored("MainWidth"),
                 QString::number(platform::twipsFromPixels(outerWidth)));
    }
    Program again(m_folder.path());
    QTRY_COMPARE(again.window().size(), dragged);
}

void TestLargeWindow::largeDesktopFont_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("maximised");
    for (const double points : {16.0, 20.0}) {
        for (const bool maximised : {false, true}) {
            QTest::addRow("%g pt, %s", points, maximised ? "maximised" : "normal")
                << points << maximised;
        }
    }
}

// With a large desktop font, the captions drawn in it (the "English" option, the "File" menu)
// still fit: the option within its place and short of the Hindi option beside it, the menu's
// title within the menu bar; and nothing else moves into anything.
void TestLargeWindow::largeDesktopFont() {
    QFETCH(double, points);
    QFETCH(bool, maximised);
    const QFont desktop = QApplication::font();
    QFont large = desktop;
    large.setPointSizeF(points);
    QApplication::setFont(large);
    const auto restore = qScopeGuard([&desktop] { QApplication::setFont(desktop); });

    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    if (maximised) {
        window.showMaximized();
        QTRY_VERIFY(window.layoutScale().factor > 2);
    }
    const double factor = window.layoutScale().factor;
    platform::OptionButton* english = ui.language(captions::Language::English);
    QVERIFY(english->sizeHint().width() <= english->width());
    QVERIFY(QFontMetricsF(english->font()).height() <= english->height());
    const QRect hindi =
        drawnArea(ui.language(captions::Language::Hindi), window.clientArea(), factor);
    QVERIFY(!drawnArea(english, window.clientArea(), factor).intersects(hindi));
    // Fitted, not dropped: smaller than the desktop's size, but not by more than it needs.
    QVERIFY(english->font().pointSizeF() < points * factor);
    QVERIFY(english->font().pointSizeF() >= 7 * factor);

    QMenuBar* menus = window.menuBar();
    const QRect title = menus->actionGeometry(ui.mnuFile->menuAction());
    const QFontMetrics menuFont(menus->font());
    QVERIFY(title.width() >= menuFont.horizontalAdvance(ui.mnuFile->title()));
    QVERIFY(title.height() >= menuFont.height());
    QVERIFY(menus->rect().contains(title));

    answerTheSum(window, false);
    click(ui.check);
    const QString fault = layoutFault(window, ui, factor);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The notice that the answers are not being saved grows with the drill, drawn at the size, and
// stays below the buttons and whole.
void TestLargeWindow::recordNoticeGrowsWithTheDrill() {
    const lab::SystemClock clock;
    const KeptLog log;
    lab::Session session({.language = captions::Language::Gujrati,
                          .record = m_folder.path() + QStringLiteral("/absent/%u.csv")},
                         clock, QStringLiteral("asha"), log);
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    auto* notice = window.findChild<platform::NoticeLabel*>(QStringLiteral("lblRecord"));
    QVERIFY(notice && notice->isVisible());
    const QRect normal = notice->geometry();
    const qreal normalPoints = notice->font().pointSizeF();
    for (const Qt::Key key : {Qt::Key_Equal, Qt::Key_Plus, Qt::Key_Equal, Qt::Key_Plus}) {
        QTest::keyClick(&window, key, Qt::ControlModifier);
    }
    QTRY_COMPARE(window.layoutScale().factor, 2.0);
    QVERIFY(std::abs(notice->width() - 2 * normal.width()) <= 2);
    QVERIFY(std::abs(notice->height() - 2 * normal.height()) <= 2);
    QCOMPARE(notice->font().pointSizeF(), 2 * normalPoints);
    QVERIFY(window.clientArea()->rect().contains(notice->geometry()));
    QVERIFY(program.ui().check->geometry().bottom() < notice->geometry().top());
    QCOMPARE(notice->text(),
             QString::fromUtf16(
                 captions::spokenWordsTable[std::size_t(captions::Language::Gujrati)].notSaved));
}

namespace {

// Whether the pixel differs from the ground by more than a faint rim.
bool inked(const QImage& picture, int x, int y, const QColor& ground) {
    const QColor at = picture.pixelColor(x, y);
    return std::max({std::abs(at.red() - ground.red()), std::abs(at.green() - ground.green()),
                     std::abs(at.blue() - ground.blue())}) > 40;
}

// The columns of the first run of ink from the left of the picture, on the ground of its top
// right corner: an option's mark, before its caption.
int firstInkRunWidth(const QImage& picture) {
    const QColor ground = picture.pixelColor(picture.width() - 1, 0);
    auto column = [&](int x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (inked(picture, x, y, ground)) {
                return true;
            }
        }
        return false;
    };
    int x = 0;
    while (x < picture.width() && !column(x)) {
        ++x;
    }
    const int start = x;
    while (x < picture.width() && column(x)) {
        ++x;
    }
    return x - start;
}

// The width of all the ink in the picture, on the ground of its top left corner: a title.
int inkWidth(const QImage& picture) {
    const QColor ground = picture.pixelColor(0, 0);
    QRect ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (inked(picture, x, y, ground)) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink.width();
}

// The width of the dark triangle in the top third of a selector, its up button: its up arrow.
int upArrowWidth(const QImage& selector) {
    QRect arrow;
    for (int y = 0; y < selector.height() / 3; ++y) {
        for (int x = 0; x < selector.width(); ++x) {
            if (selector.pixelColor(x, y).lightness() < 150) {
                arrow |= QRect(x, y, 1, 1);
            }
        }
    }
    return arrow.width();
}

// What the learner sees of the small parts: the selected operation's mark, the first digit
// selector's up arrow and the "File" menu's title, in pixels across.
struct Parts {
    int mark;
    int arrow;
    int menuTitle;
};

Parts partsOf(frmMain& window, const WindowControls& ui) {
    platform::OptionButton* add = ui.operation(arithmetic::Operation::Add);
    const QImage option = add->grab(add->boxGeometry().translated(-add->pos())).toImage();
    const QImage selector = ui.firstDigits->grab().toImage();
    QMenuBar* menus = window.menuBar();
    const QImage title = menus->grab(menus->actionGeometry(ui.mnuFile->menuAction())).toImage();
    return {firstInkRunWidth(option), upArrowWidth(selector), inkWidth(title)};
}

} // namespace

void TestLargeWindow::smallPartsGrowWithTheDrill_data() {
    QTest::addColumn<Way>("way");
    QTest::newRow("maximised") << Way::Maximise;
    QTest::newRow("zoomed") << Way::ZoomKeys;
}

// The option's mark, the selector's arrows and the menu bar grow with the drill, in proportion:
// a drill drawn at a factor draws them that much larger than at the design size, and at the
// design size again as they were.
void TestLargeWindow::smallPartsGrowWithTheDrill() {
    QFETCH(Way, way);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    const Parts normal = partsOf(window, ui);
    QVERIFY(normal.mark > 5 && normal.arrow > 3 && normal.menuTitle > 10);
    QCOMPARE(window.menuBar()->font(), QApplication::font(window.menuBar()));

    if (way == Way::Maximise) {
        window.showMaximized();
    } else {
        for (int press = 0; press < 4; ++press) {
            QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
        }
    }
    QTRY_VERIFY(window.layoutScale().factor >= 2);
    const double factor = window.layoutScale().factor;
    const Parts large = partsOf(window, ui);
    auto inProportion = [factor](int measured, int atOne) {
        const double expected = atOne * factor;
        return std::abs(measured - expected) <= std::max(2.0, 0.15 * expected);
    };
    QVERIFY2(
        inProportion(large.mark, normal.mark),
        qPrintable(
            QStringLiteral("mark %1 at %2, %3 at 1").arg(large.mark).arg(factor).arg(normal.mark)));
    QVERIFY2(inProportion(large.arrow, normal.arrow),
             qPrintable(QStringLiteral("arrow %1 at %2, %3 at 1")
                            .arg(large.arrow)
                            .arg(factor)
                            .arg(normal.arrow)));
    QVERIFY2(inProportion(large.menuTitle, normal.menuTitle),
             qPrintable(QStringLiteral("File %1 at %2, %3 at 1")
                            .arg(large.menuTitle)
                            .arg(factor)
                            .arg(normal.menuTitle)));
    // Inside the menu bar, and the drill below it whole.
    QVERIFY(window.menuBar()->rect().contains(
        window.menuBar()->actionGeometry(ui.mnuFile->menuAction())));
    const QString fault = layoutFault(window, ui, factor);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    if (way == Way::Maximise) {
        window.showNormal();
    } else {
        QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    }
    QTRY_COMPARE(window.layoutScale().factor, 1.0);
    const Parts again = partsOf(window, ui);
    QCOMPARE(again.mark, normal.mark);
    QCOMPARE(again.arrow, normal.arrow);
    QCOMPARE(again.menuTitle, normal.menuTitle);
    QCOMPARE(window.menuBar()->font(), QApplication::font(window.menuBar()));
}

QTEST_MAIN(TestLargeWindow)
#include "tst_largewindow.moc"
