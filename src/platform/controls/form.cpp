// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "formplacement.h"
#include "loadedforms.h"
#include "menubarscale.h"
#include "scaledlayout.h"
#include "windowkeys.h"

#include <QCloseEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace platform {

Form::Form(QWidget* parent)
    : QMainWindow(parent)
    , m_clientArea(new QWidget(this))
    , m_placement(std::make_unique<FormPlacement>(*this, *m_clientArea))
    , m_layout(std::make_unique<ScaledLayout>(*m_clientArea))
    , m_menuBar(std::make_unique<MenuBarScale>(*this)) {
    setCentralWidget(m_clientArea);
    m_clientArea->installEventFilter(this);
    new WindowKeys(this);
}

Form::~Form() = default;

void Form::showForm() {
    if (!m_loaded) {
        m_loaded = true;
        markLoaded(*this);
        Form_Load();
        m_placement->keepOnScreen();
        m_layout->fitRooms();
        if (m_openingState != Qt::WindowNoState) {
            setWindowState(m_openingState);
        }
    }
    show();
}

bool Form::knowsItsPosition() const {
    return FormPlacement::knowsItsPosition();
}

float Form::leftTwips() const {
    return m_placement->leftTwips();
}
float Form::topTwips() const {
    return m_placement->topTwips();
}
float Form::widthTwips() const {
    return m_placement->widthTwips();
}
float Form::heightTwips() const {
    return m_placement->heightTwips();
}
void Form::setLeftTwips(float twips) {
    m_placement->setLeftTwips(twips);
}
void Form::setTopTwips(float twips) {
    m_placement->setTopTwips(twips);
}
void Form::setWidthTwips(float twips) {
    m_placement->setWidthTwips(twips);
}
void Form::setHeightTwips(float twips) {
    m_placement->setHeightTwips(twips);
}

float Form::normalLeftTwips() const {
    return m_placement->normalLeftTwips();
}
float Form::normalTopTwips() const {
    return m_placement->normalTopTwips();
}
float Form::normalWidthTwips() const {
    return m_placement->normalWidthTwips();
}
float Form::normalHeightTwips() const {
    return m_placement->normalHeightTwips();
}

void Form::setDesignSize(double widthTwips, double heightTwips) {
    m_layout->setDesignSize(widthTwips, heightTwips);
}

LayoutScale Form::layoutScale() const {
    return m_layout->scale();
}

QSize Form::controlsExtent() const {
    return m_layout->controlsExtent();
}

double Form::zoom() const {
    return m_placement->normalZoom();
}

void Form::setZoom(double factor) {
    if (!std::isfinite(factor)) {
        return;
    }
    // A factor that is no step (a drawn factor an earlier version stored) is not the keys'.
    factor = zoomStepOf(factor);
    if (isVisible()) {
        sizeForZoom(factor);
    } else {
        // The client area's size and the menu bar's are known once the window is laid out.
        m_pendingZoom = factor;
    }
}

void Form::sizeForZoom(double factor) {
    m_menuBar->scaleTo(factor);
    m_placement->sizeForScale(m_layout->designBox(), factor, {0, m_menuBar->naturalHeight()});
}

void Form::layOutClientArea() {
    // A size beyond the desktop is taken back at once (FormPlacement::windowChanged); the menu
    // bar is not grown for it, which would hold the window at that height.
    QSize room = contentsRect().size();
    if (const QScreen* desktop = screen()) {
        room = room.boundedTo(desktop->virtualSize());
    }
    const int barAtOne = m_menuBar->heightAtOne();
    const double barFactor = m_layout->factorWithMenuBar(QSizeF(room), barAtOne);
    const bool barMoved = m_menuBar->scaleTo(barFactor);
    // The window's least size is the client area's and the menu bar's at the design size. Left
    // to the window's layout, it would take the menu bar's height at the factor: a window leaving
    // full screen would be given back its normal size and held taller by that much.
    const QSize least =
        m_layout->neededSize() - QSize(0, std::max(0, m_menuBar->naturalHeight() - barAtOne));
    if (m_clientArea->minimumSize() != least) {
        m_clientArea->setMinimumSize(least);
    }
    if (barMoved) {
        // The window gives the menu bar its new height, and the client area what is left, at
        // once: the controls are laid out then, once.
        return;
    }
    if (!m_layout->layOut()) {
        return;
    }
    if (m_layout->scale().factor == 1) {
        m_placement->rememberSizeAtScaleOne();
    }
    m_placement->rememberNormalPlacement(zoomStepOf(m_layout->scale().factor));
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_clientArea && event->type() == QEvent::Resize) {
        layOutClientArea();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool Form::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize: {
        m_placement->windowChanged();
        if (event->type() == QEvent::Show && m_pendingZoom > 0) {
            const double pending = m_pendingZoom;
            m_pendingZoom = 0;
            if (pending > m_layout->scale().factor + 0.01) {
                sizeForZoom(pending);
            }
        }
        m_placement->rememberNormalPlacement(zoomStepOf(m_layout->scale().factor));
        break;
    }
    case QEvent::ApplicationFontChange:
        m_menuBar->desktopFontChanged();
        m_layout->fitRooms();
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

} // namespace platform
