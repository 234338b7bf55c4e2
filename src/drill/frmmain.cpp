// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmmain.h"

#include "announcements.h"
#include "announcer.h"
#include "commandbutton.h"
#include "controlplace.h"
#include "displayfont.h"
#include "drillmath.h"
#include "facts.h"
#include "frmmaindesign.h"
#include "keypadkey.h"
#include "keypadwords.h"
#include "label.h"
#include "languagecaptions.h"
#include "line.h"
#include "listbox.h"
#include "loadedforms.h"
#include "noticelabel.h"
#include "numbertext.h"
#include "optionbutton.h"
#include "placement.h"
#include "pluginfreestyle.h"
#include "practicechoice.h"
#include "randomsource.h"
#include "roster.h"
#include "session.h"
#include "settingsstore.h"
#include "spokenwords.h"
#include "startchoices.h"
#include "textbox.h"
#include "toolbarstrip.h"
#include "twips.h"
#include "vscrollbar.h"

#include <QAction>
#include <QGroupBox>
#include <QIcon>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <algorithm>
#include <string_view>
#include <vector>

namespace {

using arithmetic::Operation;
using captions::Language;
namespace design = drill::design;

// Turns an enumerator into an array index with no range check, so the tables below must keep their
// rows in the order of the enumeration they are read by.
template <class Index> constexpr std::size_t at(Index index) {
    return static_cast<std::size_t>(index);
}

// A seed for the practice's choice from a fraction of the random source: its 53 bits.
std::uint64_t seedFrom(double fraction) {
    return static_cast<std::uint64_t>(fraction * 0x1p53);
}

QString nameText(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Names a control as the window's control table does ("lblWrong", or "cmdCheck(2)" for an
// element of a control array) and puts it at its place in the design.
template <class Control>
Control* placed(Control* control, design::PlaceName name, int index = design::notInArray) {
    control->setObjectName(index == design::notInArray
                               ? nameText(name.text())
                               : QStringLiteral("%1(%2)").arg(nameText(name.text())).arg(index));
    const design::TwipsRect& twips = design::placeOf(name, index);
    // The form puts it there again at its scale whenever the window's size calls for another.
    platform::placeInTwips(control, QRectF(twips.left, twips.top, twips.width, twips.height));
    return control;
}
template <class Control>
Control* placed(Control* control, design::PlaceName name, std::size_t index) {
    return placed(control, name, static_cast<int>(index));
}

// Names a line and draws it between its ends in the design.
platform::Line* drawn(platform::Line* line, design::LineName name) {
    line->setObjectName(nameText(name.text()));
    const design::LineEnds& ends = design::endsOf(name);
    line->setEnds(ends.x1, ends.y1, ends.x2, ends.y2);
    return line;
}

// Names a menu or menu item, which the toolkit places itself.
template <class Item> Item* named(Item* item, const char* name) {
    item->setObjectName(QLatin1StringView(name));
    return item;
}

// The font that draws the name: the captions' font of a language whose display font is of the
// script of the name's first letter, else the Latin one.
QByteArray nameFontName(const QString& name) {
    static constexpr std::array<std::pair<QChar::Script, platform::Script>, 3> scripts{{
        {QChar::Script_Devanagari, platform::Script::Devanagari},
        {QChar::Script_Gujarati, platform::Script::Gujarati},
        {QChar::Script_Gurmukhi, platform::Script::Gurmukhi},
    }};
    for (const char32_t character : name.toUcs4()) {
        if (!QChar::isLetter(character)) {
            continue;
        }
        const QChar::Script script = QChar::script(character);
        for (const auto& [unicode, drawn] : scripts) {
            if (unicode != script) {
                continue;
            }
            for (const captions::LanguageCaptions& row : captions::languageTable) {
                if (platform::displayFontFor(row.fontName).script == drawn) {
                    return row.fontName;
                }
            }
        }
        break;
    }
    return design::latinNameFontName;
}

} // namespace

frmMain::frmMain(platform::RandomSource& random, platform::SettingsStore& settings,
                 lab::Session& lab)
    : m_random(random)
    , m_settings(settings)
    , m_lab(lab) {
    platform::registerBundledFonts();
    setWindowTitle(QStringLiteral("Project1"));
    QIcon icon;
    for (const char* picture : design::iconPictures) {
        icon.addPixmap(QPixmap::fromImage(platform::pngPicture(QLatin1StringView(picture))));
    }
    setWindowIcon(icon);
    createMenu();
    createLanguageStrip();
    createOperationFrame();
    createMarks();
    createProblem();
    createAnswerArea();
    createCommands();
    if (m_lab.choices().keypad.value_or(false)) {
        createKeypad();
    }
    // A record waits for the learner where there is a class list: its path is not known yet.
    if (m_lab.choices().record && (!m_lab.recordPath().isEmpty() || m_lab.awaitsLearner())) {
        createRecordNotice();
    }
    if (m_lab.awaitsLearner()) {
        createRoster();
    }
    if (!m_lab.rosterProblem().isEmpty()) {
        createRosterProblem();
    }
    m_announcer = new platform::Announcer(clientArea());
    setUpTabOrder();
    connectEvents();
    // The window is never made smaller than what shows every control.
    const double width = cmdKey.empty() ? design::clientWidth : design::keypadClientWidth;
    const bool notice = lblRecord || lblRosterProblem;
    const double height = notice ? design::recordClientHeight : design::clientHeight;
    QSize extent = controlsExtent();
    if (!cmdKey.empty()) {
        // The keypad keeps the design's margin to the window's right edge.
        extent.setWidth(std::max(extent.width(), platform::pixelsFromTwips(width)));
    }
    if (notice) {
        // The notice, hidden until it has news, keeps its room below the buttons.
        extent.setHeight(std::max(extent.height(), platform::pixelsFromTwips(height)));
    }
    clientArea()->setMinimumSize(extent);
    setDesignSize(width, height);
    resize(platform::pixelsFromTwips(width), platform::pixelsFromTwips(height));
}

void frmMain::createMenu() {
    mnuFile = named(menuBar()->addMenu(QStringLiteral("File")), "mnuFile");
    mnuExit = named(mnuFile->addAction(QStringLiteral("Exit")), "mnuExit");
}

void frmMain::createLanguageStrip() {
    tbToolBar = new platform::ToolbarStrip(
        clientArea(), platform::pixelsFromTwips(design::placeOf("tbToolBar").height));
    placed(tbToolBar, "tbToolBar");
    for (std::size_t index = 0; index < optLanguage.size(); ++index) {
        const captions::OptionCaption& option = captions::languageTable[index].option;
        optLanguage[index] = placed(new platform::OptionButton(tbToolBar), "optLanguage", index);
        optLanguage[index]->setCaptionAndFont(option.caption, option.fontName, option.fontSize);
    }
    optLanguage[at(Language::English)]->setValue(true);
}

void frmMain::createOperationFrame() {
    Frame1 = placed(new QGroupBox(clientArea()), "Frame1");
    Frame1->setFocusPolicy(Qt::NoFocus);
    for (std::size_t index = 0; index < optOperator.size(); ++index) {
        const design::OperatorOption& option = design::operatorOptions[index];
        optOperator[index] = placed(new platform::OptionButton(Frame1), "optOperator", index);
        optOperator[index]->setCaptionAndFont(option.caption, design::operatorFontName,
                                              option.fontSize);
    }
    optOperator[at(Operation::Add)]->setValue(true);

    lblMessage = placed(new platform::Label(clientArea()), "lblMessage");
    lblMessage->setRightAligned(true);
    lblMessage->setCaptionAndFont("Add Numbers", "Arial", 14.25);
    lblMessage->setAutoSize(true);
}

void frmMain::createMarks() {
    lblMarksMessage = placed(new platform::Label(clientArea()), "lblMarksMessage");
    lblMarksMessage->setCaptionAndFont("Marks Obtained", "Arial", 12);
    lblMarksMessage->setAutoSize(true);

    lblMarks = placed(new platform::Label(clientArea()), "lblMarks");
    lblMarks->setCaptionAndFont("", "Arial", 9.75);
    lblMarks->setAutoSize(true);
}

void frmMain::createProblem() {
    QWidget* window = clientArea();
    lblDigits = placed(new platform::Label(window), "lblDigits");
    lblDigits->setCaptionAndFont("Digits", "Arial", 12);
    lblDigits->setAutoSize(true);

    for (std::size_t index = 0; index < lblNumber.size(); ++index) {
        lblNumber[index] = placed(new platform::Label(window), "lblNumber", index);
        lblNumber[index]->setRightAligned(true);
        lblNumber[index]->setSingleLineBorder(true);
        lblNumber[index]->setCaptionAndFont("", "Arial", 18);

        txtDigits[index] = placed(new platform::TextBox(window), "txtDigits", index);
        txtDigits[index]->setFontNameAndSize("Arial", 14.25);
        txtDigits[index]->setRightAligned(true);
        txtDigits[index]->setMaxLength(2);
        txtDigits[index]->setText(QStringLiteral("2\n"));
        txtDigits[index]->setEnabled(false);

        vscDigits[index] = placed(new platform::VScrollBar(window), "vscDigits", index);
        vscDigits[index]->setMinMax(9, 1);
        vscDigits[index]->setScrollValue(1);
    }

    lblSign = placed(new platform::Label(window), "lblSign");
    lblSign->setCaptionAndFont("+", "Arial", 27.75);
    lblSign->setAutoSize(true);

    Line3 = drawn(new platform::Line(window), "Line3");
    Line3->setLineWidth(2);
}

void frmMain::createAnswerArea() {
    QWidget* window = clientArea();
    lblAnswer = placed(new platform::Label(window), "lblAnswer");
    lblAnswer->setCaptionAndFont("Answer", "Arial", 12);

    txtAttempt = placed(new platform::TextBox(window), "txtAttempt");
    txtAttempt->setFontNameAndSize("Arial", 18);
    txtAttempt->setRightAligned(true);
    txtAttempt->setMaxLength(arithmetic::answerLengthLimit);

    txtAnswer = placed(new platform::TextBox(window), "txtAnswer");
    txtAnswer->setFontNameAndSize("Arial", 18);
    txtAnswer->setRightAligned(true);
    // The correct answer is there to be read, not edited.
    txtAnswer->setReadOnly(true);
    txtAnswer->setVisible(false);

    Line1 = drawn(new platform::Line(window), "Line1");
    Line2 = drawn(new platform::Line(window), "Line2");
    for (platform::Line* line : {Line1, Line2}) {
        line->setLineColor(design::wrongColour);
        line->setLineWidth(4);
        line->setVisible(false);
    }

    lblWrong = placed(new platform::Label(window), "lblWrong");
    lblWrong->setCaptionAndFont("Wrong", "Arial", 14.25);
    lblWrong->setForeColor(design::wrongColour);
    lblWrong->setVisible(false);
}

void frmMain::createCommands() {
    for (std::size_t index = 0; index < cmdCheck.size(); ++index) {
        cmdCheck[index] = placed(new platform::CommandButton(clientArea()), "cmdCheck", index);
        cmdCheck[index]->setCaptionAndFont(design::commandCaptions[index], "Arial", 14.25);
    }
}

void frmMain::createKeypad() {
    cmdKey.makeKeys(clientArea());
    for (std::size_t index = 0; index < cmdKey.size(); ++index) {
        placed(cmdKey[index], "cmdKey", index);
    }
    // In the design's language until the start's or the learner's choice re-labels it.
    labelKeypad(captions::keypadWordsTable[at(Language::English)]);
}

void frmMain::createRecordNotice() {
    lblRecord = placed(new platform::NoticeLabel(clientArea()), "lblRecord");
    lblRecord->setForeColor(design::wrongColour);
    lblRecord->setVisible(false);
}

void frmMain::createRoster() {
    fraRoster = placed(new QWidget(clientArea()), "fraRoster");
    fraRoster->setAutoFillBackground(true);
    lblClass = placed(new platform::NoticeLabel(fraRoster), "lblClass");
    lblRoster = placed(new platform::NoticeLabel(fraRoster), "lblRoster");
    lstLearner = placed(new platform::ListBox(fraRoster), "lstLearner");
    lblLearner = placed(new platform::NoticeLabel(clientArea()), "lblLearner");
    lblLearner->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLearner->setVisible(false);
}

void frmMain::createRosterProblem() {
    lblRosterProblem = placed(new platform::NoticeLabel(clientArea()), "lblRosterProblem");
    lblRosterProblem->setForeColor(design::wrongColour);
}

// Keyboard order follows the work: language, operation, digit counts, answer, commands. Each call
// links one control to the one before it, so the pairs have to be set from first to last, and the
// loop starts at 1 because the first control has none before it.
void frmMain::setUpTabOrder() {
    std::vector<QWidget*> order(optLanguage.begin(), optLanguage.end());
    order.insert(order.end(), optOperator.begin(), optOperator.end());
    order.insert(order.end(),
                 {txtDigits[firstNumber], vscDigits[firstNumber], txtDigits[secondNumber],
                  vscDigits[secondNumber], txtAttempt, txtAnswer, cmdCheck[checkCommand],
                  cmdCheck[nextCommand], cmdCheck[exitCommand]});
    for (std::size_t index = 1; index < order.size(); ++index) {
        QWidget::setTabOrder(order[index - 1], order[index]);
    }
}

void frmMain::connectEvents() {
    for (int index = 0; index < static_cast<int>(optLanguage.size()); ++index) {
        connect(optLanguage[index], &platform::OptionButton::chosen, this,
                [this, index] { optLanguage_Click(index); });
    }
    for (int index = 0; index < static_cast<int>(optOperator.size()); ++index) {
        connect(optOperator[index], &platform::OptionButton::chosen, this,
                [this, index] { optOperator_Click(index); });
    }
    for (int index = 0; index < static_cast<int>(vscDigits.size()); ++index) {
        connect(vscDigits[index], &platform::VScrollBar::change, this,
                [this, index] { vscDigits_Change(index); });
    }
    for (int index = 0; index < static_cast<int>(cmdCheck.size()); ++index) {
        connect(cmdCheck[index], &QAbstractButton::clicked, this,
                [this, index] { cmdCheck_Click(index); });
    }
    for (int index = 0; index < static_cast<int>(cmdKey.size()); ++index) {
        connect(cmdKey[index], &QAbstractButton::clicked, this,
                [this, index] { cmdKey_Click(index); });
    }
    connect(txtAttempt, &QPlainTextEdit::textChanged, this, &frmMain::txtAttempt_Change);
    if (lstLearner) {
        connect(lstLearner, &platform::ListBox::picked, this, &frmMain::lstLearner_Click);
    }
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
}

void frmMain::Form_Load() {
    const platform::Placement placement = platform::readPlacement(m_settings);
    setLeftTwips(placement.left);
    setTopTwips(placement.top);
    setWidthTwips(placement.width);
    setHeightTwips(placement.height);
    setZoom(placement.zoom);
    setOpeningState(design::windowStates[at(placement.shape)]);
    getStartChoices();
    getLanguage();
    describeControls();
    getOperator();
    getNextProblem();
    getStartCaptions();
    getRecordNotice();
    getRosterProblem();
    getRoster();
    m_lab.problemShown();
}

void frmMain::Form_Unload(bool& cancel) {
    (void)cancel;
    const QList<platform::Form*> forms = platform::loadedForms();
    for (qsizetype index = forms.size() - 1; index >= 1; --index) {
        forms[index]->unload();
    }
    if (isMinimized()) {
        return;
    }
    // The normal placement, which the window goes back to from maximised or full screen; the
    // zoom and the shape say how it was shown.
    const platform::WindowShape shape = design::shapeFor(isFullScreen()  ? Qt::WindowFullScreen
                                                         : isMaximized() ? Qt::WindowMaximized
                                                                         : Qt::WindowNoState);
    platform::writePlacement(m_settings, {normalLeftTwips(), normalTopTwips(), normalWidthTwips(),
                                          normalHeightTwips(), static_cast<float>(zoom()), shape,
                                          knowsItsPosition()});
    m_settings.flush();
}

void frmMain::getStartChoices() {
    const lab::StartChoices& start = m_lab.choices();
    if (start.language) {
        optLanguage[at(*start.language)]->setValue(true);
    }
    if (start.operation) {
        optOperator[at(*start.operation)]->setValue(true);
        lblSign->setCaption(optOperator[at(*start.operation)]->caption());
    }
    for (std::size_t index = 0; index < vscDigits.size(); ++index) {
        if (const std::optional<int> count = start.digits[index]) {
            // The count the window loads with, as at design: no change to draw a number for.
            // A second count above the first under "-" is lowered by the first draw.
            const QSignalBlocker quiet(vscDigits[index]);
            vscDigits[index]->setScrollValue(*count);
        }
    }
}

void frmMain::getStartCaptions() {
    const lab::StartChoices& start = m_lab.choices();
    if (start.language) {
        getCaptions();
    } else if (start.operation) {
        getMessageCaption();
    }
}

// Takes the language from the option that is on. With none on, the member keeps its value;
// captionsFor later looks its captions up by this exact text.
void frmMain::getLanguage() {
    for (std::size_t index = 0; index < optLanguage.size(); ++index) {
        if (optLanguage[index]->value()) {
            language = QString::fromUtf16(captions::languageTable[index].language);
        }
    }
}

void frmMain::getOperator() {
    for (std::size_t index = 0; index < optOperator.size(); ++index) {
        if (optOperator[index]->value()) {
            operation = QString::fromUtf16(arithmetic::operationIdentifiers[index]);
        }
    }
}

void frmMain::getNextProblem() {
    if (const std::optional<arithmetic::Problem> asked = practisedProblem()) {
        number1 = static_cast<double>(asked->first);
        number2 = asked->second;
        showNumber1();
        showNumber2();
    } else {
        getNumber1();
        getNumber2();
    }
    noteShownProblem();
}

void frmMain::getNumber1() {
    const std::int32_t range = arithmetic::rangeForDigits(vscDigits[firstNumber]->scrollValue());
    number1 = arithmetic::drawOperand(m_random.nextFraction(), range);
    showNumber1();
}

void frmMain::showNumber1() {
    txtDigits[firstNumber]->setText(
        platform::plainText(double(vscDigits[firstNumber]->scrollValue())));
    lblNumber[firstNumber]->setCaption(platform::signedText(number1).toLatin1());
    describeProblem();
}

void frmMain::getNumber2() {
    platform::VScrollBar* const digits = vscDigits[secondNumber];
    const bool subtracting = optOperator[at(Operation::Subtract)]->value();
    if (digits->scrollValue() > vscDigits[firstNumber]->scrollValue() && subtracting) {
        // Runs vscDigits_Change, and with it a nested getNumber2, before returning.
        digits->setScrollValue(vscDigits[firstNumber]->scrollValue());
        if (factsApply()) {
            // The nested change drew a fact for both numbers; it stands.
            return;
        }
    }
    const std::int32_t range = arithmetic::rangeForDigits(digits->scrollValue());
    if (optOperator[at(Operation::Subtract)]->value()) {
        number2 = arithmetic::drawSubtrahend(m_random.nextFraction(), range, number1);
    } else {
        number2 = arithmetic::drawOperand(m_random.nextFraction(), range);
    }
    if (optOperator[at(Operation::Divide)]->value() && number2 == 0) {
        number2 = 1;
    }
    showNumber2();
}

void frmMain::showNumber2() {
    txtDigits[secondNumber]->setText(
        platform::signedText(std::int64_t{vscDigits[secondNumber]->scrollValue()}));
    lblNumber[secondNumber]->setCaption(platform::signedText(std::int64_t{number2}).toLatin1());
    describeProblem();
}

void frmMain::getResult() {
    const std::optional<Operation> chosen = arithmetic::operationFor(operation);
    if (chosen == Operation::Divide && number2 == 0) {
        // Kept, so later Checks of this pair use 1 too. The lower number shows the divisor
        // used from now on: "2 ÷ 0" above an answer of 2 would be a wrong sum on screen.
        number2 = 1;
        lblNumber[secondNumber]->setCaption(platform::signedText(std::int64_t{number2}).toLatin1());
        describeProblem();
    }
    if (chosen) {
        result = arithmetic::answerFor(*chosen, number1, number2);
    }
    txtAnswer->setText(platform::signedText(result));
}

void frmMain::getReadyToAnswer() {
    // A correction left for another operation or digit count is given up.
    correcting = false;
    cmdCheck[nextCommand]->setEnabled(true);
    Line1->setVisible(false);
    Line2->setVisible(false);
    lblWrong->setVisible(false);
    txtAnswer->setVisible(false);
    txtAttempt->setVisible(true);
    cmdCheck[checkCommand]->setEnabled(true);
    txtAttempt->setEnabled(true);
    getKeypadEnabled();
    // Focused before it is emptied: a screen reader takes a box whose text changes before it
    // is focused as already announced, and would not say it or the problem it describes.
    txtAttempt->setFocus();
    txtAttempt->setText(QString());
    describeResult();
    // The problem in words, once the handler has drawn its numbers; the answer box, which it
    // describes, tells it when it gets the focus.
    m_announcer->announce([this] { return spokenProblem(); }, txtAttempt);
    m_lab.problemShown();
}

void frmMain::getCorrection() {
    correcting = true;
    cmdCheck[nextCommand]->setEnabled(false);
    txtAttempt->setEnabled(true);
    getKeypadEnabled();
    // Focused before it is emptied, as in getReadyToAnswer.
    txtAttempt->setFocus();
    txtAttempt->setText(QString());
    describeResult();
    // The box the focus is now in tells what to type, as its description.
    m_announcer->announce([this] { return txtAttempt->accessibleDescription(); }, txtAttempt);
}

void frmMain::getCorrected() {
    correcting = false;
    cmdCheck[nextCommand]->setEnabled(true);
    // As after a Check: the box closed, the focus on Next, which tells the result again.
    cmdCheck[nextCommand]->setFocus();
    txtAttempt->setEnabled(false);
    getKeypadEnabled();
    describeProblem();
    describeResult();
    m_announcer->announce([this] { return cmdCheck[nextCommand]->accessibleDescription(); },
                          cmdCheck[nextCommand]);
}

void frmMain::getMessageCaption() {
    const captions::LanguageCaptions* captions = captions::captionsFor(language);
    if (!captions) {
        return;
    }
    const std::optional<Operation> chosen = arithmetic::operationFor(operation);
    if (!chosen) {
        return;
    }
    lblMessage->setCaptionAndFont(captions->messages[at(*chosen)], captions->messageFontName,
                                  captions->messageFontSize);
}

void frmMain::getCaptions() {
    getMessageCaption();
    const captions::LanguageCaptions* captions = captions::captionsFor(language);
    if (!captions) {
        return;
    }
    using Captions = captions::ControlCaptions;
    const std::pair<platform::CaptionedControl*, captions::ControlCaption Captions::*> controls[]{
        {lblWrong, &Captions::lblWrong},
        {lblDigits, &Captions::lblDigits},
        {lblAnswer, &Captions::lblAnswer},
        {lblMarksMessage, &Captions::lblMarksMessage},
        {cmdCheck[checkCommand], &Captions::cmdCheck},
        {cmdCheck[nextCommand], &Captions::cmdNext},
        {cmdCheck[exitCommand], &Captions::cmdExit},
    };
    for (const auto& [control, caption] : controls) {
        const captions::ControlCaption& text = captions->controls.*caption;
        control->setCaptionAndFont(text.caption, captions->fontName, text.fontSize);
    }
    getKeypadCaptions();
    getRecordNoticeCaption();
    getRosterProblem();
}

void frmMain::getRecordNotice() {
    if (!lblRecord || !lblRecord->isHidden() || !m_lab.answersNotKept()) {
        return;
    }
    getRecordNoticeCaption();
    if (lblRosterProblem) {
        // The answers' news is the more urgent: it takes the place along the foot.
        lblRosterProblem->setVisible(false);
    }
    lblRecord->setVisible(true);
    // Told once, after whatever else the action tells (the result of a Check); it stays on the
    // window, to be read again.
    m_announcer->announceAlso(lblRecord->text());
}

void frmMain::getRecordNoticeCaption() {
    const captions::LanguageCaptions* captions = captions::captionsFor(language);
    const captions::SpokenWords* words = captions::spokenWordsFor(language);
    if (!lblRecord || !captions || !words) {
        return;
    }
    lblRecord->setTextAndFont(QString::fromUtf16(words->notSaved), captions->fontName,
                              design::recordNoticeFontSize);
}

void frmMain::getRoster() {
    const lab::Roster* roster = m_lab.roster();
    const captions::LanguageCaptions* captions = captions::captionsFor(language);
    const captions::SpokenWords* words = captions::spokenWordsFor(language);
    if (!fraRoster || !roster || !captions || !words) {
        return;
    }
    const QString choose = QString::fromUtf16(words->chooseName);
    // The class in the script it is written in, which need not be the window's.
    lblClass->setTextAndFont(roster->className, nameFontName(roster->className),
                             design::rosterFontSize);
    lblRoster->setTextAndFont(choose, captions->fontName, design::rosterFontSize);
    for (const QString& name : roster->names) {
        lstLearner->addEntry(name, nameFontName(name), design::rosterFontSize);
    }
    lstLearner->addEntry(QString::fromUtf16(words->notRecorded), captions->fontName,
                         design::rosterFontSize);
    lstLearner->setAccessibleName(choose);
    for (QWidget* control : clientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != fraRoster && !control->isHidden()) {
            control->setVisible(false);
            hiddenByRoster.push_back(control);
        }
    }
    fraRoster->raise();
    lstLearner->setFocus();
}

