// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A form's own keys: Ctrl+= and Ctrl++ (and the desktop's zoom-in keys) draw the drill a zoom
// step larger, Ctrl+- (and the zoom-out keys) a step smaller, Ctrl+0 at its design size, and F11
// (and the desktop's full-screen keys) shows the window full screen and back as it was before,
// whoever made it so: the keys, the program or the window manager.
#pragma once

#include <QObject>

namespace platform {

class Form;

class WindowKeys : public QObject {
    Q_OBJECT
public:
    // The keys work while the form's window is the active one.
    explicit WindowKeys(Form* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zoomBy(int steps);
    void toggleFullScreen();

    Form* m_form;
    // The last state the window was in that was not full screen (normal or maximised).
    Qt::WindowStates m_stateBeforeFullScreen;
};

} // namespace platform
