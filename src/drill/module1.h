// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up routine: creates the program's one window and shows it.
#pragma once

#include <memory>

class frmMain;

namespace platform {
class RandomSource;
class SettingsStore;
} // namespace platform

class Module1 {
public:
    Module1(platform::RandomSource& random, platform::SettingsStore& settings);
    ~Module1();

    // Creates frmMain, keeps it in mainForm and shows it (loading it first). From then on the
    // program runs on the window's events.
    void Main();

    std::unique_ptr<frmMain> mainForm;

private:
    platform::RandomSource& m_random;
    platform::SettingsStore& m_settings;
};