void frmMain::getLearner() {
    for (QWidget* control : hiddenByRoster) {
        control->setVisible(true);
    }
    hiddenByRoster.clear();
    // Gone, so that nothing of it is left for a screen reader or the keyboard to find.
    fraRoster->hide();
    fraRoster->deleteLater();
    fraRoster = nullptr;
    lblClass = nullptr;
    lblRoster = nullptr;
    lstLearner = nullptr;
    const captions::LanguageCaptions* captions = captions::captionsFor(language);
    const captions::SpokenWords* words = captions::spokenWordsFor(language);
    if (const std::optional<QString>& learner = m_lab.learner()) {
        lblLearner->setTextAndFont(*learner, nameFontName(*learner), design::learnerFontSize);
    } else if (captions && words) {
        lblLearner->setTextAndFont(QString::fromUtf16(words->notRecorded), captions->fontName,
                                   design::learnerFontSize);
    }
    lblLearner->setVisible(true);
    if (m_lab.practice()) {
        // The state is the learner's own now, rebuilt from the learner's lines.
        recentProblems.clear();
        getNextProblem();
    }
    getReadyToAnswer();
    // After the problem the answer box tells: whose answers these are now, and whether the
    // record, opened only now, cannot keep them.
    m_announcer->announceAlso(lblLearner->text());
    getRecordNotice();
}

