// A started program for the window tests: the real start-up routine, its own random source and
// a settings store in a folder the test owns, so the user's own store is never touched.
#pragma once

#include "drill/module1.h"
#include "platform/numbertext.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <map>

// The folder of a test's settings store, made anew for every test function (from its init()),
// so no test starts from what another one stored.
class StoreFolder {
public:
    bool renew() {
        m_folder = std::make_unique<QTemporaryDir>();
        return m_folder->isValid();
    }
    QString path() const { return m_folder->path(); }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

class Program {
public:
    // Starts the program with a store in the folder, holding the given keys of "Settings".
    explicit Program(const QString& folder, const std::map<QString, QString>& stored = {})
        : Program(prepared(folder + QStringLiteral("/Orlimo.conf"), stored)) {}
    // Starts the program with a store at the location, as the files there are.
    explicit Program(const platform::SettingsLocation& location)
        : storePath(location.userFile)
        , m_settings(location)
        , m_module(m_random, m_settings) {
        m_module.Main();
        frmMain* window = m_module.mainForm.get();
        if (!QTest::qWaitForWindowExposed(window)) {
            qWarning("the window was not exposed");
        }
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            qWarning("the window did not become active");
        }
    }

    frmMain& window() { return *m_module.mainForm; }

    // What the store file holds under "Settings", read afresh.
    QString stored(const QString& key) const {
        QSettings file(storePath, QSettings::IniFormat);
        return file.value(QStringLiteral("Settings/") + key).toString();
    }

    const QString storePath;

private:
    static platform::SettingsLocation prepared(const QString& path,
                                               const std::map<QString, QString>& stored) {
        // Written by the toolkit's own settings class, as earlier versions of Orlimo wrote them.
        if (!stored.empty()) {
            QSettings file(path, QSettings::IniFormat);
            for (const auto& [key, text] : stored) {
                file.setValue(QStringLiteral("Settings/") + key, text);
            }
        }
        return {path, QString(), QDir::homePath()};
    }

    platform::RandomSource m_random;
    platform::SettingsStore m_settings;
    Module1 m_module;
};

// The whole number a right-aligned number label or box shows.
inline qint64 shownNumber(const QString& text) {
    return text.trimmed().toLongLong();
}

// Clicks a button, option or other control where a learner would.
inline void click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
}

// The two numbers of the problem on screen.
inline std::pair<qint64, qint64> problemOn(frmMain& window) {
    return {shownNumber(window.lblNumber[0]->text()), shownNumber(window.lblNumber[1]->text())};
}

// Clicks the up or down arrow of a digit selector.
inline void raiseDigits(platform::VScrollBar* selector) {
    QTest::mouseClick(selector, Qt::LeftButton, {}, QPoint(selector->width() / 2, 3));
}
inline void lowerDigits(platform::VScrollBar* selector) {
    QTest::mouseClick(selector, Qt::LeftButton, {},
                      QPoint(selector->width() / 2, selector->height() - 4));
}
// Clicks the arrows until the selector shows the count.
inline void setDigits(platform::VScrollBar* selector, int count) {
    while (selector->value() < count) {
        raiseDigits(selector);
    }
    while (selector->value() > count) {
        lowerDigits(selector);
    }
}

// Types into the answer box as a learner would, after clicking into it.
inline void typeAnswer(frmMain& window, const QString& text) {
    click(window.txtAttempt);
    QTest::keyClicks(window.txtAttempt, text);
}
