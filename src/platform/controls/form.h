// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A program window: loaded once before it is first shown, placed by its outer frame in twips,
// and asked before it unloads.
#pragma once

#include <QMainWindow>
#include <QMargins>

namespace platform {

class Form : public QMainWindow {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Loads the form (running Form_Load) the first time, then shows it, not modal.
    void showForm();
    // Closes the form as its title bar's close button would, running Form_Unload.
    void unload() { close(); }

    // The outer window (frame included) in screen twips.
    float leftTwips() const;
    float topTwips() const;
    float widthTwips() const;
    float heightTwips() const;
    void setLeftTwips(float twips);
    void setTopTwips(float twips);
    void setWidthTwips(float twips);
    void setHeightTwips(float twips);

    // The area below the menu bar in which the controls are placed.
    QWidget* clientArea() const { return m_clientArea; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload(bool& cancel) { (void)cancel; }

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Installs the application's style that reads no picture through the image-format plugins;
    // returns the parent.
    static QWidget* withPluginFreeStyle(QWidget* parent);
    // The window manager's frame around the window, as it is now.
    QMargins windowFrame() const;
    void applyOuterSize();
    void keepOnScreen();
    void boundLiveSize(const QMargins& frame);
    QSize largestOuterSize() const;

    QWidget* m_clientArea;
    bool m_loaded = false;
    // The outer size asked for; the frame's size is known only once the window is shown (and
    // framed by the window manager), so the inner size is corrected whenever it becomes known.
    QSize m_outerSize;
    QMargins m_appliedFrame;
};

// The program's windows that are loaded, in the order they were loaded.
QList<Form*> loadedForms();

// Ends the program at once: the event loop returns, no further event is delivered and no form
// is asked to unload.
void endProgram();

} // namespace platform