void frmMain::getRosterProblem() {
    const captions::LanguageCaptions* captions = captions::captionsFor(language);
    const captions::SpokenWords* words = captions::spokenWordsFor(language);
    if (!lblRosterProblem || !captions || !words) {
        return;
    }
    lblRosterProblem->setTextAndFont(QString::fromUtf16(words->rosterUnreadable),
                                     captions->fontName, design::recordNoticeFontSize);
}

void frmMain::getKeypadCaptions() {
    if (const captions::KeypadWords* words = captions::keypadWordsFor(language)) {
        labelKeypad(*words);
    }
}

void frmMain::getKeypadEnabled() {
    cmdKey.setEnabled(txtAttempt->isEnabled());
}

void frmMain::labelKeypad(const captions::KeypadWords& words) {
    std::array<QString, platform::Keypad::keyCount> names;
    for (std::size_t digit = 0; digit < platform::Keypad::digitCount; ++digit) {
        names[digit] = QString::fromUtf16(words.digitNames[digit]);
    }
    names[platform::Keypad::minusKey] = QString::fromUtf16(words.minus);
    names[platform::Keypad::pointKey] = QString::fromUtf16(words.point);
    names[platform::Keypad::backspaceKey] = QString::fromUtf16(words.backspace);
    // The signs are drawn alike in every language.
    cmdKey.label({words.zero, words.digitFontName, "Arial", words.fontSize}, names);
}

