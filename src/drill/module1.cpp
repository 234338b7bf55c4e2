// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "module1.h"

#include "frmmain.h"

// Keeps references that Main later builds the window with, so both objects must outlive this one.
Module1::Module1(platform::RandomSource& random, platform::SettingsStore& settings)
    : m_random(random)
    , m_settings(settings) {}

// Defaulted here because deleting mainForm needs the complete frmMain.
Module1::~Module1() = default;

void Module1::Main() {
    mainForm = std::make_unique<frmMain>(m_random, m_settings);
    mainForm->showForm();
}
