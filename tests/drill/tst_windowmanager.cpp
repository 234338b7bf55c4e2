// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// F11 under a real window manager, run on X11 with openbox by run_with_window_manager.sh:
// whatever state the window is in, and whoever put it there (the window manager, as its title
// bar's buttons or a pager ask it, or the program), the first F11 shows it full screen, or takes
// it out of full screen, and the second gives back the state it had. What the window manager
// says the window is (_NET_WM_STATE) and what the toolkit says must agree, round after round.
#include "program.h"

#include <QGuiApplication>
#include <QScreen>
#include <xcb/xcb.h>

namespace {

enum class Start { Normal, MaximisedByWindowManager, MaximisedByProgram, FullScreenByManager };

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection(),
        xcb_intern_atom(connection(), 0, static_cast<std::uint16_t>(qstrlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

// The window's state as the window manager has set it on the window.
Qt::WindowStates managerState(const QWidget& window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection(),
        xcb_get_property(connection(), 0, static_cast<xcb_window_t>(window.winId()),
                         atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32),
        nullptr);
    Qt::WindowStates state;
    if (reply) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int index = 0; index < count; ++index) {
            if (atoms[index] == atom("_NET_WM_STATE_FULLSCREEN")) {
                state |= Qt::WindowFullScreen;
            } else if (atoms[index] == atom("_NET_WM_STATE_MAXIMIZED_VERT")) {
                state |= Qt::WindowMaximized;
            }
        }
        std::free(reply);
    }
    return state;
}

// Asks the window manager to add a state to the window, as its maximise button or a pager does:
// a _NET_WM_STATE message to the root window, from a pager.
void askWindowManager(const QWidget& window, const char* first, const char* second = nullptr) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = atom("_NET_WM_STATE");
    message.data.data32[0] = 1; // add
    message.data.data32[1] = atom(first);
    message.data.data32[2] = second ? atom(second) : xcb_atom_t{XCB_ATOM_NONE};
    message.data.data32[3] = 2; // from a pager, which a window manager always obeys
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
    // Checked, so that the request has reached the server before the test waits on its effect.
    const xcb_void_cookie_t sent = xcb_send_event_checked(connection(), 0, root,
                                                          XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                                                              XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                                          reinterpret_cast<const char*>(&message));
    std::free(xcb_request_check(connection(), sent));
}

// Whether the window is in the state by the window manager's word and the toolkit's alike.
bool isIn(const QWidget& window, Qt::WindowStates state) {
    // Full screen, a window manager may keep or drop the maximised flags underneath.
    const Qt::WindowStates shown = state & Qt::WindowFullScreen ? Qt::WindowFullScreen : state;
    auto seen = [&shown](Qt::WindowStates said) {
        return shown & Qt::WindowFullScreen ? bool(said & Qt::WindowFullScreen) : said == shown;
    };
    return seen(managerState(window)) && seen(window.windowState() & ~Qt::WindowActive);
}

// A moment for the toolkit to take in what the window manager has said, as a learner takes in
// the window before pressing a key: the toolkit reads the window's state when it handles the
// window manager's notice, not when the notice was sent, and passes on a state only when it
// differs from the last it passed on, so a notice still pending when the next change is asked
// for would be read as that change's and the change itself never passed on.
void settle(const QWidget& window, Qt::WindowStates state) {
    QTest::qWait(150);
    QVERIFY(isIn(window, state));
}

QByteArray stateName(Qt::WindowStates state) {
    return state & Qt::WindowFullScreen  ? "full screen"
           : state & Qt::WindowMaximized ? "maximised"
                                         : "normal";
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { QVERIFY(m_folder.renew()); }
    void fullScreenKeyAtTheFirstPress_data();
    void fullScreenKeyAtTheFirstPress();

private:
    StoreFolder m_folder;
};

void TestWindowManager::initTestCase() {
    if (!connection()) {
        QSKIP("not on X11: run_with_window_manager.sh runs this on Xvfb with openbox");
    }
}

void TestWindowManager::fullScreenKeyAtTheFirstPress_data() {
    QTest::addColumn<Start>("start");
    QTest::newRow("normal") << Start::Normal;
    QTest::newRow("maximised by the window manager") << Start::MaximisedByWindowManager;
    QTest::newRow("maximised by the program") << Start::MaximisedByProgram;
    QTest::newRow("full screen by the window manager") << Start::FullScreenByManager;
}

void TestWindowManager::fullScreenKeyAtTheFirstPress() {
    QFETCH(Start, start);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const QRect normal = window.geometry();
    // The race that lost the first F11 came and went; ten rounds find it where it is.
    for (int round = 0; round < 10; ++round) {
        Qt::WindowStates before = Qt::WindowNoState;
        switch (start) {
        case Start::Normal:
            break;
        case Start::MaximisedByWindowManager:
            askWindowManager(window, "_NET_WM_STATE_MAXIMIZED_VERT",
                             "_NET_WM_STATE_MAXIMIZED_HORZ");
            before = Qt::WindowMaximized;
            break;
        case Start::MaximisedByProgram:
            window.showMaximized();
            before = Qt::WindowMaximized;
            break;
        case Start::FullScreenByManager:
            askWindowManager(window, "_NET_WM_STATE_FULLSCREEN");
            before = Qt::WindowFullScreen;
            break;
        }
        QTRY_VERIFY2(isIn(window, before), "round " + QByteArray::number(round) + ": " +
                                               stateName(managerState(window)) + ", not " +
                                               stateName(before));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        settle(window, before);

        // The first press goes to full screen, or out of it to the state the window had.
        const Qt::WindowStates pressed =
            before & Qt::WindowFullScreen ? Qt::WindowNoState : Qt::WindowFullScreen;
        QTest::keyClick(&window, Qt::Key_F11);
        QTRY_VERIFY2(isIn(window, pressed),
                     "round " + QByteArray::number(round) + ": " + stateName(before) + ", F11: " +
                         stateName(managerState(window)) + ", not " + stateName(pressed));
        // The window manager's word is kept a while: the state asked for does not fall back.
        QTest::qWait(100);
        QVERIFY2(isIn(window, pressed), "round " + QByteArray::number(round) + ": fell back");
        if (pressed & Qt::WindowFullScreen) {
            QTRY_COMPARE(window.geometry(), window.screen()->geometry());
        }
        // Its pair gives the state back.
        QTest::keyClick(&window, Qt::Key_F11);
        QTRY_VERIFY2(isIn(window, before), "round " + QByteArray::number(round) +
                                               ": F11 again: " + stateName(managerState(window)) +
                                               ", not " + stateName(before));
        // Back to normal for the next round, at the normal window's place.
        if (before != Qt::WindowNoState) {
            settle(window, before);
            window.showNormal();
        }
        QTRY_VERIFY(isIn(window, Qt::WindowNoState));
        QTRY_COMPARE(window.geometry(), normal);
        settle(window, Qt::WindowNoState);
    }
}

QTEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