void frmMain::optLanguage_Click(int index) {
    getLanguage();
    getCaptions();
    describeControls();
    describeProblem();
    describeResult();
    if (index >= 0 && index < static_cast<int>(optLanguage.size())) {
        // The window speaks another language now: its name and the problem, in it. The option
        // the choice moved the focus to tells them itself, the problem as its description.
        const platform::OptionButton* chosen = optLanguage[index];
        m_announcer->announce(
            [this, chosen] {
                return drill::languageAnnouncement(chosen->accessibleNameText(), spokenProblem());
            },
            chosen);
    }
}

// Keeps the two numbers and changes what is done with them. The description is renewed before
// getReadyToAnswer moves the focus, so the answer box already tells the new sign when it is
// reached.
void frmMain::optOperator_Click(int index) {
    getOperator();
    if (index >= 0 && index < static_cast<int>(optOperator.size())) {
        lblSign->setCaption(optOperator[index]->caption());
        describeProblem();
    }
    getReadyToAnswer();
    getMessageCaption();
}

void frmMain::vscDigits_Change(int index) {
    if (factsApply()) {
        getNextProblem();
    } else {
        if (index == firstNumber) {
            getNumber1();
        } else if (index == secondNumber) {
            getNumber2();
        }
        noteShownProblem();
    }
    getReadyToAnswer();
}

