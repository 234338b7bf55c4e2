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
#include "keypadkey.h"
#include "keypadwords.h"
#include "label.h"
#include "languagecaptions.h"
#include "line.h"
#include "loadedforms.h"
#include "numbertext.h"
#include "optionbutton.h"
#include "placement.h"
#include "randomsource.h"
#include "session.h"
#include "settingsstore.h"
#include "spokenwords.h"
#include "startchoices.h"
#include "textbox.h"
#include "toolbarstrip.h"
#include "twips.h"
#include "vscrollbar.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <algorithm>
#include <string_view>

namespace {

using arithmetic::Operation;
using captions::Language;

const QColor red(0xFF, 0x00, 0x00);
constexpr int answerLengthLimit = 1024;

template <class Index> constexpr std::size_t at(Index index) {
    return static_cast<std::size_t>(index);
}

// The window's client area at design, in twips.
constexpr double designWidth = 6435;
constexpr double designHeight = 5760;
// With the keypad, which stands to the right of the design's controls.
constexpr double keypadDesignWidth = 8775;

struct TwipsRect {
    double left, top, width, height;
};

// A control's place in twips from the top left corner of its container, under the name the
// window's control table gives it; index is its index in its control array, or notInArray.
constexpr int notInArray = -1;
struct ControlPlace {
    std::string_view name;
    int index;
    TwipsRect twips;
};

// Every placed control, in the order of the window's control table, then the keypad's keys,
// placed only when the keypad is on: moving a control is an edit of this table alone.
constexpr std::array<ControlPlace, 42> controlPlaces{{
    {"tbToolBar", notInArray, {0, 0, designWidth, 540}},
    {"optLanguage", 0, {225, 135, 1365, 240}},
    {"optLanguage", 1, {1407, 90, 1365, 345}},
    {"optLanguage", 2, {2589, 90, 1365, 315}},
    {"optLanguage", 3, {3771, 90, 1365, 330}},
    {"optLanguage", 4, {4950, 90, 1365, 300}},
    {"Frame1", notInArray, {315, 675, 4245, 780}},
    {"optOperator", 0, {270, 180, 825, 555}},
    {"optOperator", 1, {1305, 180, 600, 555}},
    {"optOperator", 2, {2325, 270, 600, 405}},
    {"optOperator", 3, {3240, 270, 825, 330}},
    {"lblMessage", notInArray, {1125, 1575, 1755, 600}},
    {"lblMarksMessage", notInArray, {4680, 1215, 1665, 270}},
    {"lblMarks", notInArray, {4410, 1620, 60, 240}},
    {"lblDigits", notInArray, {3105, 2115, 615, 270}},
    {"lblNumber", 0, {630, 2520, 2355, 645}},
    {"lblNumber", 1, {630, 3330, 2355, 645}},
    {"lblSign", notInArray, {135, 3330, 330, 630}},
    {"txtDigits", 0, {3105, 2520, 375, 645}},
    {"vscDigits", 0, {3510, 2520, 285, 645}},
    {"txtDigits", 1, {3105, 3330, 375, 645}},
    {"vscDigits", 1, {3510, 3330, 285, 645}},
    {"lblAnswer", notInArray, {4005, 3645, 1365, 330}},
    {"txtAttempt", notInArray, {630, 4095, 2355, 555}},
    {"txtAnswer", notInArray, {3375, 4095, 1995, 555}},
    {"lblWrong", notInArray, {945, 4725, 1995, 420}},
    {"cmdCheck", 0, {1215, 5220, 1365, 465}},
    {"cmdCheck", 1, {2655, 5220, 1365, 465}},
    {"cmdCheck", 2, {4095, 5220, 1365, 465}},
    // Beside the numbers and the answer area, from the upper number's top to the buttons'
    // bottom: 7 8 9, 4 5 6, 1 2 3, then minus, 0 and the point, and backspace across the foot.
    {"cmdKey", 7, {6525, 2520, 645, 555}},
    {"cmdKey", 8, {7260, 2520, 645, 555}},
    {"cmdKey", 9, {7995, 2520, 645, 555}},
    {"cmdKey", 4, {6525, 3165, 645, 555}},
    {"cmdKey", 5, {7260, 3165, 645, 555}},
    {"cmdKey", 6, {7995, 3165, 645, 555}},
    {"cmdKey", 1, {6525, 3810, 645, 555}},
    {"cmdKey", 2, {7260, 3810, 645, 555}},
    {"cmdKey", 3, {7995, 3810, 645, 555}},
    {"cmdKey", 10, {6525, 4455, 645, 555}},
    {"cmdKey", 0, {7260, 4455, 645, 555}},
    {"cmdKey", 11, {7995, 4455, 645, 555}},
    {"cmdKey", 12, {6525, 5100, 2115, 555}},
}};

// A line's two ends in twips from the top left corner of the client area, under its name.
struct LineEnds {
    std::string_view name;
    double x1, y1, x2, y2;
};
constexpr std::array<LineEnds, 3> lineEnds{{
    {"Line3", 630, 4050, 3060, 4050},
    {"Line1", 0, 4725, 900, 5670},
    {"Line2", 855, 4725, 90, 5670},
}};

QString nameText(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Names a control as the window's control table does ("lblWrong", or "cmdCheck(2)" for an
// element of a control array) and puts it at its place from controlPlaces.
template <class Control>
Control* placed(Control* control, std::string_view name, int index = notInArray) {
    control->setObjectName(index == notInArray
                               ? nameText(name)
                               : QStringLiteral("%1(%2)").arg(nameText(name)).arg(index));
    const auto row =
        std::find_if(controlPlaces.begin(), controlPlaces.end(), [&](const ControlPlace& place) {
            return place.name == name && place.index == index;
        });
    Q_ASSERT(row != controlPlaces.end());
    const TwipsRect& twips = row->twips;
    // The form puts it there again at its scale whenever the window's size calls for another.
    platform::placeInTwips(control, QRectF(twips.left, twips.top, twips.width, twips.height));
    return control;
}
template <class Control>
Control* placed(Control* control, std::string_view name, std::size_t index) {
    return placed(control, name, static_cast<int>(index));
}

// Names a line and draws it between its ends from lineEnds.
platform::Line* drawn(platform::Line* line, std::string_view name) {
    line->setObjectName(nameText(name));
    const auto row = std::find_if(lineEnds.begin(), lineEnds.end(),
                                  [&](const LineEnds& ends) { return ends.name == name; });
    Q_ASSERT(row != lineEnds.end());
    line->setEnds(row->x1, row->y1, row->x2, row->y2);
    return line;
}

// Names a menu or menu item, which the toolkit places itself.
template <class Item> Item* named(Item* item, const char* name) {
    item->setObjectName(QLatin1StringView(name));
    return item;
}

struct LanguageOption {
    const char* caption;
    const char* fontName; // empty: the window's default font
    double fontSize;
};

// By captions::Language.
constexpr std::array<LanguageOption, captions::languageCount> languageOptions{{
    {"English", "", 0},
    {"ihndI", "Movane", 15.75},
    {"marazI", "Trelvik05", 14.25},
    {"gaujratI", "Bodrane_01", 12.75},
    {"gurmuKI", "Quenvel01", 12},
}};

struct OperatorOption {
    const char* caption; // in "Arial"; the sign shown with the numbers
    double fontSize;
};

// By arithmetic::Operation. What a screen reader calls each sign is in the captions' spoken words.
constexpr std::array<OperatorOption, arithmetic::operationCount> operatorOptions{{
    {"+", 27.75},
    {"-", 27.75},
    {"X", 18},
    {"\xF7", 27.75},
}};

// By platform::WindowShape: how the window opens.
constexpr std::array<Qt::WindowState, 3> windowStates{Qt::WindowNoState, Qt::WindowMaximized,
                                                      Qt::WindowFullScreen};

// By frmMain::CommandIndex.
constexpr std::array<const char*, 3> commandCaptions{"&Check", "&Next", "E&xit"};

// One of the icon's pictures. They are PNG, which the toolkit reads itself; named so, the format
// spares the image reader its look through every image-format plugin, which loads them all.
QPixmap iconPicture(const QString& resource) {
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The keypad's keys that are no digits, from frmMain::minusKey on: what each shows, in "Arial"
// in every language, and the key and the text the keyboard gives for it.
struct SymbolKey {
    const char16_t* face;
    const char16_t* const captions::KeypadWords::*name;
    Qt::Key key;
    const char16_t* text;
};
constexpr std::array<SymbolKey, 3> symbolKeys{{
    {u"-", &captions::KeypadWords::minus, Qt::Key_Minus, u"-"},
    {u".", &captions::KeypadWords::point, Qt::Key_Period, u"."},
    {u"\u2190", &captions::KeypadWords::backspace, Qt::Key_Backspace, u"\b"},
}};

// Gives each key its face and name in the language of the words.
void labelKeys(const std::vector<platform::KeypadKey*>& keys, const captions::KeypadWords& words) {
    for (std::size_t index = 0; index < keys.size(); ++index) {
        if (index < captions::keypadDigitCount) {
            const auto digit = static_cast<char16_t>(words.zero + index);
            keys[index]->setFace(QString(QChar(digit)), words.digitFontName, words.fontSize);
            keys[index]->setAccessibleName(QString::fromUtf16(words.digitNames[index]));
        } else {
            const SymbolKey& symbol = symbolKeys[index - captions::keypadDigitCount];
            keys[index]->setFace(QString::fromUtf16(symbol.face), "Arial", words.fontSize);
            keys[index]->setAccessibleName(QString::fromUtf16(words.*symbol.name));
        }
    }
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
    icon.addPixmap(iconPicture(QStringLiteral(":/icon/orlimo-16.png")));
    icon.addPixmap(iconPicture(QStringLiteral(":/icon/orlimo-32.png")));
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
    m_announcer = new platform::Announcer(clientArea());
    setUpTabOrder();
    connectEvents();
    // The window is never made smaller than what shows every control.
    const double width = cmdKey.empty() ? designWidth : keypadDesignWidth;
    QSize extent = controlsExtent();
    if (!cmdKey.empty()) {
        // The keypad keeps the design's margin to the window's right edge.
        extent.setWidth(std::max(extent.width(), platform::pixelsFromTwips(width)));
    }
    clientArea()->setMinimumSize(extent);
    setDesignSize(width, designHeight);
    resize(platform::pixelsFromTwips(width), platform::pixelsFromTwips(designHeight));
}

void frmMain::createMenu() {
    mnuFile = named(menuBar()->addMenu(QStringLiteral("File")), "mnuFile");
    mnuExit = named(mnuFile->addAction(QStringLiteral("Exit")), "mnuExit");
}

void frmMain::createLanguageStrip() {
    tbToolBar = new platform::ToolbarStrip(clientArea(), platform::pixelsFromTwips(540));
    placed(tbToolBar, "tbToolBar");
    for (std::size_t index = 0; index < optLanguage.size(); ++index) {
        const LanguageOption& option = languageOptions[index];
        optLanguage[index] = placed(new platform::OptionButton(tbToolBar), "optLanguage", index);
        optLanguage[index]->setCaptionAndFont(option.caption, option.fontName, option.fontSize);
    }
    optLanguage[at(Language::English)]->setValue(true);
}

void frmMain::createOperationFrame() {
    Frame1 = placed(new QGroupBox(clientArea()), "Frame1");
    Frame1->setFocusPolicy(Qt::NoFocus);
    for (std::size_t index = 0; index < optOperator.size(); ++index) {
        const OperatorOption& option = operatorOptions[index];
        optOperator[index] = placed(new platform::OptionButton(Frame1), "optOperator", index);
        optOperator[index]->setCaptionAndFont(option.caption, "Arial", option.fontSize);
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
    // No answer needs more than a couple of dozen characters; the limit keeps a pasted
    // megabyte from costing the window a quarter of a second at every Check.
    txtAttempt->setMaxLength(answerLengthLimit);

    txtAnswer = placed(new platform::TextBox(window), "txtAnswer");
    txtAnswer->setFontNameAndSize("Arial", 18);
    txtAnswer->setRightAligned(true);
    // The correct answer is there to be read, not edited.
    txtAnswer->setReadOnly(true);
    txtAnswer->setVisible(false);

    Line1 = drawn(new platform::Line(window), "Line1");
    Line2 = drawn(new platform::Line(window), "Line2");
    for (platform::Line* line : {Line1, Line2}) {
        line->setLineColor(red);
        line->setLineWidth(4);
        line->setVisible(false);
    }

    lblWrong = placed(new platform::Label(window), "lblWrong");
    lblWrong->setCaptionAndFont("Wrong", "Arial", 14.25);
    lblWrong->setForeColor(red);
    lblWrong->setVisible(false);
}

void frmMain::createCommands() {
    for (std::size_t index = 0; index < cmdCheck.size(); ++index) {
        cmdCheck[index] = placed(new platform::CommandButton(clientArea()), "cmdCheck", index);
        cmdCheck[index]->setCaptionAndFont(commandCaptions[index], "Arial", 14.25);
    }
}

void frmMain::createKeypad() {
    static_assert(minusKey == captions::keypadDigitCount &&
                  keyCount == captions::keypadDigitCount + symbolKeys.size());
    for (std::size_t index = 0; index < keyCount; ++index) {
        cmdKey.push_back(placed(new platform::KeypadKey(clientArea()), "cmdKey", index));
    }
    // In the design's language until the start's or the learner's choice re-labels it.
    labelKeys(cmdKey, captions::keypadWordsTable[at(Language::English)]);
}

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
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
}

void frmMain::Form_Load() {
    const platform::Placement placement = platform::readPlacement(m_settings);
    setLeftTwips(placement.left);
    setTopTwips(placement.top);
    setWidthTwips(placement.width);
    setHeightTwips(placement.height);
    setZoom(placement.zoom);
    setOpeningState(windowStates[at(placement.shape)]);
    getStartChoices();
    getLanguage();
    describeControls();
    getOperator();
    getNumber1();
    getNumber2();
    getStartCaptions();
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
    const auto shape =
        static_cast<platform::WindowShape>(std::find(windowStates.begin(), windowStates.end(),
                                                     isFullScreen()  ? Qt::WindowFullScreen
                                                     : isMaximized() ? Qt::WindowMaximized
                                                                     : Qt::WindowNoState) -
                                           windowStates.begin());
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

void frmMain::getNumber1() {
    const std::int32_t range = arithmetic::rangeForDigits(vscDigits[firstNumber]->scrollValue());
    number1 = arithmetic::drawOperand(m_random.nextFraction(), range);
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
    txtDigits[secondNumber]->setText(platform::signedText(std::int64_t{digits->scrollValue()}));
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
}

void frmMain::getKeypadCaptions() {
    if (const captions::KeypadWords* words = captions::keypadWordsFor(language)) {
        labelKeys(cmdKey, *words);
    }
}

void frmMain::getKeypadEnabled() {
    for (platform::KeypadKey* key : cmdKey) {
        key->setEnabled(txtAttempt->isEnabled());
    }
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
    if (index == firstNumber) {
        getNumber1();
    } else if (index == secondNumber) {
        getNumber2();
    }
    getReadyToAnswer();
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
        // Disabled, Check has handed the focus on to Next, which tells the result as its
        // description; where the focus stayed elsewhere, the notification tells it.
        m_announcer->announce([this] { return cmdCheck[nextCommand]->accessibleDescription(); },
                              cmdCheck[nextCommand]);
        m_lab.checked({language, operation, number1, number2, result, txtAttempt->text(), right});
        break;
    }
    case nextCommand:
        getReadyToAnswer();
        getNumber1();
        getNumber2();
        break;
    case exitCommand:
        platform::endProgram();
        break;
    default:
        break;
    }
}

void frmMain::cmdKey_Click(int index) {
    if (index < 0 || index >= static_cast<int>(cmdKey.size())) {
        return;
    }
    const auto key = static_cast<std::size_t>(index);
    // A digit types the digit its key shows, as a keyboard laid out for the script does; the
    // box takes it as typed, under the same limits.
    QString text;
    int code = 0;
    if (key < captions::keypadDigitCount) {
        text = cmdKey[key]->face();
        code = text.front().unicode();
    } else {
        const SymbolKey& symbol = symbolKeys[key - captions::keypadDigitCount];
        text = QString::fromUtf16(symbol.text);
        code = symbol.key;
    }
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(txtAttempt, &event);
    }
}

void frmMain::mnuExit_Click() {
    platform::endProgram();
}

std::size_t frmMain::selectedOperator() const {
    for (std::size_t index = 0; index < optOperator.size(); ++index) {
        if (optOperator[index]->value()) {
            return index;
        }
    }
    return at(Operation::Add);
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
}
