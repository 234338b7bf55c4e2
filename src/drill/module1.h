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

namespace lab {
class Session;
} // namespace lab

class Module1 {
public:
    // The window starts as it always has and records nothing.
    explicit Module1(platform::RandomSource& random, platform::SettingsStore& settings);
    // The window starts with the lab's choices and hands it each Check.
    explicit Module1(platform::RandomSource& random, platform::SettingsStore& settings,
                     lab::Session& lab);
    ~Module1();

    // Makes the application's style read its pictures without the image-format plugins, then
    // creates frmMain, keeps it in mainForm and shows it (loading it first). From then on the
    // program runs on the window's events.
    void Main();

    std::unique_ptr<frmMain> mainForm;

private:
    platform::RandomSource& m_random;
    platform::SettingsStore& m_settings;
    std::unique_ptr<lab::Session> m_noLab; // the lab of the first constructor
    lab::Session& m_lab;
};
