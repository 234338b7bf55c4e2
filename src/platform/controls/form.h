// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A program window: loaded once before it is first shown, placed by its outer frame in twips,
// and asked before it unloads. It lays its controls out from their places in twips at one
// scale, the largest at which the design fits its client area: maximised, full screen (F11) or
// zoomed (Ctrl++, Ctrl+-, Ctrl+0), the whole design grows, fonts and lines with it.
#pragma once

#include "layoutscale.h"

#include <QMainWindow>
#include <QMargins>
#include <QSizeF>

namespace platform {

class Form : public QMainWindow {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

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
    LayoutScale layoutScale() const { return m_scale; }
    // The scale of the normal window; setting it sizes the normal window for it (within the
    // screen).
    double zoom() const { return m_normalZoom; }
    void setZoom(double factor);
    // How the window is first shown (normal, maximised or full screen), once its stored
    // placement has been taken and kept on screen; for Form_Load.
    void setOpeningState(Qt::WindowState state) { m_openingState = state; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload(bool& cancel) { (void)cancel; }

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Installs the application's style that reads no picture through the image-format plugins;
    // returns the parent.
    static QWidget* withPluginFreeStyle(QWidget* parent);
    // The window manager's frame around the window, as it is now.
    QMargins windowFrame() const;
    // The window as its placement counts it: the outer frame, or the window itself where the
    // window system draws no frame of its own (Wayland, where the program draws it).
    QRect placedGeometry() const;
    void applyOuterSize();
    void keepOnScreen();
    void boundLiveSize();
    QSize largestOuterSize() const;
    void rememberNormalPlacement();

    // The design, or what the controls need where that is more, in pixels at scale 1.
    QSizeF designBox() const;
    // Puts every control at its place for the client area's present size; nothing happens
    // while the scale stays the same.
    void layOut();
    void applyLayout(const LayoutScale& scale);
    LayoutScale scaleWithin(const QWidget* container) const;
    // Tells each control the room it has at the present scale.
    void fitRooms();
    void zoomBy(int steps);
    void resizeForScale(double factor);
    void toggleFullScreen();

    QWidget* m_clientArea;
    bool m_loaded = false;
    // The outer size asked for; the frame's size is known only once the window is shown (and
    // framed by the window manager), so the inner size is corrected whenever it becomes known.
    QSize m_outerSize;
    QMargins m_appliedFrame;

    QSizeF m_design;
    LayoutScale m_scale;
    double m_normalZoom = 1;
    // The normal window's placement (as placedGeometry counts it), and its size at scale 1,
    // to which Ctrl+0 returns.
    QRect m_normalPlacement;
    QSize m_sizeAtScaleOne;
    Qt::WindowStates m_stateBeforeFullScreen;
    double m_pendingZoom = 0; // set before the window was first shown
    Qt::WindowState m_openingState = Qt::WindowNoState;
};

// The program's windows that are loaded, in the order they were loaded.
QList<Form*> loadedForms();

// Ends the program at once: the event loop returns, no further event is delivered and no form
// is asked to unload.
void endProgram();

} // namespace platform
