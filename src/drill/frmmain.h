// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill's one window: its controls, the drill state, and the procedures and event handlers
// that draw problems, mark answers and re-label the window by language.
// How the rooms fit together, where state lives and how a click reaches the screen:
// docs/architecture.md.
#pragma once

#include "exactnumber.h"
#include "form.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

class QAction;
class QGroupBox;
class QMenu;

namespace platform {
class Announcer;
class CaptionedControl;
class CommandButton;
class Label;
class Line;
class OptionButton;
class RandomSource;
class SettingsStore;
class TextBox;
class ToolbarStrip;
class VScrollBar;
} // namespace platform

class frmMain : public platform::Form {
    Q_OBJECT
public:
    frmMain(platform::RandomSource& random, platform::SettingsStore& settings);

    // Indices of the control arrays. The operation options are indexed by drill::Operation and
    // the language options by captions::Language.
    enum NumberIndex : std::size_t { firstNumber, secondNumber };
    enum CommandIndex : std::size_t { checkCommand, nextCommand, exitCommand };

    // Controls, named and indexed as the window describes them; each carries its name, with
    // the index of an array in brackets ("cmdCheck(2)"), as its objectName.
    QMenu* mnuFile;
    QAction* mnuExit;
    platform::ToolbarStrip* tbToolBar;
    std::array<platform::OptionButton*, 5> optLanguage;
    QGroupBox* Frame1;
    std::array<platform::OptionButton*, 4> optOperator;
    platform::Label* lblMessage;
    platform::Label* lblMarksMessage;
    platform::Label* lblMarks;
    platform::Label* lblDigits;
    std::array<platform::Label*, 2> lblNumber;
    platform::Label* lblSign;
    std::array<platform::TextBox*, 2> txtDigits;
    std::array<platform::VScrollBar*, 2> vscDigits;
    platform::Line* Line3;
    platform::Label* lblAnswer;
    platform::TextBox* txtAttempt;
    platform::TextBox* txtAnswer;
    platform::Line* Line1;
    platform::Line* Line2;
    platform::Label* lblWrong;
    std::array<platform::CommandButton*, 3> cmdCheck;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    // The window's areas, each made with its controls' places, fonts, values and names.
    void createMenu();
    void createLanguageStrip();
    void createOperationFrame();
    void createMarks();
    void createProblem();
    void createAnswerArea();
    void createCommands();
    void setUpTabOrder();
    void connectEvents();

    void getLanguage();
    void getOperator();
    void getNumber1();
    void getNumber2();
    void getResult();
    void getReadyToAnswer();
    void getMessageCaption();
    void getCaptions();
    void describeProblem();

    void optLanguage_Click(int index);
    void optOperator_Click(int index);
    void vscDigits_Change(int index);
    void cmdCheck_Click(int index);
    void mnuExit_Click();

    // The room the client area needs to show every control, from its top left corner.
    QSize controlsExtent() const;
    // The index of the selected operation option.
    std::size_t selectedOperator() const;

    platform::RandomSource& m_random;
    platform::SettingsStore& m_settings;
    // Tells a screen reader the results of a Check and each new problem.
    platform::Announcer* m_announcer;

    // The drill state.
    double number1 = 0;
    std::int32_t number2 = 0;
    platform::ExactNumber result;
    std::int64_t attempts = 0;
    std::int32_t correctAnswers = 0;
    QString language;
    QString operation;
};
