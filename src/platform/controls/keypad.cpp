// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keypad.h"

#include "keypadkey.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace platform {

namespace {

// The keys that are no digits, from minusKey on: what each shows, and the key and the text the
// keyboard gives for it.
struct SignKey {
    const char16_t* face;
    Qt::Key key;
    const char16_t* text;
};
// Indexed by key minus digitCount, so the rows must stay in the order of Keypad::Key: backspaceKey
// is 12, and 12 - 10 gives row 2.
constexpr std::array<SignKey, Keypad::keyCount - Keypad::digitCount> signKeys{{
    {u"-", Qt::Key_Minus, u"-"},
    {u".", Qt::Key_Period, u"."},
    {u"\u2190", Qt::Key_Backspace, u"\b"},
}};

} // namespace

// The parent owns the keys. Call this once: a second call would append 13 more, past the ends of
// signKeys and of the names in label.
void Keypad::makeKeys(QWidget* parent) {
    for (std::size_t index = 0; index < keyCount; ++index) {
        m_keys.push_back(new KeypadKey(parent));
    }
}

void Keypad::label(const Faces& faces, const std::array<QString, keyCount>& names) {
    for (std::size_t index = 0; index < m_keys.size(); ++index) {
        if (index < digitCount) {
            // Relies on a script's digits having consecutive code points: from U+0966, index 3
            // gives U+0969.
            const auto digit = static_cast<char16_t>(faces.zero + index);
            m_keys[index]->setFace(QString(QChar(digit)), faces.digitFontName, faces.points);
        } else {
            m_keys[index]->setFace(QString::fromUtf16(signKeys[index - digitCount].face),
                                   faces.signFontName, faces.points);
        }
        m_keys[index]->setAccessibleName(names[index]);
    }
}

// Disables only the buttons; typeInto does not look at this state.
void Keypad::setEnabled(bool enabled) {
    for (KeypadKey* key : m_keys) {
        key->setEnabled(enabled);
    }
}

void Keypad::typeInto(std::size_t key, QWidget* box) const {
    if (key >= m_keys.size()) {
        return;
    }
    QString text;
    int code = 0;
    if (key < digitCount) {
        text = m_keys[key]->face();
        // A digit key has no face until label has run, and types nothing before then.
        if (text.isEmpty()) {
            return;
        }
        // For 0 to 9 the character's code equals its Qt::Key value; another script's digit passes
        // its own code point.
        code = text.front().unicode();
    } else {
        const SignKey& sign = signKeys[key - digitCount];
        text = QString::fromUtf16(sign.text);
        code = sign.key;
    }
    // sendEvent returns only once the event is handled, so the event can live on the stack and the
    // press is done before the release.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(box, &event);
    }
}

} // namespace platform
