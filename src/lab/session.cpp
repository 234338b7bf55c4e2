// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session.h"

#include "account.h"
#include "clock.h"
#include "commandline.h"
#include "labnames.h"
#include "numbertext.h"
#include "practicehistory.h"
#include "recordfile.h"
#include "recordline.h"

#include <QRandomGenerator>

namespace lab {

namespace {

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

} // namespace

Session::Session()
    : m_clock(systemClock()) {}

Session::Session(StartChoices choices)
    : Session(std::move(choices), systemClock(), accountName()) {}

Session::Session(StartChoices choices, const Clock& clock, QString account)
    : m_choices(std::move(choices))
    , m_clock(clock)
    , m_account(std::move(account))
    , m_shownAt(clock.steadyMilliseconds()) {
    if (m_choices.record) {
        m_recordPath = expandedRecordPath(*m_choices.record, m_account);
        append({});
    }
    if (m_choices.practice == Practice::Facts) {
        m_practice.emplace(std::int64_t{10} *
                           m_choices.fluencySeconds.value_or(defaultFluencySeconds));
        if (!m_recordPath.isEmpty()) {
            addPractisedChecks(m_recordPath, m_account, *m_practice);
        }
    }
}

std::optional<std::uint64_t> Session::problemSeed() const {
    if (m_choices.freshProblems.value_or(false)) {
        return QRandomGenerator::system()->generate64();
    }
    return std::nullopt;
}

void Session::problemShown() {
    m_shownAt = m_clock.steadyMilliseconds();
}

const arithmetic::PracticeState* Session::practice() const {
    return m_practice ? &*m_practice : nullptr;
}

void Session::checked(const CheckedProblem& problem) {
    const std::int64_t milliseconds = m_clock.steadyMilliseconds() - m_shownAt;
    const std::optional<arithmetic::Operation> operation =
        arithmetic::operationFor(problem.operation);
    if (m_practice && operation) {
        m_practice->add({*operation, static_cast<std::int64_t>(problem.first), problem.second},
                        problem.right, recordedTenths(milliseconds));
    }
    if (m_recordPath.isEmpty()) {
        return;
    }
    RecordEntry entry;
    entry.checkedAt = m_clock.now();
    entry.user = m_account;
    if (const std::optional<captions::Language> language =
            captions::languageFor(problem.language)) {
        entry.language = writtenName(languageNames[static_cast<std::size_t>(*language)]);
    }
    if (operation) {
        entry.operation = writtenName(operationNames[static_cast<std::size_t>(*operation)]);
    }
    entry.first = platform::plainText(problem.first);
    entry.second = QString::number(problem.second);
    entry.answer = problem.answer;
    entry.correct = platform::plainText(problem.correct);
    entry.right = problem.right;
    entry.milliseconds = milliseconds;
    append(recordLine(entry));
}

void Session::append(QByteArrayView lines) {
    const std::optional<QString> fault = appendToRecord(m_recordPath, lines);
    if (fault && !m_faultTold) {
        m_faultTold = true;
        platform::printLine(
            stderr, QStringLiteral("orlimo: cannot record to %1: %2").arg(m_recordPath, *fault));
    }
}

} // namespace lab
