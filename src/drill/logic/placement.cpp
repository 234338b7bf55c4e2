// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement.h"

#include "numbertext.h"
#include "settingsstore.h"

#include <QString>
#include <array>

namespace drill {

// Loads and saves the window's placement by walking one table, whose member pointers pick the side
// each key fills or supplies, so reading and writing use the same keys.
const std::array<PlacementKey, 4> placementKeys{{
    {"MainLeft", 1000, &Placement::left},
    {"MainTop", 1000, &Placement::top},
    {"MainWidth", 6500, &Placement::width},
    {"MainHeight", 6500, &Placement::height},
}};

Placement readPlacement(const platform::SettingsStore& store) {
    Placement placement;
    for (const PlacementKey& key : placementKeys) {
        const QString defaultText = platform::plainText(double{key.defaultTwips});
        const QString stored = store.read(QString::fromLatin1(placementSection),
                                          QString::fromLatin1(key.key), defaultText);
        // A stored text that does not parse, such as "abc" under MainWidth, gives that row's
        // default, here 6500, while the other sides keep their own stored values.
        placement.*key.side = platform::numberFromText(stored).value_or(key.defaultTwips);
    }
    return placement;
}

void writePlacement(platform::SettingsStore& store, const Placement& placement) {
    for (const PlacementKey& key : placementKeys) {
        store.write(QString::fromLatin1(placementSection), QString::fromLatin1(key.key),
                    platform::plainText(double{placement.*key.side}));
    }
}

} // namespace drill
