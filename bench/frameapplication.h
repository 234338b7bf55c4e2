// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An application that sees its windows' frames: a frame is an expose or update request of a
// top-level window during which some widget of that window painted, counted once the request's
// handling (and with it the backing store's flush) has returned.
#pragma once

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace bench {

class FrameApplication : public QApplication {
public:
    explicit FrameApplication(int& argc, char** argv)
        : QApplication(argc, argv) {}

    // Frames flushed so far, in all windows.
    long long frames() const { return m_frames; }
    // Called after each flushed frame, with the window that painted.
    std::function<void(QWidget*)> onFrame;

    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint && receiver->isWidgetType()) {
            m_paintedWindow = static_cast<QWidget*>(receiver)->window();
            return QApplication::notify(receiver, event);
        }
        if (type != QEvent::Expose && type != QEvent::UpdateRequest) {
            return QApplication::notify(receiver, event);
        }
        // The paints of one frame run inside the top-level's expose or update request; a nested
        // request of another window does not end the outer one's frame.
        const bool outermost = m_depth == 0;
        ++m_depth;
        if (outermost) {
            m_paintedWindow = nullptr;
        }
        const bool handled = QApplication::notify(receiver, event);
        --m_depth;
        if (outermost && m_paintedWindow &&
            (receiver == m_paintedWindow || receiver == m_paintedWindow->windowHandle())) {
            ++m_frames;
            QWidget* window = m_paintedWindow;
            m_paintedWindow = nullptr;
            if (onFrame) {
                onFrame(window);
            }
        }
        return handled;
    }

private:
    long long m_frames = 0;
    int m_depth = 0;
    QWidget* m_paintedWindow = nullptr;
};

} // namespace bench
