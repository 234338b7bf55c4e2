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
#include "keypad.h"
#include "languagecaptions.h"
#include "operation.h"
#include "problem.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QAction;
class QGroupBox;
class QMenu;

namespace platform {
class Announcer;
class CaptionedControl;
class CommandButton;
class Label;
class Line;
class ListBox;
class NoticeLabel;
class OptionButton;
class RandomSource;
class SettingsStore;
class TextBox;
class ToolbarStrip;
class VScrollBar;
} // namespace platform

namespace captions {
struct KeypadWords;
} // namespace captions

namespace lab {
class Session;
} // namespace lab

class frmMain : public platform::Form {
    Q_OBJECT
public:
    // The lab gives the start choices and takes each Check for its record.
    explicit frmMain(platform::RandomSource& random, platform::SettingsStore& settings,
                     lab::Session& lab);

protected:
    // Runs once, before the window is first shown: applies the stored placement and draws the
    // first problem for the language and operation selected at design, or chosen by the lab.
    void Form_Load() override;
    // Runs when the window is closed from its frame: saves the placement unless minimized.
    void Form_Unload(bool& cancel) override;

private:
    // Indices of the control arrays. The operation options are indexed by arithmetic::Operation and
    // the language options by captions::Language.
    enum NumberIndex : std::size_t { firstNumber, secondNumber };
    enum CommandIndex : std::size_t { checkCommand, nextCommand, exitCommand };

    // The window's areas, each made with its controls' places, fonts, values and names.
    void createMenu();
    void createLanguageStrip();
    void createOperationFrame();
    void createMarks();
    void createProblem();
    void createAnswerArea();
    void createCommands();
    // The on-screen keypad beside the answer area, made only when the lab turns it on.
    void createKeypad();
    // The notice along the window's foot that the answers are not being saved, made only when
    // the lab records, and hidden until the record fails.
    void createRecordNotice();
    // The class list's page over the drill, made only when the lab names a class list that can
    // be read, until a learner is picked from it; the label that then shows the name picked.
    void createRoster();
    // The notice along the window's foot that the class list the lab names cannot be read,
    // made only then.
    void createRosterProblem();
    void setUpTabOrder();
    void connectEvents();

    // Selects the language, operation and digit counts the lab chose for the start, before
    // Form_Load reads them; nothing is drawn or relabelled.
    void getStartChoices();
    // Labels the window for the language and operation the lab chose, as choosing them does;
    // at load.
    void getStartCaptions();
    // Sets language from the selected language option; at load and on a language change.
    void getLanguage();
    // Sets operation from the selected operation option; at load and on an operation change.
    void getOperator();
    // Draws the next problem: the one the practice asks for when the lab chose the practice of
    // facts and it asks for one, else with getNumber1 and getNumber2; at load and on Next.
    void getNextProblem();
    // Draws the upper number for the first digit count and shows it with that count; at load,
    // on Next and when the first count changes.
    void getNumber1();
    // Draws the lower number for the second digit count (below the upper one when subtracting,
    // never 0 when dividing, the count lowered to the first when subtracting) and shows both;
    // at load, on Next and when the second count changes.
    void getNumber2();
    // Works out the correct answer of the problem under the operation selected now and writes
    // it into the hidden correct-answer box; on Check. A divisor of 0 is raised to 1, in the
    // drill state and on screen.
    void getResult();
    // Hides the correct answer and the wrong mark, empties and focuses the answer box and
    // enables Check; on Next and on a change of operation or digit count.
    void getReadyToAnswer();
    // In practice, after a wrong Check: empties and opens the answer box for the correct answer
    // and holds Next back until it is typed.
    void getCorrection();
    // The correct answer has been typed: the box closes again and Next goes on.
    void getCorrected();
    // Sets the instruction above the numbers for the language and operation; on a change of
    // either.
    void getMessageCaption();
    // Re-labels the window's fixed labels, buttons and instruction for the language; on a
    // language change.
    void getCaptions();
    // Gives assistive technology the names of the controls whose captions are signs or that
    // have none, in the window's language, and the language itself; at load and on a language
    // change.
    void describeControls();
    // Gives assistive technology the problem on screen in words: the sign's name and the
    // description of the answer boxes and of the selected language; whenever a number, the
    // sign or the language changes.
    void describeProblem();
    // Gives assistive technology the result of the last Check: while the answer area is marked,
    // the description of Next, where Check leaves the focus, tells the verdict, the correct
    // answer and the marks; the marks label is named by the marks in words. On Check, on a
    // language change and whenever the answer area is readied.
    void describeResult();
    // Shows the keypad's digits in the language's script and names its keys in the language;
    // on a language change.
    void getKeypadCaptions();
    // Shows the notice that the answers are not being saved, and has a screen reader told it
    // once, when the lab's record has failed to keep them; at load and after each Check.
    void getRecordNotice();
    // Sets the record's notice in the language's words and font; on a language change and as
    // the notice is first shown.
    void getRecordNoticeCaption();
    // Fills the class list in the window's language, hides the drill behind it and gives it
    // the focus; at load, while a learner is to be picked.
    void getRoster();
    // The learner is picked: the list goes, the drill shows with the name picked, in practice
    // the problem is drawn again from the learner's own state, and the record's notice shows
    // where the record, opened only now, cannot keep the answers; on a pick.
    void getLearner();
    // Shows the notice that the class list cannot be read, in the window's language; at load.
    void getRosterProblem();
    // Lets the keypad's keys type while the answer box takes typing, and only then.
    void getKeypadEnabled();
    // Shows the keypad's digits and names its keys in the words of one language.
    void labelKeypad(const captions::KeypadWords& words);

