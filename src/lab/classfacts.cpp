// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "classfacts.h"

namespace lab {

void ClassFacts::counted(const QString& learner, const CountedCheck& check) {
    if (!m_last || learner != m_lastName) {
        m_lastName = learner;
        m_last = &m_learners.try_emplace(learner, m_fluentTenths).first->second;
    }
    m_last->add(check);
}

} // namespace lab
