// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "controlplace.h"
#include "pluginfreestyle.h"
#include "scalable.h"
#include "toolbarstrip.h"
#include "twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QThread>
#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

const char* const loadOrderProperty = "orlimoLoadOrder";

// A client area a little larger than the design, as that of the first window is (6500 twips
// square, frame and menu bar included), shows the design as it is; the layout grows from here.
constexpr double smallestGrowth = 1.05;

// Where the zoom keys step to.
constexpr std::array<double, 9> zoomSteps{1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4};

constexpr Qt::WindowStates notNormal =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// One shortcut for every way of writing the keys: two shortcuts on one key (Ctrl++ is also the
// desktop's standard zoom key) would each make the other ambiguous, and neither would run.
template <class Slot> void addShortcut(Form* form, const QList<QKeySequence>& keys, Slot slot) {
    QList<QKeySequence> distinct;
    for (const QKeySequence& key : keys) {
        if (!key.isEmpty() && !distinct.contains(key)) {
            distinct.append(key);
        }
    }
    auto* shortcut = new QShortcut(form);
    shortcut->setKeys(distinct);
    QObject::connect(shortcut, &QShortcut::activated, form, slot);
}

} // namespace

// The application's style is made to read its pictures without the image-format plugins
// before the form, and with it the menu bar, exists: the toolkit asks for the bar's extension
// icon as it makes the bar.
QWidget* Form::withPluginFreeStyle(QWidget* parent) {
    PluginFreeStyle::install();
    return parent;
}

