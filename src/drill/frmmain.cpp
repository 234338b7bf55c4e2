#include "drill/frmmain.h"

#include "captions/languagecaptions.h"
#include "drill/announcements.h"
#include "drill/drillmath.h"
#include "platform/announcer.h"
#include "platform/displayfont.h"
#include "platform/numbertext.h"
#include "platform/twips.h"

#include <QIcon>
#include <QMenuBar>

namespace {

const QString settingsSection = QStringLiteral("Settings");
const QColor red(0xFF, 0x00, 0x00);
constexpr int answerLengthLimit = 1024;

constexpr std::array<const char16_t*, 5> languageIdentifiers{u"English", u"Hindi", u"Marathi",
                                                             u"Gujrati", u"Gurmukhi"};

struct Placement {
    const char* key;
    float defaultTwips;
    void (platform::Form::*apply)(float);
    float (platform::Form::*current)() const;
};

// Read in this order at load and written in this order on close.
constexpr std::array<Placement, 4> placements{{
    {"MainLeft", 1000, &platform::Form::setLeftTwips, &platform::Form::leftTwips},
    {"MainTop", 1000, &platform::Form::setTopTwips, &platform::Form::topTwips},
    {"MainWidth", 6500, &platform::Form::setWidthTwips, &platform::Form::widthTwips},
    {"MainHeight", 6500, &platform::Form::setHeightTwips, &platform::Form::heightTwips},
}};

template <class Control>
Control* place(Control* control, double left, double top, double width, double height) {
    control->setGeometry(platform::rectFromTwips(left, top, width, height));
    return control;
}

} // namespace

frmMain::frmMain(platform::RandomSource& random, platform::SettingsStore& settings)
    : m_random(random)
    , m_settings(settings) {
    platform::registerBundledFonts();
    setWindowTitle(QStringLiteral("Project1"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icon/orlimo-16.xpm"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icon/orlimo-32.xpm"), QSize(32, 32));
    setWindowIcon(icon);
    createControls();
    m_announcer = new platform::Announcer(clientArea());
    setUpTabOrder();
    connectEvents();
    clientArea()->setMinimumSize(0, 0);
    resize(platform::pixelsFromTwips(6435), platform::pixelsFromTwips(5760));
}

