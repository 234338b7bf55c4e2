// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the practice of facts takes to rebuild learners' states from their records at the
// start: LEARNERS learners (default 40) of LINES Checks each (default 5,000), written as the
// window writes them (facts and problems of more digits, every operation, answers with line
// breaks and commas, right and wrong), each learner's state built alongside as their run
// builds it. Rebuilt from a file of each learner's own (as Record=/srv/orlimo/%u.csv gives),
// all of them; from one file the whole class shares, for one learner (what one start reads)
// and for all of them; each the median of REPETITIONS (default 15), and each rebuilt state
// compared with the one built alongside.
//
// Usage: practice_rebuild [LEARNERS [LINES [REPETITIONS]]]
#include "practicehistory.h"
#include "practicestate.h"
#include "recordline.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct Learner {
    QString name;
    arithmetic::PracticeState state{60};
    QByteArray lines;
};

const char* const signs[] = {"+", "-", "x", "/"};

// One Check of the learner's: its line, and the Check added to the state as the run adds it.
QByteArray check(Learner& learner, std::mt19937_64& chance, const QDateTime& when) {
    const auto operation = static_cast<arithmetic::Operation>(chance() % 4);
    const bool fact = chance() % 10 < 7;
    const std::int64_t first = std::int64_t(chance() % (fact ? 10 : 100'000));
    const auto second = std::int32_t(chance() % (fact ? 9 : 1000) + 1);
    const bool right = chance() % 4 != 0;
    const auto milliseconds = std::int64_t(500 + chance() % 20'000);
    static const QString answers[] = {QStringLiteral("56"), QStringLiteral("4\n2"),
                                      QStringLiteral("12,5"), QStringLiteral("=1+1"),
                                      QStringLiteral("\"7\"")};
    lab::RecordEntry entry;
    entry.checkedAt = when;
    entry.user = learner.name;
    entry.language = QStringLiteral("Hindi");
    entry.operation = QLatin1StringView(signs[std::size_t(operation)]);
    entry.first = QString::number(first);
    entry.second = QString::number(second);
    entry.answer = answers[chance() % std::size(answers)];
    entry.correct = QStringLiteral("42");
    entry.right = right;
    entry.milliseconds = milliseconds;
    learner.state.add({operation, first, second}, right, lab::recordedTenths(milliseconds));
    return lab::recordLine(entry);
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// The median of the repetitions, in milliseconds, of rebuilding the learners' states from the
// files; false in `equal` when one differs from the state built alongside.
double timed(const std::vector<Learner>& learners, const std::vector<QString>& files,
             long repetitions, bool& equal) {
    std::vector<double> times;
    for (long repetition = 0; repetition < repetitions; ++repetition) {
        QElapsedTimer timer;
        timer.start();
        std::vector<arithmetic::PracticeState> states;
        for (std::size_t at = 0; at < learners.size(); ++at) {
            states.emplace_back(60);
            lab::addPractisedChecks(files[at], learners[at].name, states.back());
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        for (std::size_t at = 0; at < learners.size(); ++at) {
            equal = equal && states[at] == learners[at].state;
        }
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const long learnerCount = argc > 1 ? std::atol(argv[1]) : 40;
    const long lineCount = argc > 2 ? std::atol(argv[2]) : 5000;
    const long repetitions = argc > 3 ? std::atol(argv[3]) : 15;
    if (learnerCount < 1 || lineCount < 1 || repetitions < 1) {
        std::fprintf(stderr, "usage: practice_rebuild [LEARNERS [LINES [REPETITIONS]]]\n");
        return 2;
    }
    const QTemporaryDir folder;
    std::vector<Learner> learners(static_cast<std::size_t>(learnerCount));
    for (std::size_t at = 0; at < learners.size(); ++at) {
        learners[at].name = QStringLiteral("learner%1").arg(at + 1, 2, 10, QLatin1Char('0'));
    }
    // The class works side by side: the shared file takes a line of each in turn.
    std::mt19937_64 chance(2026);
    QByteArray shared = lab::recordHeader();
    QDateTime when(QDate(2026, 3, 14), QTime(9, 0), QTimeZone(19800));
    for (long line = 0; line < lineCount; ++line) {
        for (Learner& learner : learners) {
            const QByteArray text = check(learner, chance, when);
            learner.lines += text;
            shared += text;
        }
        when = when.addSecs(5);
    }
    std::vector<QString> own;
    std::vector<QString> sharedFile(learners.size(), folder.filePath(QStringLiteral("class.csv")));
    qint64 ownBytes = 0;
    bool written = write(sharedFile.front(), shared);
    for (const Learner& learner : learners) {
        own.push_back(folder.filePath(learner.name + QStringLiteral(".csv")));
        written = written && write(own.back(), lab::recordHeader() + learner.lines);
        ownBytes += lab::recordHeader().size() + learner.lines.size();
    }
    if (!written) {
        std::fprintf(stderr, "practice_rebuild: cannot write the records in %s\n",
                     qPrintable(folder.path()));
        return 1;
    }

    bool equal = true;
    const double eachOwn = timed(learners, own, repetitions, equal);
    const double oneShared = timed({learners.front()}, {sharedFile.front()}, repetitions, equal);
    const double allShared = timed(learners, sharedFile, repetitions, equal);
    std::printf("%ld learners x %ld lines, medians of %ld\n", learnerCount, lineCount, repetitions);
    std::printf("%-52s %10s %10s\n", "rebuilt from", "MB read", "ms");
    std::printf("%-52s %10.1f %10.1f\n", "a file of each learner's own, all learners",
                double(ownBytes) / 1e6, eachOwn);
    std::printf("%-52s %10.1f %10.1f\n", "the class's shared file, one learner (one start)",
                double(shared.size()) / 1e6, oneShared);
    std::printf("%-52s %10.1f %10.1f\n", "the class's shared file, every learner",
                double(shared.size()) * double(learnerCount) / 1e6, allShared);
    std::printf("every rebuilt state equal to the one its run built: %s\n", equal ? "yes" : "NO");
    return equal ? 0 : 1;
}
