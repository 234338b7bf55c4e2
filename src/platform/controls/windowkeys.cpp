// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowkeys.h"

#include "form.h"
#include "scaledlayout.h"

#include <QEvent>
#include <QKeySequence>
#include <QShortcut>

namespace platform {

namespace {

// One shortcut for every way of writing the keys: two shortcuts on one key (Ctrl++ is also the
// desktop's standard zoom key) would each make the other ambiguous, and neither would run.
template <class Slot>
QShortcut* addShortcut(Form* form, WindowKeys* keys, const QList<QKeySequence>& sequences,
                       Slot slot) {
    QList<QKeySequence> distinct;
    for (const QKeySequence& sequence : sequences) {
        if (!sequence.isEmpty() && !distinct.contains(sequence)) {
            distinct.append(sequence);
        }
    }
    auto* shortcut = new QShortcut(form);
    shortcut->setKeys(distinct);
    QObject::connect(shortcut, &QShortcut::activated, keys, slot);
    return shortcut;
}

} // namespace

WindowKeys::WindowKeys(Form* form)
    : QObject(form)
    , m_form(form) {
    QList<QKeySequence> zoomIn = QKeySequence::keyBindings(QKeySequence::ZoomIn);
    zoomIn << QKeySequence(Qt::CTRL | Qt::Key_Equal) << QKeySequence(Qt::CTRL | Qt::Key_Plus);
    addShortcut(form, this, zoomIn, [this] { zoomBy(1); });
    QList<QKeySequence> zoomOut = QKeySequence::keyBindings(QKeySequence::ZoomOut);
    zoomOut << QKeySequence(Qt::CTRL | Qt::Key_Minus);
    addShortcut(form, this, zoomOut, [this] { zoomBy(-1); });
    addShortcut(form, this, {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { zoomBy(0); });
    QList<QKeySequence> fullScreen = QKeySequence::keyBindings(QKeySequence::FullScreen);
    fullScreen << QKeySequence(Qt::Key_F11);
    // F11 held down toggles once: the keyboard's repeats would flicker the window in and out.
    addShortcut(form, this, fullScreen, [this] { toggleFullScreen(); })->setAutoRepeat(false);
    form->installEventFilter(this);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_form && event->type() == QEvent::WindowStateChange &&
        !(m_form->windowState() & Qt::WindowFullScreen)) {
        m_stateBeforeFullScreen = m_form->windowState() & ~Qt::WindowMinimized;
    }
    return QObject::eventFilter(watched, event);
}

void WindowKeys::zoomBy(int steps) {
    m_form->setZoom(zoomStepFrom(m_form->layoutScale().factor, steps));
}

void WindowKeys::toggleFullScreen() {
    if (m_form->isFullScreen()) {
        m_form->setWindowState(m_stateBeforeFullScreen);
    } else {
        m_stateBeforeFullScreen = m_form->windowState() & ~Qt::WindowMinimized;
        m_form->setWindowState(m_stateBeforeFullScreen | Qt::WindowFullScreen);
    }
}

} // namespace platform
