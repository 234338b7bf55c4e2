// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's controls as tests, benchmarks and tools reach them: found by the names the window
// gives them ("lblMarks", "cmdCheck(1)"), and held under names that say what each one is, so a
// test reads "click(ui.next)" where the window has an array element.
#pragma once

#include "languagecaptions.h"
#include "operation.h"

#include <array>

class QAction;
class QGroupBox;
class QMenu;
class QWidget;

namespace platform {
class CommandButton;
class Label;
class Line;
class OptionButton;
class TextBox;
class ToolbarStrip;
class VScrollBar;
} // namespace platform

class WindowControls {
public:
    // Finds every control of the window; a control it cannot find fails the running test.
    explicit WindowControls(const QWidget& window);

    platform::OptionButton* language(captions::Language language) const;
    platform::OptionButton* operation(arithmetic::Operation operation) const;

    QMenu* mnuFile;
    QAction* mnuExit;
    platform::ToolbarStrip* tbToolBar;
    // By captions::Language and arithmetic::Operation, for tests that go through them all.
    std::array<platform::OptionButton*, captions::languageCount> optLanguage;
    QGroupBox* Frame1;
    std::array<platform::OptionButton*, arithmetic::operationCount> optOperator;
    platform::Label* lblMessage;
    platform::Label* lblMarksMessage;
    platform::Label* lblMarks;
    platform::Label* lblDigits;
    platform::Label* lblSign;
    platform::Label* lblAnswer;
    platform::Label* lblWrong;
    platform::TextBox* txtAttempt;
    platform::TextBox* txtAnswer;
    platform::Line* Line1;
    platform::Line* Line2;
    platform::Line* Line3;

    // The two numbers of the problem, lblNumber(0) above lblNumber(1), each with its digit
    // count (txtDigits) and the selector that sets it (vscDigits).
    platform::Label* firstNumber;
    platform::Label* secondNumber;
    platform::TextBox* firstDigitsBox;
    platform::TextBox* secondDigitsBox;
    platform::VScrollBar* firstDigits;
    platform::VScrollBar* secondDigits;
    // The same, first and second, for tests that go through both.
    std::array<platform::Label*, 2> numbers;
    std::array<platform::TextBox*, 2> digitBoxes;
    std::array<platform::VScrollBar*, 2> digitSelectors;

    // cmdCheck(0) to cmdCheck(2), and the three in that order.
    platform::CommandButton* check;
    platform::CommandButton* next;
    platform::CommandButton* exit;
    std::array<platform::CommandButton*, 3> commands;
};
