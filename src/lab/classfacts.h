// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What every learner of a report knows of the facts: a summary's listener that hands each Check
// it counts to the learner's LearnerFacts.
#pragma once

#include "countedcheck.h"
#include "learnerfacts.h"

#include <QString>
#include <cstdint>
#include <map>

namespace lab {

class ClassFacts : public CheckListener {
public:
    // A fact is fluent when right within this many tenths of a second, as in the practice.
    explicit ClassFacts(std::int64_t fluentTenths)
        : m_fluentTenths(fluentTenths) {}

    void counted(const QString& learner, const CountedCheck& check) override;
    std::unique_ptr<CheckListener> emptyLike() const override;
    void takeFrom(CheckListener& other) override;

    // By learner, in the order of their names, as the summary's rows are.
    const std::map<QString, LearnerFacts>& learners() const { return m_learners; }
    std::int64_t fluentTenths() const { return m_fluentTenths; }

private:
    std::int64_t m_fluentTenths;
    std::map<QString, LearnerFacts> m_learners;
    // The learner of the last Check: the next is nearly always the same one.
    QString m_lastName;
    LearnerFacts* m_last = nullptr;
};

} // namespace lab
