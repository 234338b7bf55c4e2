// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowcontrols.h"

#include "commandbutton.h"
#include "label.h"
#include "line.h"
#include "optionbutton.h"
#include "textbox.h"
#include "toolbarstrip.h"
#include "vscrollbar.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QTest>

namespace {

// Looks up a window's controls by object name and type and keeps plain pointers to them, so later
// uses need no further search. The constructor fills single controls through find() and control
// arrays through findArray(), which builds each element's name from its index. The window keeps
// ownership, so the pointers are good only while its controls exist.
template <class Control> Control* find(const QWidget& window, const QString& name) {
    Control* control = window.findChild<Control*>(name);
    if (!control) {
        // qFail() records the failure but does not leave this function, so the null pointer is
        // still returned and the remaining lookups go on. The message gives the name, as the
        // reported line is the same for every control.
        QTest::qFail(qPrintable(QStringLiteral("the window has no control named ") + name),
                     __FILE__, __LINE__);
    }
    return control;
}

// Builds the name of an array element: "cmdCheck" with index 2 looks for "cmdCheck(2)".
template <class Control> Control* find(const QWidget& window, const char* name, std::size_t index) {
    return find<Control>(window, QStringLiteral("%1(%2)").arg(QLatin1StringView(name)).arg(index));
}

// Position in the result equals the index in the name, which the accessors below rely on. A
// control not found leaves null in its place, and the others keep theirs.
template <class Control, std::size_t count>
std::array<Control*, count> findArray(const QWidget& window, const char* name) {
    std::array<Control*, count> controls{};
    for (std::size_t index = 0; index < count; ++index) {
        controls[index] = find<Control>(window, name, index);
    }
    return controls;
}

} // namespace

WindowControls::WindowControls(const QWidget& window)
    : mnuFile(find<QMenu>(window, QStringLiteral("mnuFile")))
    , mnuExit(find<QAction>(window, QStringLiteral("mnuExit")))
    , tbToolBar(find<platform::ToolbarStrip>(window, QStringLiteral("tbToolBar")))
    , optLanguage(findArray<platform::OptionButton, captions::languageCount>(window, "optLanguage"))
    , Frame1(find<QGroupBox>(window, QStringLiteral("Frame1")))
    , optOperator(
          findArray<platform::OptionButton, arithmetic::operationCount>(window, "optOperator"))
    , lblMessage(find<platform::Label>(window, QStringLiteral("lblMessage")))
    , lblMarksMessage(find<platform::Label>(window, QStringLiteral("lblMarksMessage")))
    , lblMarks(find<platform::Label>(window, QStringLiteral("lblMarks")))
    , lblDigits(find<platform::Label>(window, QStringLiteral("lblDigits")))
    , lblSign(find<platform::Label>(window, QStringLiteral("lblSign")))
    , lblAnswer(find<platform::Label>(window, QStringLiteral("lblAnswer")))
    , lblWrong(find<platform::Label>(window, QStringLiteral("lblWrong")))
    , txtAttempt(find<platform::TextBox>(window, QStringLiteral("txtAttempt")))
    , txtAnswer(find<platform::TextBox>(window, QStringLiteral("txtAnswer")))
    , Line1(find<platform::Line>(window, QStringLiteral("Line1")))
    , Line2(find<platform::Line>(window, QStringLiteral("Line2")))
    , Line3(find<platform::Line>(window, QStringLiteral("Line3")))
    , numbers(findArray<platform::Label, 2>(window, "lblNumber"))
    , digitBoxes(findArray<platform::TextBox, 2>(window, "txtDigits"))
    , digitSelectors(findArray<platform::VScrollBar, 2>(window, "vscDigits"))
    , commands(findArray<platform::CommandButton, 3>(window, "cmdCheck")) {
    // Set here, not in the initialiser list: members are initialised in declaration order, and the
    // class declares these pointers before the arrays they are read from.
    firstNumber = numbers[0];
    secondNumber = numbers[1];
    firstDigitsBox = digitBoxes[0];
    secondDigitsBox = digitBoxes[1];
    firstDigits = digitSelectors[0];
    secondDigits = digitSelectors[1];
    check = commands[0];
    next = commands[1];
    exit = commands[2];
}

// The enumerator's value is the array index, so value 1 gives optLanguage(1). It must lie below
// languageCount, as operator[] does not check it.
platform::OptionButton* WindowControls::language(captions::Language language) const {
    return optLanguage[static_cast<std::size_t>(language)];
}

// Needs the values of Operation to follow the numbering of the optOperator controls, from 0 to
// operationCount - 1.
platform::OptionButton* WindowControls::operation(arithmetic::Operation operation) const {
    return optOperator[static_cast<std::size_t>(operation)];
}
