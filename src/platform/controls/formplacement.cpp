// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formplacement.h"

#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr Qt::WindowStates notNormal =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

FormPlacement::FormPlacement(QWidget& window, const QWidget& clientArea)
    : m_window(window)
    , m_clientArea(clientArea) {}

bool FormPlacement::knowsItsPosition() {
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

bool FormPlacement::isNormal() const {
    return !(m_window.windowState() & notNormal);
}

QRect FormPlacement::placedGeometry() const {
    return knowsItsPosition() ? m_window.frameGeometry() : m_window.geometry();
}

// A stored placement may come from another desktop (a larger screen, another scale) or a damaged
// store; a window beyond the screen's edge, or too small to show its controls, cannot be used.
// The stored values stay as they are until the form unloads and stores where it is then.
void FormPlacement::keepOnScreen() {
    const QScreen* desktop = QGuiApplication::screenAt(m_window.frameGeometry().center());
    if (!desktop) {
        desktop = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    }
    if (!desktop) {
        return;
    }
    const QRect area = desktop->availableGeometry();
    // At least what the menu bar and the client area's minimum need; at most the area, where
    // that is enough.
    const QSize smallest =
        m_window.minimumSizeHint().expandedTo(m_window.minimumSize()).grownBy(windowFrame());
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
    const QPoint at = m_window.frameGeometry().topLeft();
    m_window.move(onScreen(at.x(), outer.width(), area.left(), area.width()),
                  onScreen(at.y(), outer.height(), area.top(), area.height()));
    if (isNormal()) {
        m_normalPlacement.moveTopLeft(m_window.frameGeometry().topLeft());
    }
}

float FormPlacement::leftTwips() const {
    return knowsItsPosition() ? twipsFromPixels(m_window.frameGeometry().x()) : 0;
}
float FormPlacement::topTwips() const {
    return knowsItsPosition() ? twipsFromPixels(m_window.frameGeometry().y()) : 0;
}
float FormPlacement::widthTwips() const {
    return twipsFromPixels(placedGeometry().width());
}
float FormPlacement::heightTwips() const {
    return twipsFromPixels(placedGeometry().height());
}

void FormPlacement::setLeftTwips(float twips) {
    if (knowsItsPosition()) {
        m_window.move(pixelsFromTwips(twips), m_window.frameGeometry().y());
        m_normalPlacement.moveLeft(m_window.frameGeometry().x());
    }
}
void FormPlacement::setTopTwips(float twips) {
    if (knowsItsPosition()) {
        m_window.move(m_window.frameGeometry().x(), pixelsFromTwips(twips));
        m_normalPlacement.moveTop(m_window.frameGeometry().y());
    }
}

// A window is at most as large as the desktop it is shown on. A stored size beyond it (a
// hand-edited or damaged store, or one from a larger desktop) would ask the toolkit for a
// backing store it cannot paint; such a window crashed at a million pixels square.
QSize FormPlacement::largestOuterSize() const {
    const QScreen* desktop =
        m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    return desktop ? desktop->virtualSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void FormPlacement::setWidthTwips(float twips) {
    const int width = std::clamp(pixelsFromTwips(twips), 1, largestOuterSize().width());
    m_outerSize = QSize(width, placedGeometry().height());
    applyOuterSize();
}

void FormPlacement::setHeightTwips(float twips) {
    const int height = std::clamp(pixelsFromTwips(twips), 1, largestOuterSize().height());
    m_outerSize = QSize(placedGeometry().width(), height);
    applyOuterSize();
}

// A size the window manager gives (a live resize) is bounded like a stored one: the hint keeps
// the window manager within the desktop, and a size beyond it is taken back at once. The hint
// is the desktop's size itself, not less the frame: a maximised window loses some of its frame,
// and a hint worked out from the normal frame would leave it short of the work area.
void FormPlacement::boundLiveSize() {
    const QSize largest = largestOuterSize().expandedTo(QSize(1, 1));
    if (m_window.maximumSize() != largest) {
        m_window.setMaximumSize(largest);
    }
    if (m_window.width() > largest.width() || m_window.height() > largest.height()) {
        m_window.resize(m_window.size().boundedTo(largest));
    }
}

QMargins FormPlacement::windowFrame() const {
    if (!knowsItsPosition()) {
        return {};
    }
    const QRect outer = m_window.frameGeometry();
    const QRect inner = m_window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void FormPlacement::applyOuterSize() {
    m_appliedFrame = windowFrame();
    m_window.resize(m_outerSize.shrunkBy(m_appliedFrame).expandedTo(QSize(1, 1)));
    m_normalPlacement.setSize(m_outerSize);
    // Asked for with the frame the window manager gives the window, the size is its own from
    // now on. The frame changes again only with the window's state, and not always in step
    // with it: a full screen or maximised window may first report its new size and frame while
    // it still reads as normal. A size corrected for that frame would be asked for in the
    // middle of the change, and the window manager, taking it for the learner's, would undo
    // the state (the first F11 after a maximise was lost so).
    if (!m_appliedFrame.isNull()) {
        m_outerSize = QSize();
    }
}

void FormPlacement::windowChanged() {
    boundLiveSize();
    if (!m_outerSize.isEmpty() && isNormal() && windowFrame() != m_appliedFrame) {
        applyOuterSize();
    }
}

void FormPlacement::rememberNormalPlacement(double zoom) {
    if (m_window.isVisible() && isNormal()) {
        m_normalPlacement = placedGeometry();
        m_normalZoom = zoom;
    }
}

void FormPlacement::rememberSizeAtScaleOne() {
    if (m_window.isVisible() && isNormal()) {
        m_sizeAtScaleOne = m_window.size();
    }
}

float FormPlacement::normalLeftTwips() const {
    return knowsItsPosition() ? twipsFromPixels(m_normalPlacement.x()) : 0;
}
float FormPlacement::normalTopTwips() const {
    return knowsItsPosition() ? twipsFromPixels(m_normalPlacement.y()) : 0;
}
float FormPlacement::normalWidthTwips() const {
    return twipsFromPixels(m_normalPlacement.width());
}
float FormPlacement::normalHeightTwips() const {
    return twipsFromPixels(m_normalPlacement.height());
}

void FormPlacement::sizeForScale(const QSizeF& box, double factor, const QSize& chrome) {
    if (!isNormal()) {
        return;
    }
    QSize inner = factor <= 1 && m_sizeAtScaleOne.isValid()
                      ? m_sizeAtScaleOne
                      : QSize(static_cast<int>(std::ceil(box.width() * factor)),
                              static_cast<int>(std::ceil(box.height() * factor))) +
                            chrome;
    const QMargins frame = windowFrame();
    if (const QScreen* desktop =
            m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen()) {
        inner = inner.boundedTo(desktop->availableGeometry().size().shrunkBy(frame));
    }
    m_outerSize = inner.grownBy(frame);
    applyOuterSize();
    keepOnScreen();
}

} // namespace platform
