// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program.h"

#include <QDir>
#include <QGuiApplication>

namespace {

// Starts the program's main window inside a test and drives it with simulated mouse and key
// events. Every constructor ends in the one that takes a session pointer, which runs Main(), looks
// up the controls and waits for the window. The free functions then click, type and read the texts
// shown. Settings pass through an INI file: it is written here before the module is built, and
// stored() reads the same path afterwards.
platform::SettingsLocation prepared(const QString& path, const std::map<QString, QString>& stored) {
    // Written by the toolkit's own settings class, as earlier versions of Orlimo wrote them.
    if (!stored.empty()) {
        // The object's destructor writes the file at the end of this block, so the values are on
        // disk before the location is returned.
        QSettings file(path, QSettings::IniFormat);
        for (const auto& [key, text] : stored) {
            file.setValue(QStringLiteral("Settings/") + key, text);
        }
    }
    return {path, QString(), QDir::homePath()};
}

} // namespace

Program::Program(const QString& folder, const std::map<QString, QString>& stored)
    : Program(prepared(folder + QStringLiteral("/Orlimo.conf"), stored)) {}

Program::Program(const platform::SettingsLocation& location)
    : Program(location, nullptr) {}

// With no values to store, prepared() writes nothing, and a settings file already in the folder
// stays as it is.
Program::Program(const QString& folder, lab::Session& lab)
    : Program(prepared(folder + QStringLiteral("/Orlimo.conf"), {}), &lab) {}

Program::Program(const platform::SettingsLocation& location, lab::Session& lab)
    : Program(location, &lab) {}

// Without a session the member m_noLab stands in. Members are initialised in the order the class
// declares them, so m_noLab has to come before m_lab, m_lab before m_random, and all that m_module
// is given before m_module.
Program::Program(const platform::SettingsLocation& location, lab::Session* lab)
    : storePath(location.userFile)
    , m_lab(lab ? *lab : m_noLab)
    , m_random(m_lab.problemSeed())
    , m_settings(location)
    , m_module(m_random, m_settings, m_lab) {
    m_module.Main();
    frmMain* window = m_module.mainForm.get();
    m_controls.emplace(*window);
    // Neither wait ends the test: a window that is not exposed or not active leaves a warning in
    // the output, which helps explain a later failure.
    if (!QTest::qWaitForWindowExposed(window)) {
        qWarning("the window was not exposed");
    }
    // A Wayland compositor activates windows of its own accord, never at a client's asking.
    if (!QGuiApplication::platformName().startsWith(u"wayland")) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            qWarning("the window did not become active");
        }
    }
}

QString Program::stored(const QString& key) const {
    QSettings file(storePath, QSettings::IniFormat);
    // A key that is not in the file reads as an empty string.
    return file.value(QStringLiteral("Settings/") + key).toString();
}

qint64 shownNumber(const QString& text) {
    // Text that is not a whole number gives 0, the same as a 0 on screen.
    return text.trimmed().toLongLong();
}

QString inScript(const QString& ascii, char16_t zero) {
    QString text = ascii;
    for (QChar& c : text) {
        if (c >= u'0' && c <= u'9') {
            // Keeps the digit's distance from zero: with U+0660 as the zero, '3' becomes U+0663.
            // Other characters, such as a minus sign, stay as they are.
            c = QChar(char16_t(zero + (c.unicode() - u'0')));
        }
    }
    return text;
}

void click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
}

std::pair<qint64, qint64> problemOn(frmMain& window) {
    const WindowControls ui(window);
    return {shownNumber(ui.firstNumber->text()), shownNumber(ui.secondNumber->text())};
}

void raiseDigits(platform::VScrollBar* selector) {
    // Clicks three pixels below the top row; lowerDigits() mirrors it three above the bottom one,
    // so a selector 40 high is clicked at 3 or at 36.
    QTest::mouseClick(selector, Qt::LeftButton, {}, QPoint(selector->width() / 2, 3));
}

void lowerDigits(platform::VScrollBar* selector) {
    QTest::mouseClick(selector, Qt::LeftButton, {},
                      QPoint(selector->width() / 2, selector->height() - 4));
}

// The value is read again after every click. The count has to be one the selector can reach, since
// the loops end only on reaching it.
void setDigits(platform::VScrollBar* selector, int count) {
    while (selector->scrollValue() < count) {
        raiseDigits(selector);
    }
    while (selector->scrollValue() > count) {
        lowerDigits(selector);
    }
}

void typeAnswer(frmMain& window, const QString& text) {
    const WindowControls ui(window);
    click(ui.txtAttempt);
    QTest::keyClicks(ui.txtAttempt, text);
}

void typeKeys(QWidget* control, const QString& text) {
    for (QChar c : text) {
        if (c == u'\n') {
            QTest::keyClick(control, Qt::Key_Return);
        } else if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(control, c.toLatin1());
        } else {
            // Characters outside printable ASCII, such as U+0663, have no key code to click here,
            // so they travel as the event's text under an unknown key.
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void pressAccessKey(frmMain& window, Qt::Key key) {
    QTest::keyClick(&window, key, Qt::AltModifier);
}

void answerTheSum(frmMain& window, bool right) {
    const auto [number1, number2] = problemOn(window);
    // With 7 and 5 shown this types 12, or 13 for a wrong answer. It presses no key to submit it.
    typeAnswer(window, QString::number(right ? number1 + number2 : number1 + number2 + 1));
}

bool isMarkedWrong(frmMain& window) {
    const WindowControls ui(window);
    // isVisible() is also false while a parent is hidden, so the window has to be on screen for
    // this to be true.
    return ui.Line1->isVisible() && ui.Line2->isVisible() && ui.lblWrong->isVisible();
}

QWidget* controlNamed(frmMain& window, const QString& name) {
    // Searches nested children too, and gives null when no widget has the name.
    return window.findChild<QWidget*>(name);
}