    // A language option was chosen: re-labels the window; numbers, answer and marks stay.
    void optLanguage_Click(int index);
    // An operation option was chosen: changes the sign and the instruction and readies the
    // answer area; the numbers stay.
    void optOperator_Click(int index);
    // A digit selector's count changed, by the learner or by getNumber2: redraws its number
    // (in the practice of facts, a new fact once both counts are 1) and readies the answer area.
    void vscDigits_Change(int index);
    // The answer box's text changed: during a correction, ends it once the text is the answer.
    void txtAttempt_Change();
    // Check marks the answer and updates the marks; Next readies the area and draws a new
    // problem; Exit ends the program without saving the placement.
    void cmdCheck_Click(int index);
    // A keypad key types into the answer box what the keyboard's key of the same character
    // types there.
    void cmdKey_Click(int index);
    // A name was picked from the class list (or "Not recorded", its last entry): the lab is
    // told and the drill begins.
    void lstLearner_Click(int index);
    // File > Exit: ends the program at once, as the Exit button does.
    void mnuExit_Click();

    // The index of the selected operation option.
    std::size_t selectedOperator() const;
    // Shows number1 and number2, each with its digit count.
    void showNumber1();
    void showNumber2();
    // Whether the practice of facts is on and both numbers have one digit, so that every
    // problem is a fact.
    bool factsApply() const;
    // The problem the practice asks for next, or nothing where the numbers are to be drawn.
    std::optional<arithmetic::Problem> practisedProblem();
    // Keeps the problem on screen among the recent ones the practice does not repeat.
    void noteShownProblem();
    // The problem on screen in words in the window's language: "40 times 2".
    QString spokenProblem() const;

    // Controls, named and indexed as the window describes them; each carries its name, with
    // the index of an array in brackets ("cmdCheck(2)"), as its objectName, by which tests and
    // tools find it.
    QMenu* mnuFile;
    QAction* mnuExit;
    platform::ToolbarStrip* tbToolBar;
    std::array<platform::OptionButton*, captions::languageCount> optLanguage;
    QGroupBox* Frame1;
    std::array<platform::OptionButton*, arithmetic::operationCount> optOperator;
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
    // By platform::Keypad::Key; empty without the keypad.
    platform::Keypad cmdKey;
    // Null when the lab records nothing.
    platform::NoticeLabel* lblRecord = nullptr;
    // Null without a class list, or once a learner is picked (the page and what it holds); the
    // problem's notice, null unless the list the lab names cannot be read.
    QWidget* fraRoster = nullptr;
    platform::NoticeLabel* lblClass = nullptr;
    platform::NoticeLabel* lblRoster = nullptr;
    platform::ListBox* lstLearner = nullptr;
    platform::NoticeLabel* lblLearner = nullptr;
    platform::NoticeLabel* lblRosterProblem = nullptr;

    platform::RandomSource& m_random;
    platform::SettingsStore& m_settings;
    lab::Session& m_lab;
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
    // In practice: the last problems shown, at most 2, and whether a wrong answer is being
    // corrected, Next waiting for the correct one.
    std::vector<arithmetic::Problem> recentProblems;
    bool correcting = false;
    // The drill's controls the class list's page hid, shown again once a learner is picked.
    std::vector<QWidget*> hiddenByRoster;
};
