// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tells a screen reader, once an action has ended, what the action brought that the keyboard
// focus alone does not tell: the result of a Check, or a new problem while the focus stays
// where it was. It speaks through a notification, a control of the window that is shown for
// assistive technology and draws nothing. News that comes while the window is not the active
// one (as it opens) waits until it is: a screen reader follows the active window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace platform {

class Notification;

class Announcer : public QObject {
    Q_OBJECT
public:
    // The notification is made a child of the given widget, at its top left corner, with no
    // size.
    explicit Announcer(QWidget* parent);

    // Has the news told once the action under way has ended, that is, once the event it runs
    // in has been handled, the toolkit's own moves of the focus included. The news is asked for
    // then, so what the rest of the action changes is in it; a later call within the same
    // action replaces the earlier one, so only the last news is told.
    // A control whose accessible description tells the news may be given: when the action has
    // moved the keyboard focus onto it, the screen reader says that description as it
    // announces the control, and nothing more is said.
    void announce(std::function<QString()> news, const QWidget* teller = nullptr);
    void announce(const QString& news) {
        announce([news] { return news; });
    }
    // Has the news told after what the action announces, even where the control the focus
    // arrived at tells that itself: news that no control's description holds. News given so
    // twice in one action is told in the order given.
    void announceAlso(const QString& news);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void settleFocusLater();
    void noteSettledFocus();
    void tellLater();
    void tell();

    Notification* m_notification;
    // The focus as it was when the program last waited for the learner: before the action.
    QPointer<QWidget> m_settledFocus;
    bool m_settling = false;
    QPointer<QWidget> m_focusBefore;
    std::function<QString()> m_news;
    QPointer<const QWidget> m_teller;
    QString m_also;
    bool m_pending = false;
    bool m_waitingForWindow = false;
};

} // namespace platform