void frmMain::createControls() {
    QWidget* window = clientArea();

    mnuFile = menuBar()->addMenu(QStringLiteral("File"));
    mnuExit = mnuFile->addAction(QStringLiteral("Exit"));

    tbToolBar = new platform::ToolbarStrip(window, platform::pixelsFromTwips(540));
    struct LanguageOption {
        double left, top, width, height;
        const char* caption;
        const char* fontName;
        double fontSize;
    };
    constexpr std::array<LanguageOption, 5> languageOptions{{
        {225, 135, 1365, 240, "English", "", 0},
        {1407, 90, 1365, 345, "ihndI", "Movane", 15.75},
        {2589, 90, 1365, 315, "marazI", "Trelvik05", 14.25},
        {3771, 90, 1365, 330, "gaujratI", "Bodrane_01", 12.75},
        {4950, 90, 1365, 300, "gurmuKI", "Quenvel01", 12},
    }};
    for (std::size_t index = 0; index < optLanguage.size(); ++index) {
        const LanguageOption& option = languageOptions[index];
        optLanguage[index] = place(new platform::OptionButton(tbToolBar), option.left, option.top,
                                   option.width, option.height);
        optLanguage[index]->setCaptionAndFont(option.caption, option.fontName, option.fontSize);
    }
    optLanguage[0]->setValue(true);

    Frame1 = place(new QGroupBox(window), 315, 675, 4245, 780);
    Frame1->setFocusPolicy(Qt::NoFocus);
    struct OperatorOption {
        double left, top, width, height;
        const char* caption;
        double fontSize;
    };
    constexpr std::array<OperatorOption, 4> operatorOptions{{
        {270, 180, 825, 555, "+", 27.75},
        {1305, 180, 600, 555, "-", 27.75},
        {2325, 270, 600, 405, "X", 18},
        {3240, 270, 825, 330, "\xF7", 27.75},
    }};
    for (std::size_t index = 0; index < optOperator.size(); ++index) {
        const OperatorOption& option = operatorOptions[index];
        optOperator[index] = place(new platform::OptionButton(Frame1), option.left, option.top,
                                   option.width, option.height);
        optOperator[index]->setCaptionAndFont(option.caption, "Arial", option.fontSize);
    }
    optOperator[0]->setValue(true);

    lblMessage = place(new platform::Label(window), 1125, 1575, 1755, 600);
    lblMessage->setRightAligned(true);
    lblMessage->setCaptionAndFont("Add Numbers", "Arial", 14.25);
    lblMessage->setAutoSize(true);

    lblMarksMessage = place(new platform::Label(window), 4680, 1215, 1665, 270);
    lblMarksMessage->setCaptionAndFont("Marks Obtained", "Arial", 12);
    lblMarksMessage->setAutoSize(true);

    lblMarks = place(new platform::Label(window), 4410, 1620, 60, 240);
    lblMarks->setCaptionAndFont("", "Arial", 9.75);
    lblMarks->setAutoSize(true);

    lblDigits = place(new platform::Label(window), 3105, 2115, 615, 270);
    lblDigits->setCaptionAndFont("Digits", "Arial", 12);
    lblDigits->setAutoSize(true);

    constexpr std::array<double, 2> rowTops{2520, 3330};
    for (std::size_t index = 0; index < lblNumber.size(); ++index) {
        lblNumber[index] = place(new platform::Label(window), 630, rowTops[index], 2355, 645);
        lblNumber[index]->setRightAligned(true);
        lblNumber[index]->setSingleLineBorder(true);
        lblNumber[index]->setCaptionAndFont("", "Arial", 18);

        txtDigits[index] = place(new platform::TextBox(window), 3105, rowTops[index], 375, 645);
        txtDigits[index]->setFontNameAndSize("Arial", 14.25);
        txtDigits[index]->setRightAligned(true);
        txtDigits[index]->setMaxLength(2);
        txtDigits[index]->setText(QStringLiteral("2\n"));
        txtDigits[index]->setEnabled(false);

        vscDigits[index] = place(new platform::VScrollBar(window), 3510, rowTops[index], 285, 645);
        vscDigits[index]->setRange(9, 1);
        vscDigits[index]->setValue(1);
    }

    lblSign = place(new platform::Label(window), 135, 3330, 330, 630);
    lblSign->setCaptionAndFont("+", "Arial", 27.75);
    lblSign->setAutoSize(true);

    Line3 = new platform::Line(window);
    Line3->setEnds(630, 4050, 3060, 4050);
    Line3->setLineWidth(2);

    lblAnswer = place(new platform::Label(window), 4005, 3645, 1365, 330);
    lblAnswer->setCaptionAndFont("Answer", "Arial", 12);

    txtAttempt = place(new platform::TextBox(window), 630, 4095, 2355, 555);
    txtAttempt->setFontNameAndSize("Arial", 18);
    txtAttempt->setRightAligned(true);
    // No answer needs more than a couple of dozen characters; the limit keeps a pasted
    // megabyte from costing the window a quarter of a second at every Check.
    txtAttempt->setMaxLength(answerLengthLimit);

    txtAnswer = place(new platform::TextBox(window), 3375, 4095, 1995, 555);
    txtAnswer->setFontNameAndSize("Arial", 18);
    txtAnswer->setRightAligned(true);
    // The correct answer is there to be read, not edited.
    txtAnswer->setReadOnly(true);
    txtAnswer->setVisible(false);

    Line1 = new platform::Line(window);
    Line1->setEnds(0, 4725, 900, 5670);
    Line2 = new platform::Line(window);
    Line2->setEnds(855, 4725, 90, 5670);
    for (platform::Line* line : {Line1, Line2}) {
        line->setLineColor(red);
        line->setLineWidth(4);
        line->setVisible(false);
    }

    lblWrong = place(new platform::Label(window), 945, 4725, 1995, 420);
    lblWrong->setCaptionAndFont("Wrong", "Arial", 14.25);
    lblWrong->setForeColor(red);
    lblWrong->setVisible(false);

    constexpr std::array<double, 3> buttonLefts{1215, 2655, 4095};
    constexpr std::array<const char*, 3> buttonCaptions{"&Check", "&Next", "E&xit"};
    for (std::size_t index = 0; index < cmdCheck.size(); ++index) {
        cmdCheck[index] =
            place(new platform::CommandButton(window), buttonLefts[index], 5220, 1365, 465);
        cmdCheck[index]->setCaptionAndFont(buttonCaptions[index], "Arial", 14.25);
    }

    // What assistive technology says for controls whose caption does not say it all.
    constexpr std::array<const char*, 4> operationNames{"add", "subtract", "multiply", "divide"};
    for (std::size_t index = 0; index < optOperator.size(); ++index) {
        optOperator[index]->setAccessibleDescription(QString::fromLatin1(operationNames[index]));
    }
    txtAttempt->setAccessibleName(QStringLiteral("Your answer"));
    txtAnswer->setAccessibleName(QStringLiteral("Correct answer"));
    constexpr std::array<const char*, 2> ordinals{"first", "second"};
    for (std::size_t index = 0; index < vscDigits.size(); ++index) {
        vscDigits[index]->setAccessibleName(
            QStringLiteral("Digits of the %1 number").arg(ordinals[index]));
    }
}

