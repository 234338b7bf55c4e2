// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcer.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QStringList>
#include <QVersionNumber>
#include <QWidget>
#include <utility>

namespace platform {

// The control that speaks: a screen reader says a notification when it appears. The news is
// the text of a label inside it, not its name: a screen reader shows that text on a braille
// display and keeps it in its list of notifications, and for a notification with only a name
// it has an empty line for both.
class Notification : public QWidget {
    Q_OBJECT
public:
    explicit Notification(QWidget* parent)
        : QWidget(parent)
        , m_news(new QLabel(this)) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        m_news->setTextFormat(Qt::PlainText);
        m_news->setGeometry(0, 0, 0, 0);
        QWidget::setVisible(false);
    }

    // Hidden first, so that it appears anew even while it still shows the last news.
    void tell(const QString& news) {
        hide();
        m_news->setText(news);
        show();
    }

private:
    QLabel* m_news;
};

namespace {

QAccessibleInterface* notificationInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(Notification::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

// Qt 6.4's AT-SPI bridge sends a description change with the object in place of the new text,
// and screen readers drop it; a bridge that sends the text has the focused control's new
// description said by the screen reader itself.
bool toolkitTellsDescriptionChanges() {
    return QLibraryInfo::version() >= QVersionNumber(6, 5);
}

} // namespace

Announcer::Announcer(QWidget* parent)
    : QObject(parent)
    , m_notification(new Notification(parent)) {
    // Once for the program: the toolkit asks the factory for every control it meets.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(notificationInterface);
        return true;
    }();
    (void)factoryInstalled;
    m_settledFocus = QApplication::focusWidget();
    connect(qApp, &QApplication::focusChanged, this, &Announcer::settleFocusLater);
    // A click is one action from press to release: the press may move the focus onto what is
    // clicked and the click's handler move it on again.
    qApp->installEventFilter(this);
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        settleFocusLater();
    } else if (event->type() == QEvent::WindowActivate && m_waitingForWindow &&
               watched == m_notification->window()) {
        m_waitingForWindow = false;
        tellLater();
    }
    return QObject::eventFilter(watched, event);
}

void Announcer::settleFocusLater() {
    if (!m_settling) {
        m_settling = true;
        QMetaObject::invokeMethod(this, &Announcer::noteSettledFocus, Qt::QueuedConnection);
    }
}

void Announcer::announce(std::function<QString()> news, const QWidget* teller) {
    m_news = std::move(news);
    m_teller = teller;
    tellLater();
}

void Announcer::announceAlso(const QString& news) {
    // Within one action, each piece of news is told, in the order given.
    m_also = m_also.isEmpty() ? news : m_also + u' ' + news;
    tellLater();
}

void Announcer::tellLater() {
    if (!m_pending) {
        m_pending = true;
        m_focusBefore = m_settledFocus;
        QMetaObject::invokeMethod(this, &Announcer::tell, Qt::QueuedConnection);
    }
}

void Announcer::noteSettledFocus() {
    m_settling = false;
    // While a button is held the click has not ended; its release settles the focus.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        m_settledFocus = QApplication::focusWidget();
    }
}

void Announcer::tell() {
    m_pending = false;
    if (!m_notification->window()->isActiveWindow()) {
        m_waitingForWindow = true;
        return;
    }
    const QWidget* focus = QApplication::focusWidget();
    // A screen reader announces the control the focus arrived at, its description included;
    // where the focus stayed on it, only a bridge that carries description changes tells it.
    const bool toldByTeller = m_teller && focus == m_teller &&
                              (focus != m_focusBefore || toolkitTellsDescriptionChanges());
    QStringList news;
    if (m_news && !toldByTeller) {
        news << m_news();
    }
    news << std::exchange(m_also, QString());
    m_news = nullptr;
    m_teller = nullptr;
    news.removeAll(QString());
    if (!news.isEmpty()) {
        m_notification->tell(news.join(u' '));
    }
}

} // namespace platform

#include "announcer.moc"
