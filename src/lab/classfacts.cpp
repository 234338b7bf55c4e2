// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "classfacts.h"

namespace lab {

void ClassFacts::counted(const QString& learner, const CountedCheck& check) {
    // The reader hands the same text of a learner's name line after line: the same data of the
    // same length is the same name, and only another is compared.
    const bool same =
        m_last &&
        ((learner.constData() == m_lastName.constData() && learner.size() == m_lastName.size()) ||
         learner == m_lastName);
    if (!same) {
        m_lastName = learner;
        m_last = &m_learners.try_emplace(learner, m_fluentTenths).first->second;
    }
    m_last->add(check);
}

std::unique_ptr<CheckListener> ClassFacts::emptyLike() const {
    return std::make_unique<ClassFacts>(m_fluentTenths);
}

void ClassFacts::takeFrom(CheckListener& other) {
    // Only ever another ClassFacts, made by emptyLike(); the nodes move, so m_last stays good.
    m_learners.merge(static_cast<ClassFacts&>(other).m_learners);
}

} // namespace lab
