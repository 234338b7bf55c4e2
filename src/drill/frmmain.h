// The drill's one window: its controls, the drill state, and the procedures and event handlers
// that draw problems, mark answers and re-label the window by language.
#pragma once

#include "platform/commandbutton.h"
#include "platform/exactnumber.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/optionbutton.h"
#include "platform/randomsource.h"
#include "platform/settingsstore.h"
#include "platform/textbox.h"
#include "platform/toolbarstrip.h"
#include "platform/vscrollbar.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <array>
#include <cstdint>

namespace platform {
class Announcer;
}

class frmMain : public platform::Form {
    Q_OBJECT
public:
    frmMain(platform::RandomSource& random, platform::SettingsStore& settings);

    // Controls, named and indexed as the window describes them.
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
    void createControls();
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
