// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "menubarscale.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <cmath>

namespace platform {

namespace {

// The widget's font at the factor, on the desktop's; at 1 the widget takes the desktop's again.
void scaleFont(QWidget* widget, double factor) {
    if (factor == 1) {
        widget->setFont(QFont());
        return;
    }
    QFont font = QApplication::font(widget);
    // A font sized in pixels reports a point size of -1, so its pixel size is scaled instead, to
    // the nearest whole pixel: 13 at a factor of 1.5 gives 19.5, set as 20.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * factor);
    } else {
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * factor)));
    }
    widget->setFont(font);
}

} // namespace

MenuBarScale::MenuBarScale(QMainWindow& window)
    : m_window(window) {}

int MenuBarScale::naturalHeight() const {
    // menuBar() creates a menu bar where the window has none, so menuWidget() is asked first.
    const QMenuBar* bar = m_window.menuWidget() ? m_window.menuBar() : nullptr;
    if (!bar || bar->isHidden()) {
        return 0;
    }
    const int width = m_window.contentsRect().width();
    return bar->hasHeightForWidth() ? bar->heightForWidth(width) : bar->sizeHint().height();
}

int MenuBarScale::heightAtOne() {
    // Measured by putting the factor 1 on for a moment, then kept until desktopFontChanged()
    // measures again.
    if (m_heightAtOne < 0) {
        const double factor = m_factor;
        scaleTo(1);
        m_heightAtOne = naturalHeight();
        scaleTo(factor);
    }
    return m_heightAtOne;
}

bool MenuBarScale::scaleTo(double factor) {
    if (factor == m_factor || !m_window.menuWidget()) {
        return false;
    }
    const int before = naturalHeight();
    m_factor = factor;
    QMenuBar* bar = m_window.menuBar();
    scaleFont(bar, factor);
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        scaleFont(menu, factor);
    }
    return naturalHeight() != before;
}

void MenuBarScale::desktopFontChanged() {
    const double factor = m_factor;
    m_heightAtOne = -1;
    // No longer equal to the 1 asked for next, so scaleTo() does not return early. The height must
    // be read before the last call puts the old factor back; where that was 1, the call does
    // nothing.
    m_factor = 0; // put on the new font, whatever the factor
    scaleTo(1);
    m_heightAtOne = naturalHeight();
    scaleTo(factor);
}

} // namespace platform
