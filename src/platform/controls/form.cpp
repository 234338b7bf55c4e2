// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "formplacement.h"
#include "loadedforms.h"
#include "scaledlayout.h"
#include "windowkeys.h"

#include <QCloseEvent>
#include <algorithm>
#include <cmath>

namespace platform {

Form::Form(QWidget* parent)
    : QMainWindow(parent)
    , m_clientArea(new QWidget(this))
    , m_placement(std::make_unique<FormPlacement>(*this, *m_clientArea))
    , m_layout(std::make_unique<ScaledLayout>(*m_clientArea)) {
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
        m_placement->sizeForScale(m_layout->designBox(), factor);
    } else {
        // The client area's size and the menu bar's are known once the window is laid out.
        m_pendingZoom = factor;
    }
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_clientArea && event->type() == QEvent::Resize && m_layout->layOut() &&
        m_layout->scale().factor == 1) {
        m_placement->rememberSizeAtScaleOne();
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
                m_placement->sizeForScale(m_layout->designBox(), pending);
            }
        }
        m_placement->rememberNormalPlacement(zoomStepOf(m_layout->scale().factor));
        break;
    }
    case QEvent::ApplicationFontChange:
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
