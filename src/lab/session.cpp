// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session.h"

#include "account.h"
#include "clock.h"
#include "labnames.h"
#include "numbertext.h"
#include "practicehistory.h"
#include "recordfile.h"
#include "recordline.h"
#include "recordlog.h"
#include "systemtext.h"

#include <QRandomGenerator>

namespace lab {

namespace {

// Runs one drill from its start choices to its last Check, feeding each Check to the record and to
// the practice state. The constructors that take choices end in the one with four parameters,
// which either keeps a readable class list and stops, or goes straight to openRecord. In the first
// case pickLearner decides later whether openRecord runs. From then on problemShown stamps the
// steady clock, and checked measures from that stamp. The clock and log here are function statics,
// so the references a session holds to them do not dangle while it runs.
const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

const RecordLog& systemLog() {
    static const SystemRecordLog log;
    return log;
}

} // namespace

Session::Session()
    : m_clock(systemClock())
    , m_log(systemLog()) {}

Session::Session(StartChoices choices)
    : Session(std::move(choices), systemClock(), accountName()) {}

Session::Session(StartChoices choices, const Clock& clock, QString account)
    : Session(std::move(choices), clock, std::move(account), systemLog()) {}

Session::Session(StartChoices choices, const Clock& clock, QString account, const RecordLog& log)
    : m_choices(std::move(choices))
    , m_clock(clock)
    , m_log(log)
    , m_account(std::move(account))
    , m_shownAt(clock.steadyMilliseconds()) {
    if (m_choices.roster) {
        RosterReading reading = readRoster(*m_choices.roster);
        if (reading.roster) {
            m_roster = std::move(reading.roster);
            return; // the record waits for the learner
        }
        // m_roster is still empty here, so awaitsLearner stays false and openRecord below runs
        // with the account as the learner.
        m_rosterProblem = reading.problem;
        m_log.tell(QStringLiteral("cannot use the class list %1: %2; the drill starts without one")
                       .arg(platform::shownText(*m_choices.roster), m_rosterProblem));
    }
    openRecord();
}

// An entry outside the list counts as no entry: with 30 names, 0 to 29 pick a learner and 30
// starts a try. In a try openRecord is not called, so m_record stays null and m_recordPath empty.
void Session::pickLearner(std::optional<qsizetype> entry) {
    if (!awaitsLearner()) {
        return;
    }
    m_picked = true;
    if (entry && *entry >= 0 && *entry < m_roster->names.size()) {
        m_learner = m_roster->names[*entry];
        openRecord();
    } else if (m_choices.practice == Practice::Facts) {
        // A try: the practice goes on from nothing, and keeps nothing.
        m_practice.emplace(std::int64_t{10} *
                           m_choices.fluencySeconds.value_or(defaultFluencySeconds));
    }
}

void Session::openRecord() {
    const QString learner = m_learner.value_or(m_account);
    if (m_choices.record) {
        m_recordPath = expandedRecordPath(*m_choices.record, m_account, learner);
        m_record = std::make_unique<RecordFile>(m_recordPath, m_learner.has_value());
        // Appending no lines takes the same path as a Check's line, so a fault or a taken name
        // sets the flags and reaches the log already now.
        append({});
    }
    if (m_choices.practice == Practice::Facts) {
        m_practice.emplace(std::int64_t{10} *
                           m_choices.fluencySeconds.value_or(defaultFluencySeconds));
        if (!m_recordPath.isEmpty()) {
            addPractisedChecks(m_recordPath, m_account, learner, *m_practice);
        }
    }
}

// Defined here, where RecordFile is a complete type: the header only declares it, and the
// unique_ptr needs the whole type to delete it.
Session::~Session() = default;

QString Session::recordKeptIn() const {
    return m_record ? m_record->keptIn() : QString();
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
    // This also covers a try, where m_record is null and append would dereference it.
    if (m_recordPath.isEmpty()) {
        return;
    }
    RecordEntry entry;
    entry.checkedAt = m_clock.now();
    entry.user = m_account;
    if (const std::optional<captions::Language> language =
            captions::languageFor(problem.language)) {
        // The enumerator is the index into the table, so both must keep the same order.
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
    entry.learner = m_learner;
    append(recordLine(entry));
}

// Needs m_record to be set. The flag for a fault is raised each time, while its line in the log is
// written for the first one only.
void Session::append(QByteArrayView lines) {
    const RecordOutcome outcome = m_record->append(lines);
    if (outcome.taken && !outcome.fault && !m_takenTold) {
        m_takenTold = true;
        m_log.tell(QStringLiteral("cannot record to %1: %2; recording to %3 instead")
                       .arg(platform::shownText(m_recordPath), *outcome.taken,
                            platform::shownText(m_record->keptIn())));
    }
    if (outcome.fault) {
        m_notKept = true;
        if (!m_faultTold) {
            m_faultTold = true;
            m_log.tell(QStringLiteral("cannot record to %1: %2")
                           .arg(platform::shownText(m_recordPath), *outcome.fault));
        }
    }
}

} // namespace lab
