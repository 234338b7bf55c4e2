// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A started program for the window tests, benchmarks and the screenshot tool: the real start-up
// routine, its own random source and a settings store in a folder the caller owns, so the
// user's own store is never touched; and the ways a learner works the window.
#pragma once

#include "commandbutton.h"
#include "frmmain.h"
#include "label.h"
#include "line.h"
#include "module1.h"
#include "optionbutton.h"
#include "randomsource.h"
#include "session.h"
#include "settingsstore.h"
#include "textbox.h"
#include "toolbarstrip.h"
#include "vscrollbar.h"
#include "windowcontrols.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <optional>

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
    explicit Program(const QString& folder, const std::map<QString, QString>& stored = {});
    // Starts the program with a store at the location, as the files there are.
    explicit Program(const platform::SettingsLocation& location);
    // The same with the lab's start choices and record, as main() hands them to the window;
    // the random source is seeded as the session asks.
    Program(const QString& folder, lab::Session& lab);
    Program(const platform::SettingsLocation& location, lab::Session& lab);

    frmMain& window() { return *m_module.mainForm; }
    // The window's controls, found by their names once the window is shown.
    const WindowControls& ui() const { return *m_controls; }

    // What the store file holds under "Settings", read afresh.
    QString stored(const QString& key) const;

    const QString storePath;

private:
    Program(const platform::SettingsLocation& location, lab::Session* lab);

    lab::Session m_noLab; // for a program started without a lab of the caller's
    lab::Session& m_lab;
    platform::RandomSource m_random;
    platform::SettingsStore m_settings;
    Module1 m_module;
    std::optional<WindowControls> m_controls;
};

// The whole number a right-aligned number label or box shows.
qint64 shownNumber(const QString& text);

// The ASCII digits of a text in the script whose zero is given (u'\u0966' for Devanagari).
QString inScript(const QString& ascii, char16_t zero);

// Clicks a button, option or other control where a learner would.
void click(QWidget* control);

// The two numbers of the problem on screen.
std::pair<qint64, qint64> problemOn(frmMain& window);

// Clicks the up or down arrow of a digit selector.
void raiseDigits(platform::VScrollBar* selector);
void lowerDigits(platform::VScrollBar* selector);
// Clicks the arrows until the selector shows the count.
void setDigits(platform::VScrollBar* selector, int count);

// Types into the answer box as a learner would, after clicking into it.
void typeAnswer(frmMain& window, const QString& text);

// Types into the control key by key, where the focus already is: ASCII as its keys, a line
// break as Return, any other character as a keyboard layout for its script or an input method
// delivers it, a key event that carries the character.
void typeKeys(QWidget* control, const QString& text);

// Presses the access key Alt+KEY, as a learner reaches a button by its underlined letter.
void pressAccessKey(frmMain& window, Qt::Key key);

// Types the sum of the two numbers on screen, or one more than it when not right: the answer
// to the problem while the operation is Add, as the window opens.
void answerTheSum(frmMain& window, bool right);

// Whether the window shows a checked answer as wrong: the red cross and the wrong label.
bool isMarkedWrong(frmMain& window);

// The control the window names so ("cmdCheck(2)", "lblWrong"), or null.
QWidget* controlNamed(frmMain& window, const QString& name);
