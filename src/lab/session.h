// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The lab as the window meets it: the start choices it asks for as it loads, the class list a
// learner picks a name from before the drill, the record it hands each Check to, timed from the
// moment the problem was shown, and, in the practice of facts, the learner's state of each fact
// that each Check adds to.
#pragma once

#include "exactnumber.h"
#include "practicestate.h"
#include "roster.h"
#include "startchoices.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace lab {

class Clock;
class RecordFile;
class RecordLog;

// A Check as the window knows it.
struct CheckedProblem {
    QString language; // the window's identifiers: "Gujrati", "Subtract"
    QString operation;
    double first = 0;
    std::int32_t second = 0;
    platform::ExactNumber correct;
    QString answer; // as typed
    bool right = false;
};

class Session {
public:
    // Nothing chosen and nothing recorded: the drill starts as it always has.
    Session();
    // The start the choices describe. A record is opened at once, so that a file that cannot
    // be written is told as the program starts, not at the first Check; in the practice of
    // facts, the learner's lines in it are read then. Where the choices name a class list that
    // can be read, both wait until a learner is picked from it; one that cannot be read is told
    // to the log, and the start goes on as without one.
    explicit Session(StartChoices choices);
    Session(StartChoices choices, const Clock& clock, QString account);
    Session(StartChoices choices, const Clock& clock, QString account, const RecordLog& log);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const StartChoices& choices() const { return m_choices; }

    // The class list, while a learner is to be picked from it or has been: null where the
    // choices name none or it could not be read.
    const Roster* roster() const { return m_roster ? &*m_roster : nullptr; }
    // Why the class list the choices name cannot be used; empty where there is none or it can.
    const QString& rosterProblem() const { return m_rosterProblem; }
    // Whether the drill waits for a learner to be picked from the class list.
    bool awaitsLearner() const { return m_roster && !m_picked; }
    // The learner picked: the name of the list's entry, or nothing for a try that nothing is
    // recorded of. Opens the record for that learner, its path's "%l" standing for the name,
    // and in practice rebuilds the learner's state from the learner's own lines in it. Once.
    void pickLearner(std::optional<qsizetype> entry);
    // The name picked from the class list; nothing before, without a list, or for a try.
    const std::optional<QString>& learner() const { return m_learner; }
    // Whether the try that nothing is recorded of was picked.
    bool tryingOut() const { return m_picked && !m_learner; }
    // The seed of the problems: from the system's entropy when fresh problems are chosen, else
    // none, so every start draws the same sequence.
    std::optional<std::uint64_t> problemSeed() const;
    // The record file, "%u" put in; empty when nothing is recorded.
    const QString& recordPath() const { return m_recordPath; }
    // The file the record's lines went to last: the record itself, or the fallback beside it
    // when another account had taken its name; empty before any line was kept.
    QString recordKeptIn() const;
    // Whether the record has failed to keep what it was given (its opening, or a Check): the
    // learner's answers are not all being kept. It stays so for the rest of the run.
    bool answersNotKept() const { return m_notKept; }

    // A new problem is on screen, or the one on screen is to be answered anew: the time to
    // its Check starts now.
    void problemShown();
    // Appends the Check to the record, and adds it to the learner's state in practice. What
    // the record cannot keep, and a record kept beside its taken name, are told once each to
    // the log; the drill goes on.
    void checked(const CheckedProblem& problem);

    // The learner's state of each fact while the practice of facts is chosen, else null: from
    // the learner's own lines of the record when one is kept, then from each Check of this run,
    // with the time each took as the record writes it.
    const arithmetic::PracticeState* practice() const;

private:
    // Opens the record (for the learner picked, where there is a class list) and, in practice,
    // the learner's state.
    void openRecord();
    void append(QByteArrayView lines);

    StartChoices m_choices;
    const Clock& m_clock;
    const RecordLog& m_log;
    QString m_account;
    QString m_recordPath;
    std::unique_ptr<RecordFile> m_record;
    std::int64_t m_shownAt = 0;
    bool m_notKept = false;
    bool m_faultTold = false;
    bool m_takenTold = false;
    std::optional<arithmetic::PracticeState> m_practice;
    std::optional<Roster> m_roster;
    QString m_rosterProblem;
    bool m_picked = false;
    std::optional<QString> m_learner;
};

} // namespace lab
