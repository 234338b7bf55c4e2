// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The on-screen keypad's keys of a window, found by their names, for tests that press them.
#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace platform {
class KeypadKey;
} // namespace platform

class KeypadControls {
public:
    // Finds the keys; a window without the keypad has none, and one with part of it fails the
    // running test.
    explicit KeypadControls(const QWidget& window);

    bool present() const { return !keys.empty(); }
    // The key of a digit, by its value.
    platform::KeypadKey* digit(int value) const;
    // Clicks the keys of the text's ASCII digits, "-" and ".", and "<" for backspace.
    void press(const QString& keys) const;

    platform::KeypadKey* minus = nullptr;
    platform::KeypadKey* point = nullptr;
    platform::KeypadKey* backspace = nullptr;
    // Every key: the digits by value, then minus, the point and backspace.
    std::vector<platform::KeypadKey*> keys;
};