void frmMain::txtAttempt_Change() {
    if (correcting && arithmetic::isRetypedAnswer(txtAttempt->text(), result)) {
        getCorrected();
    }
}

void frmMain::cmdCheck_Click(int index) {
    switch (index) {
    case checkCommand: {
        cmdCheck[checkCommand]->setEnabled(false);
        txtAttempt->setEnabled(false);
        getKeypadEnabled();
        getResult();
        txtAnswer->setVisible(true);
        ++attempts;
        const bool right = arithmetic::isRightAnswer(txtAttempt->text(), result);
        if (right) {
            ++correctAnswers;
        } else {
            Line1->setVisible(true);
            Line2->setVisible(true);
            lblWrong->setVisible(true);
        }
        lblMarks->setCaption(arithmetic::marksLine(correctAnswers, attempts).toLatin1());
        describeResult();
        m_lab.checked({language, operation, number1, number2, result, txtAttempt->text(), right});
        getRecordNotice();
        if (!right && m_lab.practice()) {
            getCorrection();
            break;
        }
        // Disabled, Check has handed the focus on to Next, which tells the result as its
        // description; where the focus stayed elsewhere, the notification tells it.
        m_announcer->announce([this] { return cmdCheck[nextCommand]->accessibleDescription(); },
                              cmdCheck[nextCommand]);
        break;
    }
    case nextCommand:
        getReadyToAnswer();
        getNextProblem();
        break;
    case exitCommand:
        platform::endProgram();
        break;
    default:
        break;
    }
}

