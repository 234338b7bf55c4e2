// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An on-screen keypad: a control array of keys, the ten digits by their value, then minus, the
// decimal point and backspace. A key types into a box what the keyboard's key of the same
// character types there, so the box takes it as typed, under the same limits; a digit key types
// the digit it shows, as a keyboard laid out for the script does.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <vector>

class QWidget;

namespace platform {

class KeypadKey;

class Keypad {
public:
    // The keys that are no digits, after the digits.
    enum Key : std::size_t { minusKey = 10, pointKey, backspaceKey, keyCount };
    static constexpr std::size_t digitCount = minusKey;

    // What the keys show: the digits from zero on in the typeface a font name stands for, and
    // minus, the point and backspace in another, all at one size in points.
    struct Faces {
        char16_t zero;
        QByteArray digitFontName;
        QByteArray signFontName;
        double points;
    };

    // Makes the keys on the parent, for the caller to name and place; a keypad never made has
    // none.
    void makeKeys(QWidget* parent);

    bool empty() const { return m_keys.empty(); }
    std::size_t size() const { return m_keys.size(); }
    // The key, by Key or the digit's value.
    KeypadKey* operator[](std::size_t key) const { return m_keys[key]; }
    auto begin() const { return m_keys.begin(); }
    auto end() const { return m_keys.end(); }

    // Gives each key its face and what a screen reader calls it, by Key.
    void label(const Faces& faces, const std::array<QString, keyCount>& names);
    // Lets every key type, or none.
    void setEnabled(bool enabled);
    // Sends the box the press and release of the keyboard's key for the key.
    void typeInto(std::size_t key, QWidget* box) const;

private:
    std::vector<KeypadKey*> m_keys;
};

} // namespace platform
