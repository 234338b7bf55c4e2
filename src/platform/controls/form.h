// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A program window: loaded once before it is first shown, placed by its outer frame in twips,
// and asked before it unloads. Its controls are laid out from their places in twips at one
// scale, the largest at which the design fits its client area: maximised, full screen (F11) or
// zoomed (Ctrl++, Ctrl+-, Ctrl+0), the whole design grows, fonts and lines with it. The
// placement, the scaled layout and the keys are each in a file of their own; the form ties them
// to the window's events.
#pragma once

#include "layoutscale.h"

#include <QMainWindow>
#include <QSize>
#include <memory>

namespace platform {

class FormPlacement;
class MenuBarScale;
class ScaledLayout;

class Form : public QMainWindow {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Loads the form (running Form_Load) the first time, then shows it, not modal.
    void showForm();
    // Closes the form as its title bar's close button would, running Form_Unload.
    void unload() { close(); }

    // The outer window (frame included) in screen twips. Where the window system keeps the
    // position and frame to itself (Wayland), the size is the window's own and the position
    // reads as 0 and is not set.
    float leftTwips() const;
    float topTwips() const;
    float widthTwips() const;
    float heightTwips() const;
    void setLeftTwips(float twips);
    void setTopTwips(float twips);
    void setWidthTwips(float twips);
    void setHeightTwips(float twips);
    // Whether the window system tells a program where its window is: a Wayland compositor
    // never does, so a position read there means nothing.
    bool knowsItsPosition() const;

    // The same four as they are in the normal window, neither maximised nor full screen: what
    // the window goes back to.
    float normalLeftTwips() const;
    float normalTopTwips() const;
    float normalWidthTwips() const;
    float normalHeightTwips() const;

    // The area below the menu bar in which the controls are placed.
    QWidget* clientArea() const { return m_clientArea; }

    // The client area at design, in twips: the layout's scale is the largest at which it (or
    // what the controls need, where that is more) fits the client area, and 1 at about the
    // design size.
    void setDesignSize(double widthTwips, double heightTwips);
    // How the controls directly in the client area are laid out now.
    LayoutScale layoutScale() const;
    // The zoom step the normal window is drawn at, or 1 where its size is the learner's own (a
    // size dragged by hand, or the screen's where a step would not fit); setting a step sizes the
    // normal window for it (within the screen), and a factor that is no step is taken as 1.
    double zoom() const;
    void setZoom(double factor);
    // How the window is first shown (normal, maximised or full screen), once its stored
    // placement has been taken and kept on screen; for Form_Load.
    void setOpeningState(Qt::WindowState state) { m_openingState = state; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload(bool& cancel) { (void)cancel; }

    // The room the client area needs to show every control where it is now, from its top left
    // corner; a toolbar strip counts by the controls on it.
    QSize controlsExtent() const;

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The client area has its size: the menu bar takes its height at the drill's factor, and
    // the controls are laid out in what it leaves.
    void layOutClientArea();
    // Sizes the normal window for the zoom step, menu bar and all.
    void sizeForZoom(double factor);

    QWidget* m_clientArea;
    std::unique_ptr<FormPlacement> m_placement;
    std::unique_ptr<ScaledLayout> m_layout;
    std::unique_ptr<MenuBarScale> m_menuBar;
    bool m_loaded = false;
    double m_pendingZoom = 0; // set before the window was first shown
    Qt::WindowState m_openingState = Qt::WindowNoState;
};

} // namespace platform