void frmMain::cmdKey_Click(int index) {
    if (index >= 0) {
        cmdKey.typeInto(static_cast<std::size_t>(index), txtAttempt);
    }
}

void frmMain::lstLearner_Click(int index) {
    const lab::Roster* roster = m_lab.roster();
    if (!roster || !m_lab.awaitsLearner() || index < 0) {
        return;
    }
    // The last entry, after the names, is the try that nothing is recorded of.
    m_lab.pickLearner(index < roster->names.size() ? std::optional<qsizetype>(index)
                                                   : std::nullopt);
    getLearner();
}

void frmMain::mnuExit_Click() {
    platform::endProgram();
}

// Reads the buttons and not the operation text. Falling back to Add keeps the index valid for
// operatorOptions even with no option on.
std::size_t frmMain::selectedOperator() const {
    for (std::size_t index = 0; index < optOperator.size(); ++index) {
        if (optOperator[index]->value()) {
            return index;
        }
    }
    return at(Operation::Add);
}

bool frmMain::factsApply() const {
    return m_lab.practice() && vscDigits[firstNumber]->scrollValue() == 1 &&
           vscDigits[secondNumber]->scrollValue() == 1;
}

std::optional<arithmetic::Problem> frmMain::practisedProblem() {
    const arithmetic::PracticeState* state = m_lab.practice();
    if (!state) {
        return std::nullopt;
    }
    const auto chosen = static_cast<Operation>(selectedOperator());
    if (factsApply()) {
        const std::vector<arithmetic::Problem> facts =
            arithmetic::factsOf(chosen, m_lab.choices().tables.value_or(arithmetic::FactTables{}));
        return arithmetic::nextFact(facts, *state, recentProblems,
                                    seedFrom(m_random.nextFraction()));
    }
    return arithmetic::missedProblemDue(
        *state, chosen,
        {arithmetic::rangeForDigits(vscDigits[firstNumber]->scrollValue()),
         arithmetic::rangeForDigits(vscDigits[secondNumber]->scrollValue())},
        recentProblems);
}

