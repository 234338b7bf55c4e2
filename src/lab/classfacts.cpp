// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "classfacts.h"

namespace lab {

void ClassFacts::counted(const QString& learner, const CountedCheck& check) {
    // The reader hands the same text of a learner's name line after line: the same data is
    // the same name, and only a new one is compared.
    if (!m_last || (learner.constData() != m_lastName.constData() && learner != m_lastName)) {
        m_lastName = learner;
        m_last = &m_learners.try_emplace(learner, m_fluentTenths).first->second;
    }
    m_last->add(check);
}

} // namespace lab
