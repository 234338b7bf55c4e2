// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "module1.h"

#include "frmmain.h"
#include "pluginfreestyle.h"
#include "session.h"

Module1::Module1(platform::RandomSource& random, platform::SettingsStore& settings)
    : m_random(random)
    , m_settings(settings)
    , m_noLab(std::make_unique<lab::Session>())
    , m_lab(*m_noLab) {}

Module1::Module1(platform::RandomSource& random, platform::SettingsStore& settings,
                 lab::Session& lab)
    : m_random(random)
    , m_settings(settings)
    , m_lab(lab) {}

// Defaulted here because deleting mainForm needs the complete frmMain.
Module1::~Module1() = default;

void Module1::Main() {
    // Before the window, and with it the menu bar, exists: the toolkit asks for the bar's
    // extension icon as it makes the bar.
    platform::PluginFreeStyle::install();
    mainForm = std::make_unique<frmMain>(m_random, m_settings, m_lab);
    mainForm->showForm();
}
