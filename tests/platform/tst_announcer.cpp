// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The announcer on its own, in a window of two text fields: when news is told, how a screen
// reader finds it in the notification, when the control the focus moves to tells it instead,
// news told after that, and news that waits for its window to be the active one.
#include "announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QTest>
#include <QVersionNumber>

namespace {

// What a screen reader reads, shows in braille and keeps of a notification: the texts of the
// labels inside it, which it takes when the notification is not named by the news itself.
QString newsIn(QAccessibleInterface* notification) {
    QStringList texts;
    for (int index = 0; index < notification->childCount(); ++index) {
        QAccessibleInterface* child = notification->child(index);
        if (child->role() == QAccessible::StaticText && !child->state().invisible) {
            texts.append(child->text(QAccessible::Name));
        }
    }
    return notification->text(QAccessible::Name).isEmpty() ? texts.join(u' ') : QString();
}

// A window whose announcer records what its notification was shown with.
class Window : public QWidget {
public:
    Window()
        : first(new QLineEdit(this))
        , second(new QLineEdit(this))
        , announcer(new platform::Announcer(this)) {
        second->move(0, 40);
        for (QWidget* child : findChildren<QWidget*>()) {
            QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(child);
            if (interface && interface->role() == QAccessible::Notification) {
                child->installEventFilter(this);
                ++notifications;
            }
        }
        show();
        activateWindow();
    }

    // Lets the program wait for the learner again: queued work runs.
    void settle() {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
        }
    }

    QLineEdit* first;
    QLineEdit* second;
    platform::Announcer* announcer;
    int notifications = 0;
    QStringList told;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            told.append(newsIn(QAccessible::queryAccessibleInterface(watched)));
        }
        return false;
    }
};

} // namespace

class TestAnnouncer : public QObject {
    Q_OBJECT
private slots:
    void toldOnceTheActionHasEnded();
    void newsIsTakenWhenTold();
    void focusArrivingAtTheTellerTellsIt();
    void focusStayingOnTheTeller();
    void emptyNewsIsNotTold();
    void alsoIsToldAfterTheNews();
    void newsWaitsForTheActiveWindow();
};

void TestAnnouncer::toldOnceTheActionHasEnded() {
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.notifications, 1);
    window.announcer->announce(QStringLiteral("first news"));
    window.announcer->announce(QStringLiteral("last news"));
    QCOMPARE(window.told, QStringList{});
    window.settle();
    QCOMPARE(window.told, QStringList{"last news"});
    // The same news again, in a later action, is told again.
    window.announcer->announce(QStringLiteral("last news"));
    window.settle();
    QCOMPARE(window.told, (QStringList{"last news", "last news"}));
}

void TestAnnouncer::newsIsTakenWhenTold() {
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QString news = QStringLiteral("3 plus 4");
    window.announcer->announce([&news] { return news; });
    news = QStringLiteral("3 plus 8");
    window.settle();
    QCOMPARE(window.told, QStringList{"3 plus 8"});
}

void TestAnnouncer::focusArrivingAtTheTellerTellsIt() {
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.first->setFocus();
    window.settle();
    window.second->setFocus();
    window.announcer->announce([] { return QStringLiteral("news"); }, window.second);
    window.settle();
    QCOMPARE(window.told, QStringList{});
    // Arriving elsewhere, the focus tells nothing of it.
    window.first->setFocus();
    window.announcer->announce([] { return QStringLiteral("news"); }, window.second);
    window.settle();
    QCOMPARE(window.told, QStringList{"news"});
}

void TestAnnouncer::focusStayingOnTheTeller() {
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.second->setFocus();
    window.settle();
    window.announcer->announce([] { return QStringLiteral("news"); }, window.second);
    window.settle();
    // Only a bridge that carries description changes has the screen reader tell the new
    // description of the control that kept the focus.
    const bool toldByTheBridge = QLibraryInfo::version() >= QVersionNumber(6, 5);
    QCOMPARE(window.told, toldByTheBridge ? QStringList{} : QStringList{"news"});
}

void TestAnnouncer::emptyNewsIsNotTold() {
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.announcer->announce(QString());
    window.settle();
    QCOMPARE(window.told, QStringList{});
}

// News that no control describes is told after the news of the action, and alone where the
// control the focus arrived at tells that; once.
void TestAnnouncer::alsoIsToldAfterTheNews() {
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.first->setFocus();
    window.settle();
    window.second->setFocus();
    window.announcer->announce([] { return QStringLiteral("Wrong."); }, window.second);
    window.announcer->announceAlso(QStringLiteral("Not saved."));
    window.settle();
    QCOMPARE(window.told, QStringList{"Not saved."});
    window.first->setFocus();
    window.announcer->announceAlso(QStringLiteral("Not saved."));
    window.announcer->announce([] { return QStringLiteral("Right."); }, window.second);
    window.settle();
    QCOMPARE(window.told, (QStringList{"Not saved.", "Right. Not saved."}));
    // Told, it is not told again with the next news.
    window.announcer->announce(QStringLiteral("40 plus 2"));
    window.settle();
    QCOMPARE(window.told, (QStringList{"Not saved.", "Right. Not saved.", "40 plus 2"}));
}

// News for a window that is not the active one, as a window opening is not yet, waits until it
// is: a screen reader follows the active window.
void TestAnnouncer::newsWaitsForTheActiveWindow() {
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window.announcer->announceAlso(QStringLiteral("Not saved."));
    window.settle();
    QCOMPARE(window.told, QStringList{});
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.settle();
    QCOMPARE(window.told, QStringList{"Not saved."});
}

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
