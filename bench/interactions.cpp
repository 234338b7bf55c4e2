// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of each thing a learner does on the shown window, repaint included, against the
// toolkit's floor in the same run: one label's new text and its repaint in a bare window.
#include "frameapplication.h"
#include "measure.h"
#include "program.h"

#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

// Prints one table row. The last column is this median divided by the floor's median, so a 6 ms
// interaction over a 0.5 ms floor shows as 12.0, and the floor's own row shows 1.0. The widths
// match those of the header printed in main.
void printRow(const char* name, const bench::Spread& spread, const bench::Spread& floor) {
    std::printf("| %-24s | %9.3f | %9.3f | %6.2f | %7.1f |\n", name, spread.median, spread.p95,
                spread.framesPerRepetition, spread.median / floor.median);
}

} // namespace

int main(int argc, char* argv[]) {
    // Must be a FrameApplication: bench::measure casts the application instance to that type to
    // read its frame count.
    bench::FrameApplication application(argc, argv);
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 1000;

    QMainWindow bare;
    auto* label = new QLabel(QStringLiteral("0"), &bare);
    bare.setCentralWidget(label);
    bare.resize(433, 433);
    bare.show();
    // The floor includes a repaint, so the window has to be on screen before anything is timed.
    if (!QTest::qWaitForWindowExposed(&bare)) {
        qFatal("the bare window was not exposed");
    }

    const QTemporaryDir folder;
    Program program(folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    // Whether the current problem has been checked already. Both preparations read it, and the
    // timed clicks update it, so each repetition starts from the right state whichever measure ran
    // before.
    bool answered = false;
    const auto readyToCheck = [&](int) {
        if (answered) {
            click(ui.next);
        }
        typeAnswer(window, QStringLiteral("12"));
        answered = false;
    };
    // The mirror of readyToCheck: after the Check runs the problem is already answered, so the
    // first repetition types nothing; later ones must answer and check the new problem first.
    const auto readyForNext = [&](int) {
        if (!answered) {
            typeAnswer(window, QStringLiteral("12"));
            click(ui.check);
        }
        answered = true;
    };

    // The label starts at "0", so counting from 1 changes the text in every repetition; setting an
    // equal text would cause no repaint.
    const bench::Spread floor = bench::measure(
        repetitions, {}, [&](int repetition) { label->setText(QString::number(repetition + 1)); });
    const bench::Spread check = bench::measure(repetitions, readyToCheck, [&](int) {
        click(ui.check);
        answered = true;
    });
    const bench::Spread next = bench::measure(repetitions, readyForNext, [&](int) {
        click(ui.next);
        answered = false;
    });

    std::array<bench::Spread, 5> languages;
    for (std::size_t index = 0; index < languages.size(); ++index) {
        // From the language before it, so that every timed click is a change of language.
        const std::size_t before = (index + languages.size() - 1) % languages.size();
        // For index 0, before is (0 + 5 - 1) % 5 = 4; adding the size first keeps the unsigned
        // subtraction from wrapping.
        languages[index] = bench::measure(
            repetitions, [&](int) { click(ui.optLanguage[before]); },
            [&](int) { click(ui.optLanguage[index]); });
    }
    // The loop ends on the last language, so English is chosen again before the operators are
    // timed.
    click(ui.language(captions::Language::English));

    std::array<bench::Spread, 4> operators;
    for (std::size_t index = 0; index < operators.size(); ++index) {
        const std::size_t before = (index + operators.size() - 1) % operators.size();
        operators[index] = bench::measure(
            repetitions, [&](int) { click(ui.optOperator[before]); },
            [&](int) { click(ui.optOperator[index]); });
    }

    std::printf("repetitions %d, QT_QPA_PLATFORM=%s\n\n", repetitions,
                qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("| %-24s | %9s | %9s | %6s | %7s |\n", "interaction", "median ms", "p95 ms",
                "frames", "x floor");
    std::printf("|%s|----------:|----------:|-------:|--------:|\n", "--------------------------");
    printRow("floor: QLabel::setText", floor, floor);
    printRow("Check (cmdCheck[0])", check, floor);
    printRow("Next (cmdCheck[1])", next, floor);
    // In the order of ui.optLanguage, since the results are matched to names by index alone.
    const std::array<const char*, 5> languageNames{"English", "Hindi", "Marathi", "Gujarati",
                                                   "Gurmukhi"};
    for (std::size_t index = 0; index < languages.size(); ++index) {
        // Held in a variable so that the pointer passed to printRow stays valid during the call.
        const QByteArray name = QByteArray("language: ") + languageNames[index];
        printRow(name.constData(), languages[index], floor);
    }
    const std::array<const char*, 4> operatorNames{"+", "-", "X", "divide"};
    for (std::size_t index = 0; index < operators.size(); ++index) {
        const QByteArray name = QByteArray("operation: ") + operatorNames[index];
        printRow(name.constData(), operators[index], floor);
    }
    return 0;
}