void frmMain::noteShownProblem() {
    if (!m_lab.practice()) {
        return;
    }
    recentProblems.push_back(
        {static_cast<Operation>(selectedOperator()), static_cast<std::int64_t>(number1), number2});
    if (recentProblems.size() > 2) {
        recentProblems.erase(recentProblems.begin());
    }
}

QString frmMain::spokenProblem() const {
    const std::size_t shown = selectedOperator();
    return drill::problemSentence(language, static_cast<Operation>(shown),
                                  lblNumber[firstNumber]->spokenText(),
                                  lblNumber[secondNumber]->spokenText());
}

void frmMain::describeControls() {
    const captions::SpokenWords* words = captions::spokenWordsFor(language);
    if (!words) {
        return;
    }
    // The toolkit tells assistive technology the application's language and each text box's.
    const QLocale locale(QLatin1StringView(words->locale));
    QLocale::setDefault(locale);
    setLocale(locale);
    for (std::size_t index = 0; index < optOperator.size(); ++index) {
        optOperator[index]->setSpokenName(QString::fromUtf16(words->signs[index]));
    }
    for (std::size_t index = 0; index < vscDigits.size(); ++index) {
        vscDigits[index]->setAccessibleName(QString::fromUtf16(words->digitsOf[index]));
    }
    txtAttempt->setAccessibleName(QString::fromUtf16(words->yourAnswer));
    txtAnswer->setAccessibleName(QString::fromUtf16(words->correctAnswer));
}