void frmMain::setUpTabOrder() {
    std::vector<QWidget*> order(optLanguage.begin(), optLanguage.end());
    order.insert(order.end(), optOperator.begin(), optOperator.end());
    order.insert(order.end(), {txtDigits[0], vscDigits[0], txtDigits[1], vscDigits[1], txtAttempt,
                               txtAnswer, cmdCheck[0], cmdCheck[1], cmdCheck[2]});
    for (std::size_t index = 1; index < order.size(); ++index) {
        QWidget::setTabOrder(order[index - 1], order[index]);
    }
}

void frmMain::connectEvents() {
    for (int index = 0; index < static_cast<int>(optLanguage.size()); ++index) {
        connect(optLanguage[index], &platform::OptionButton::click, this,
                [this, index] { optLanguage_Click(index); });
    }
    for (int index = 0; index < static_cast<int>(optOperator.size()); ++index) {
        connect(optOperator[index], &platform::OptionButton::click, this,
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
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
}

void frmMain::Form_Load() {
    for (const Placement& placement : placements) {
        const QString defaultText = platform::plainText(double{placement.defaultTwips});
        const QString stored =
            m_settings.read(settingsSection, QString::fromLatin1(placement.key), defaultText);
        // A stored text that is no finite number falls back to the key's default.
        const float twips = platform::numberFromText(stored).value_or(placement.defaultTwips);
        (this->*placement.apply)(twips);
    }
    getLanguage();
    getOperator();
    getNumber1();
    getNumber2();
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
    for (const Placement& placement : placements) {
        m_settings.write(settingsSection, QString::fromLatin1(placement.key),
                         platform::plainText(double{(this->*placement.current)()}));
    }
    m_settings.flush();
}

void frmMain::getLanguage() {
    for (std::size_t index = 0; index < optLanguage.size(); ++index) {
        if (optLanguage[index]->value()) {
            language = QString::fromUtf16(languageIdentifiers[index]);
        }
    }
}

void frmMain::getOperator() {
    for (std::size_t index = 0; index < optOperator.size(); ++index) {
        if (optOperator[index]->value()) {
            operation = QString::fromUtf16(captions::operationIdentifiers[index]);
        }
    }
}

void frmMain::getNumber1() {
    const std::int32_t range = drill::rangeForDigits(vscDigits[0]->value());
    number1 = drill::drawOperand(m_random.nextFraction(), range);
    txtDigits[0]->setText(platform::plainText(double(vscDigits[0]->value())));
    lblNumber[0]->setCaption(platform::signedText(number1).toLatin1());
    describeProblem();
}

void frmMain::getNumber2() {
    const bool subtracting = optOperator[1]->value();
    if (vscDigits[1]->value() > vscDigits[0]->value() && subtracting) {
        // Runs vscDigits_Change, and with it a nested getNumber2, before returning.
        vscDigits[1]->setValue(vscDigits[0]->value());
    }
    const std::int32_t range = drill::rangeForDigits(vscDigits[1]->value());
    if (optOperator[1]->value()) {
        number2 = drill::drawSubtrahend(m_random.nextFraction(), range, number1);
    } else {
        number2 = drill::drawOperand(m_random.nextFraction(), range);
    }
    if (optOperator[3]->value() && number2 == 0) {
        number2 = 1;
    }
    txtDigits[1]->setText(platform::signedText(std::int64_t{vscDigits[1]->value()}));
    lblNumber[1]->setCaption(platform::signedText(std::int64_t{number2}).toLatin1());
    describeProblem();
}

void frmMain::getResult() {
    if (operation == u"Divide" && number2 == 0) {
        // Kept, so later Checks of this pair use 1 too; the label shows 0 until the next draw.
        number2 = 1;
    }
    if (const auto answer = drill::answerFor(operation, number1, number2)) {
        result = *answer;
    }
    txtAnswer->setText(platform::signedText(result));
}

void frmMain::getReadyToAnswer() {
    Line1->setVisible(false);
    Line2->setVisible(false);
    lblWrong->setVisible(false);
    txtAnswer->setVisible(false);
    txtAttempt->setVisible(true);
    cmdCheck[0]->setEnabled(true);
    txtAttempt->setEnabled(true);
    // Focused before it is emptied: a screen reader takes a box whose text changes before it
    // is focused as already announced, and would not say it or the problem it describes.
    txtAttempt->setFocus();
    txtAttempt->setText(QString());
    // The problem in words, as its numbers describe it once the handler has drawn them; the
    // answer box tells it when it gets the focus.
    m_announcer->announce([this] { return lblNumber[0]->accessibleDescription(); }, txtAttempt);
}

void frmMain::getMessageCaption() {
    const captions::LanguageCaptions* captions = captions::captionsFor(language);
    if (!captions) {
        return;
    }
    const char* message = captions::messageFor(*captions, operation);
    if (!message) {
        return;
    }
    lblMessage->setCaptionAndFont(message, captions->messageFontName, captions->messageFontSize);
}

void frmMain::getCaptions() {
    getMessageCaption();
    const captions::LanguageCaptions* captions = captions::captionsFor(language);
    if (!captions) {
        return;
    }
    const std::array<platform::CaptionedControl*, captions::captionedControlCount> controls{
        lblWrong, lblDigits, lblAnswer, lblMarksMessage, cmdCheck[0], cmdCheck[1], cmdCheck[2]};
    for (std::size_t index = 0; index < controls.size(); ++index) {
        controls[index]->setCaptionAndFont(captions->controls[index].caption, captions->fontName,
                                           captions->controls[index].fontSize);
    }
}

void frmMain::optLanguage_Click(int) {
    getLanguage();
    getCaptions();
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
    if (index == 0) {
        getNumber1();
    } else if (index == 1) {
        getNumber2();
    }
    getReadyToAnswer();
}

void frmMain::cmdCheck_Click(int index) {
    switch (index) {
    case 0: {
        cmdCheck[0]->setEnabled(false);
        txtAttempt->setEnabled(false);
        getResult();
        txtAnswer->setVisible(true);
        ++attempts;
        const bool right = drill::isRightAnswer(txtAttempt->text(), result);
        if (right) {
            ++correctAnswers;
        } else {
            Line1->setVisible(true);
            Line2->setVisible(true);
            lblWrong->setVisible(true);
        }
        lblMarks->setCaption(drill::marksLine(correctAnswers, attempts).toLatin1());
        m_announcer->announce(drill::checkedAnnouncement(language, right, txtAnswer->text(),
                                                         correctAnswers, attempts));
        break;
    }
    case 1:
        getReadyToAnswer();
        getNumber1();
        getNumber2();
        break;
    case 2:
        platform::endProgram();
        break;
    default:
        break;
    }
}

void frmMain::mnuExit_Click() {
    platform::endProgram();
}

// Tells assistive technology what the problem on screen is: the numbers and the sign read as
// one sum, and the count each digit selector shows. These words, like the names set with the
// controls, stay English in every language, as the captions have none for the operations.
void frmMain::describeProblem() {
    constexpr std::array<const char*, 4> signWords{"plus", "minus", "times", "divided by"};
    QString sign;
    for (std::size_t index = 0; index < optOperator.size(); ++index) {
        if (lblSign->caption() == optOperator[index]->caption()) {
            sign = QString::fromLatin1(signWords[index]);
        }
    }
    const QString problem = lblNumber[0]->spokenText().trimmed() + u' ' + sign + u' ' +
                            lblNumber[1]->spokenText().trimmed();
    for (QWidget* part : std::initializer_list<QWidget*>{lblNumber[0], lblSign, lblNumber[1]}) {
        part->setAccessibleDescription(problem);
    }
    txtAttempt->setAccessibleDescription(QStringLiteral("The answer to ") + problem);
    txtAnswer->setAccessibleDescription(QStringLiteral("The answer to ") + problem);
    for (platform::VScrollBar* selector : vscDigits) {
        selector->setAccessibleDescription(selector->accessibleName() + QStringLiteral(": ") +
                                           QString::number(selector->value()));
    }
}
