// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tells Qt's accessibility layer which interface describes a control class of ours: once per
// class, the first time a control of it is made.
#pragma once

#include <QAccessible>
#include <QLatin1StringView>

namespace platform {

template <class Control, class Interface> void installAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString& className, QObject* object) -> QAccessibleInterface* {
                if (className == QLatin1StringView(Control::staticMetaObject.className())) {
                    return new Interface(static_cast<Control*>(object));
                }
                return nullptr;
            });
        return true;
    }();
    (void)installed;
}

} // namespace platform