void frmMain::describeProblem() {
    const captions::SpokenWords* words = captions::spokenWordsFor(language);
    if (words) {
        lblSign->setSpokenName(QString::fromUtf16(words->signs[selectedOperator()]));
    }
    // Only the boxes say the whole sum: a number's label that did would say its number twice.
    const QString problem = spokenProblem();
    txtAttempt->setAccessibleDescription(problem);
    txtAnswer->setAccessibleDescription(problem);
    // The selected language tells it too, so a change of language is heard with the problem.
    for (platform::OptionButton* option : optLanguage) {
        option->setAccessibleDescription(option->value() ? problem : QString());
    }
}

void frmMain::describeResult() {
    const bool marked = !txtAnswer->isHidden();
    cmdCheck[nextCommand]->setAccessibleDescription(
        marked ? drill::checkedAnnouncement(language, lblWrong->isHidden(), txtAnswer->text(),
                                            correctAnswers, attempts)
               : QString());
    lblMarks->setSpokenName(attempts > 0 ? drill::marksSentence(language, correctAnswers, attempts)
                                         : QString());
    if (correcting) {
        // The answer box, open for the correct answer, tells what to type.
        txtAttempt->setAccessibleDescription(
            drill::correctionAnnouncement(language, txtAnswer->text()));
    }
}