Form::Form(QWidget* parent)
    : QMainWindow(withPluginFreeStyle(parent))
    , m_clientArea(new QWidget(this)) {
    setCentralWidget(m_clientArea);
    m_clientArea->installEventFilter(this);
    QList<QKeySequence> zoomIn = QKeySequence::keyBindings(QKeySequence::ZoomIn);
    zoomIn << QKeySequence(Qt::CTRL | Qt::Key_Equal) << QKeySequence(Qt::CTRL | Qt::Key_Plus);
    addShortcut(this, zoomIn, [this] { zoomBy(1); });
    QList<QKeySequence> zoomOut = QKeySequence::keyBindings(QKeySequence::ZoomOut);
    zoomOut << QKeySequence(Qt::CTRL | Qt::Key_Minus);
    addShortcut(this, zoomOut, [this] { zoomBy(-1); });
    addShortcut(this, {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { zoomBy(0); });
    QList<QKeySequence> fullScreen = QKeySequence::keyBindings(QKeySequence::FullScreen);
    fullScreen << QKeySequence(Qt::Key_F11);
    addShortcut(this, fullScreen, [this] { toggleFullScreen(); });
}

void Form::showForm() {
    if (!m_loaded) {
        m_loaded = true;
        static qulonglong nextLoadOrder = 0;
        setProperty(loadOrderProperty, nextLoadOrder++);
        Form_Load();
        keepOnScreen();
        fitRooms();
        if (m_openingState != Qt::WindowNoState) {
            setWindowState(m_openingState);
        }
    }
    show();
}

bool Form::knowsItsPosition() const {
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

QRect Form::placedGeometry() const {
    return knowsItsPosition() ? frameGeometry() : geometry();
}

// A stored placement may come from another desktop (a larger screen, another scale) or a damaged
// store; a window beyond the screen's edge, or too small to show its controls, cannot be used.
// The stored values stay as they are until the form unloads and stores where it is then.
void Form::keepOnScreen() {
    const QScreen* desktop = QGuiApplication::screenAt(frameGeometry().center());
    if (!desktop) {
        desktop = screen() ? screen() : QGuiApplication::primaryScreen();
    }
    if (!desktop) {
        return;
    }
    const QRect area = desktop->availableGeometry();
    // At least what the menu bar and the client area's minimum need; at most the area, where
    // that is enough.
    const QSize smallest = minimumSizeHint().expandedTo(minimumSize()).grownBy(windowFrame());
    const QSize largest = area.size().expandedTo(smallest);
    const QSize outer = placedGeometry().size().expandedTo(smallest).boundedTo(largest);
    if (outer != placedGeometry().size()) {
        m_outerSize = outer;
        applyOuterSize();
    }
    if (!knowsItsPosition()) {
        return;
    }
    // Wholly on screen where it fits, else from the area's top left corner.
    auto onScreen = [](int at, int length, int start, int room) {
        return length <= room ? std::clamp(at, start, start + room - length) : start;
    };
    const QPoint at = frameGeometry().topLeft();
    move(onScreen(at.x(), outer.width(), area.left(), area.width()),
         onScreen(at.y(), outer.height(), area.top(), area.height()));
    if (!(windowState() & notNormal)) {
        m_normalPlacement.moveTopLeft(frameGeometry().topLeft());
    }
}

float Form::leftTwips() const {
    return knowsItsPosition() ? twipsFromPixels(frameGeometry().x()) : 0;
}
float Form::topTwips() const {
    return knowsItsPosition() ? twipsFromPixels(frameGeometry().y()) : 0;
}
float Form::widthTwips() const {
    return twipsFromPixels(placedGeometry().width());
}
float Form::heightTwips() const {
    return twipsFromPixels(placedGeometry().height());
}

void Form::setLeftTwips(float twips) {
    if (knowsItsPosition()) {
        move(pixelsFromTwips(twips), frameGeometry().y());
        m_normalPlacement.moveLeft(frameGeometry().x());
    }
}
void Form::setTopTwips(float twips) {
    if (knowsItsPosition()) {
        move(frameGeometry().x(), pixelsFromTwips(twips));
        m_normalPlacement.moveTop(frameGeometry().y());
    }
}

// A window is at most as large as the desktop it is shown on. A stored size beyond it (a
// hand-edited or damaged store, or one from a larger desktop) would ask the toolkit for a
// backing store it cannot paint; such a window crashed at a million pixels square.
QSize Form::largestOuterSize() const {
    const QScreen* desktop = screen() ? screen() : QGuiApplication::primaryScreen();
    return desktop ? desktop->virtualSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Form::setWidthTwips(float twips) {
    const int width = std::clamp(pixelsFromTwips(twips), 1, largestOuterSize().width());
    m_outerSize = QSize(width, placedGeometry().height());
    applyOuterSize();
}

void Form::setHeightTwips(float twips) {
    const int height = std::clamp(pixelsFromTwips(twips), 1, largestOuterSize().height());
    m_outerSize = QSize(placedGeometry().width(), height);
    applyOuterSize();
}

// A size the window manager gives (a live resize) is bounded like a stored one: the hint keeps
// the window manager within the desktop, and a size beyond it is taken back at once. The hint
// is the desktop's size itself, not less the frame: a maximised window loses some of its frame,
// and a hint worked out from the normal frame would leave it short of the work area.
void Form::boundLiveSize() {
    const QSize largest = largestOuterSize().expandedTo(QSize(1, 1));
    if (maximumSize() != largest) {
        setMaximumSize(largest);
    }
    if (width() > largest.width() || height() > largest.height()) {
        resize(size().boundedTo(largest));
    }
}

QMargins Form::windowFrame() const {
    if (!knowsItsPosition()) {
        return {};
    }
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void Form::applyOuterSize() {
    m_appliedFrame = windowFrame();
    resize(m_outerSize.shrunkBy(m_appliedFrame).expandedTo(QSize(1, 1)));
    m_normalPlacement.setSize(m_outerSize);
}

void Form::rememberNormalPlacement() {
    if (isVisible() && !(windowState() & notNormal)) {
        m_normalPlacement = placedGeometry();
        m_normalZoom = m_scale.factor;
    }
}

float Form::normalLeftTwips() const {
    return knowsItsPosition() ? twipsFromPixels(m_normalPlacement.x()) : 0;
}
float Form::normalTopTwips() const {
    return knowsItsPosition() ? twipsFromPixels(m_normalPlacement.y()) : 0;
}
float Form::normalWidthTwips() const {
    return twipsFromPixels(m_normalPlacement.width());
}
float Form::normalHeightTwips() const {
    return twipsFromPixels(m_normalPlacement.height());
}

void Form::setDesignSize(double widthTwips, double heightTwips) {
    m_design = QSizeF(widthTwips / twipsPerPixel, heightTwips / twipsPerPixel);
}

// Where the controls need more than the design (a caption wider than its place), they keep the
// design's own margins to the client area's right and bottom edges, at every scale.
QSizeF Form::designBox() const {
    QRectF placed;
    for (const QWidget* control :
         m_clientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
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
    return m_design.expandedTo(QSizeF(m_clientArea->minimumSize()) + margins);
}

void Form::layOut() {
    const QSizeF box = designBox();
    if (box.isEmpty()) {
        return;
    }
    const QSizeF client = m_clientArea->size();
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
    if (scale.factor == 1 && isVisible() && !(windowState() & notNormal)) {
        m_sizeAtScaleOne = size();
    }
}

// How a control is placed within its container at the layout's scale: the controls directly in
// the client area share the design's offset; those on the toolbar strip, which spans the client
// area's width along its top edge, only its left one; those in a frame are placed within it.
LayoutScale Form::scaleWithin(const QWidget* container) const {
    if (container == m_clientArea) {
        return m_scale;
    }
    if (qobject_cast<const ToolbarStrip*>(container)) {
        return {m_scale.factor, QPointF(m_scale.offset.x(), 0)};
    }
    return {m_scale.factor, QPointF()};
}

void Form::applyLayout(const LayoutScale& scale) {
    m_scale = scale;
    // Containers come before what they contain, so each control is placed in a container
    // already at its own place.
    for (QWidget* control : m_clientArea->findChildren<QWidget*>()) {
        const std::optional<QRectF> place = twipsPlace(control);
        const LayoutScale within = scaleWithin(control->parentWidget());
        const QRect rect = place ? within.rect(*place) : QRect();
        if (auto* scalable = dynamic_cast<Scalable*>(control)) {
            scalable->applyLayout(within, rect);
        } else if (place) {
            control->setGeometry(rect);
        }
    }
    fitRooms();
}

// A control's room: its place, cut where the place of another control in the same container
// begins to its right or below it. The table's places of neighbouring options overlap, so the
// room, not the place, is what a caption may fill.
void Form::fitRooms() {
    for (QWidget* control : m_clientArea->findChildren<QWidget*>()) {
        auto* scalable = dynamic_cast<Scalable*>(control);
        const std::optional<QRectF> place = twipsPlace(control);
        if (!scalable || !place) {
            continue;
        }
        QRectF room = *place;
        for (const QWidget* other :
             control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const std::optional<QRectF> beside =
                other == control ? std::nullopt : twipsPlace(other);
            if (!beside) {
                continue;
            }
            const bool sameRows = beside->top() < room.bottom() && beside->bottom() > room.top();
            if (sameRows && beside->left() > place->left() && beside->left() < room.right()) {
                room.setRight(beside->left());
            }
            const bool sameColumns = beside->left() < room.right() && beside->right() > room.left();
            if (sameColumns && beside->top() > place->top() && beside->top() < room.bottom()) {
                room.setBottom(beside->top());
            }
        }
        scalable->setRoom(scaleWithin(control->parentWidget()).rect(room).size());
    }
}

void Form::setZoom(double factor) {
    if (!std::isfinite(factor)) {
        return;
    }
    factor = std::clamp(factor, zoomSteps.front(), zoomSteps.back());
    if (isVisible()) {
        resizeForScale(factor);
    } else {
        // The client area's size and the menu bar's are known once the window is laid out.
        m_pendingZoom = factor;
    }
}

void Form::zoomBy(int steps) {
    const double now = m_scale.factor;
    double target = 1;
    if (steps > 0) {
        const auto next = std::find_if(zoomSteps.begin(), zoomSteps.end(),
                                       [now](double step) { return step > now + 0.01; });
        target = next == zoomSteps.end() ? zoomSteps.back() : *next;
    } else if (steps < 0) {
        const auto next = std::find_if(zoomSteps.rbegin(), zoomSteps.rend(),
                                       [now](double step) { return step < now - 0.01; });
        target = next == zoomSteps.rend() ? zoomSteps.front() : *next;
    }
    resizeForScale(target);
}

// The normal window grows (or shrinks) until the design fits its client area at the factor,
// as far as the screen's work area allows; at 1 it goes back to the size it had there.
void Form::resizeForScale(double factor) {
    if (windowState() & notNormal) {
        return;
    }
    const QSizeF box = designBox();
    const QSize chrome = size() - m_clientArea->size();
    QSize inner = factor <= 1 && m_sizeAtScaleOne.isValid()
                      ? m_sizeAtScaleOne
                      : QSize(static_cast<int>(std::ceil(box.width() * factor)),
                              static_cast<int>(std::ceil(box.height() * factor))) +
                            chrome;
    const QMargins frame = windowFrame();
    if (const QScreen* desktop = screen() ? screen() : QGuiApplication::primaryScreen()) {
        inner = inner.boundedTo(desktop->availableGeometry().size().shrunkBy(frame));
    }
    m_outerSize = inner.grownBy(frame);
    applyOuterSize();
    keepOnScreen();
}

void Form::toggleFullScreen() {
    if (isFullScreen()) {
        setWindowState(m_stateBeforeFullScreen & ~Qt::WindowFullScreen);
    } else {
        m_stateBeforeFullScreen = windowState();
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
    }
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_clientArea && event->type() == QEvent::Resize) {
        layOut();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool Form::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize: {
        boundLiveSize();
        if (!m_outerSize.isEmpty() && !isMaximized() && !isFullScreen() &&
            windowFrame() != m_appliedFrame) {
            applyOuterSize();
        }
        if (event->type() == QEvent::Show && m_pendingZoom > 0) {
            const double zoom = m_pendingZoom;
            m_pendingZoom = 0;
            if (zoom > m_scale.factor + 0.01) {
                resizeForScale(zoom);
            }
        }
        rememberNormalPlacement();
        break;
    }
    case QEvent::ApplicationFontChange:
        fitRooms();
        break;
    default:
        break;
    }
    return handled;
}

void Form::closeEvent(QCloseEvent* event) {
    bool cancel = false;
    Form_Unload(cancel);
    if (cancel) {
        event->ignore();
    } else {
        event->accept();
    }
}

QList<Form*> loadedForms() {
    QList<Form*> forms;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Form*>(widget);
        if (form && form->property(loadOrderProperty).isValid() && form->isVisible()) {
            forms.append(form);
        }
    }
    std::sort(forms.begin(), forms.end(), [](const Form* a, const Form* b) {
        return a->property(loadOrderProperty).toULongLong() <
               b->property(loadOrderProperty).toULongLong();
    });
    return forms;
}

namespace {

// Swallows every event from the moment the program ends until the event loops it ended have
// returned: what was already queued (a click, a close, a timer) must not run after the end.
class EndedProgramFilter : public QObject {
    Q_OBJECT
public:
    explicit EndedProgramFilter(int endedLoopLevel)
        : QObject(QCoreApplication::instance())
        , m_endedLoopLevel(endedLoopLevel) {}

protected:
    bool eventFilter(QObject*, QEvent*) override {
        if (QThread::currentThread()->loopLevel() < m_endedLoopLevel) {
            // Outside the ended loops again: whatever started them (a test, say) goes on.
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
            return false;
        }
        return true;
    }

private:
    int m_endedLoopLevel;
};

} // namespace

void endProgram() {
    const int loopLevel = QThread::currentThread()->loopLevel();
    if (loopLevel > 0) {
        QCoreApplication::instance()->installEventFilter(new EndedProgramFilter(loopLevel));
    }
    QCoreApplication::exit(0);
}

} // namespace platform

#include "form.moc"
