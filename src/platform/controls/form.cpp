// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "pluginfreestyle.h"
#include "twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QThread>

namespace platform {

namespace {

const char* const loadOrderProperty = "orlimoLoadOrder";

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
}

void Form::showForm() {
    if (!m_loaded) {
        m_loaded = true;
        static qulonglong nextLoadOrder = 0;
        setProperty(loadOrderProperty, nextLoadOrder++);
        Form_Load();
        keepOnScreen();
    }
    show();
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
    const QSize outer = frameGeometry().size().expandedTo(smallest).boundedTo(largest);
    if (outer != frameGeometry().size()) {
        m_outerSize = outer;
        applyOuterSize();
    }
    // Wholly on screen where it fits, else from the area's top left corner.
    auto onScreen = [](int at, int length, int start, int room) {
        return length <= room ? std::clamp(at, start, start + room - length) : start;
    };
    const QPoint at = frameGeometry().topLeft();
    move(onScreen(at.x(), outer.width(), area.left(), area.width()),
         onScreen(at.y(), outer.height(), area.top(), area.height()));
}

float Form::leftTwips() const {
    return twipsFromPixels(frameGeometry().x());
}
float Form::topTwips() const {
    return twipsFromPixels(frameGeometry().y());
}
float Form::widthTwips() const {
    return twipsFromPixels(frameGeometry().width());
}
float Form::heightTwips() const {
    return twipsFromPixels(frameGeometry().height());
}

void Form::setLeftTwips(float twips) {
    move(pixelsFromTwips(twips), frameGeometry().y());
}
void Form::setTopTwips(float twips) {
    move(frameGeometry().x(), pixelsFromTwips(twips));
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
    m_outerSize = QSize(width, frameGeometry().height());
    applyOuterSize();
}

void Form::setHeightTwips(float twips) {
    const int height = std::clamp(pixelsFromTwips(twips), 1, largestOuterSize().height());
    m_outerSize = QSize(frameGeometry().width(), height);
    applyOuterSize();
}

// A size the window manager gives (a live resize) is bounded like a stored one: the hint keeps
// the window manager within the desktop, and a size beyond it is taken back at once.
void Form::boundLiveSize(const QMargins& frame) {
    const QSize largest = largestOuterSize().shrunkBy(frame).expandedTo(QSize(1, 1));
    if (maximumSize() != largest) {
        setMaximumSize(largest);
    }
    if (width() > largest.width() || height() > largest.height()) {
        resize(size().boundedTo(largest));
    }
}

QMargins Form::windowFrame() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void Form::applyOuterSize() {
    m_appliedFrame = windowFrame();
    resize(m_outerSize.shrunkBy(m_appliedFrame).expandedTo(QSize(1, 1)));
}

bool Form::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize: {
        const QMargins frame = windowFrame();
        boundLiveSize(frame);
        if (m_outerSize.isEmpty() || isMaximized() || isFullScreen()) {
            break;
        }
        if (frame != m_appliedFrame) {
            applyOuterSize();
        }
        break;
    }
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
