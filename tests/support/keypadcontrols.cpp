// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keypadcontrols.h"

#include "keypadkey.h"

#include <QTest>

namespace {

// Finds the keys by object name, cmdKey(0) to cmdKey(12), and keeps them in that order, so a
// digit's value is its place in the list and the other three follow at 10, 11 and 12. press()
// picks a key for each character and clicks it, so it needs a window where present() is true.
constexpr int digitKeys = 10;
constexpr int allKeys = digitKeys + 3;

} // namespace

KeypadControls::KeypadControls(const QWidget& window) {
    for (int index = 0; index < allKeys; ++index) {
        auto* key = window.findChild<platform::KeypadKey*>(QStringLiteral("cmdKey(%1)").arg(index));
        if (key) {
            // A missing key 0 means no keypad only when the window holds no other KeypadKey; any
            // other gap is a failure.
            keys.push_back(key);
        } else if (index > 0 || window.findChild<platform::KeypadKey*>()) {
            QTest::qFail(qPrintable(QStringLiteral("the keypad has no key cmdKey(%1)").arg(index)),
                         __FILE__, __LINE__);
            // qFail() records the failure but does not leave the constructor, so the partial list
            // is emptied to make present() false.
            keys.clear();
            return;
        } else {
            return;
        }
    }
    minus = keys[digitKeys];
    point = keys[digitKeys + 1];
    backspace = keys[digitKeys + 2];
}

platform::KeypadKey* KeypadControls::digit(int value) const {
    return keys.at(static_cast<std::size_t>(value));
}

void KeypadControls::press(const QString& text) const {
    for (const QChar key : text) {
        // A digit's key comes from its distance to '0': '7' gives 7, the eighth entry of the list.
        QTest::mouseClick(key == u'-'   ? minus
                          : key == u'.' ? point
                          : key == u'<' ? backspace
                                        : digit(key.unicode() - u'0'),
                          Qt::LeftButton);
    }
}
