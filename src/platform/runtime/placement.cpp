// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement.h"

#include "numbertext.h"
#include "settingsstore.h"

#include <QString>
#include <algorithm>
#include <array>

namespace platform {

// Reading and writing both walk this table and reach each field through its member pointer, so a
// new row is loaded and saved without further code. The last value marks the two keys that are
// skipped when the position is unknown.
const std::array<PlacementKey, 5> placementKeys{{
    {"MainLeft", 1000, &Placement::left, true},
    {"MainTop", 1000, &Placement::top, true},
    {"MainWidth", 6500, &Placement::width, false},
    {"MainHeight", 6500, &Placement::height, false},
    {"MainZoom", 1, &Placement::zoom, false},
}};

// By WindowShape.
const std::array<const char*, 3> shapeTexts{"Normal", "Maximized", "FullScreen"};

namespace {

QString section() {
    return QString::fromLatin1(placementSection);
}

} // namespace

Placement readPlacement(const platform::SettingsStore& store) {
    Placement placement;
    for (const PlacementKey& key : placementKeys) {
        const QString defaultText = platform::plainText(double{key.defaultValue});
        // The default is passed as text, 6500 as "6500", so a default handed back takes the same
        // path through numberFromText() as a stored value.
        const QString stored = store.read(section(), QString::fromLatin1(key.key), defaultText);
        // Catches a stored text that is no number: "abc" under MainLeft gives 1000.
        placement.*key.side = platform::numberFromText(stored).value_or(key.defaultValue);
    }
    // A scale below 1 would shrink the drill below what shows its controls.
    placement.zoom = std::max(placement.zoom, 1.0f);
    const QString shape =
        store.read(section(), QString::fromLatin1(shapeKey), QString::fromLatin1(shapeTexts[0]));
    // The match is exact, case included: "maximized" is not found, and the shape stays Normal.
    const auto known = std::find_if(shapeTexts.begin(), shapeTexts.end(), [&](const char* text) {
        return shape == QLatin1StringView(text);
    });
    if (known != shapeTexts.end()) {
        // The index becomes the enumerator, "FullScreen" at 2 being WindowShape::FullScreen, so
        // shapeTexts and the enum must keep the same order.
        placement.shape = static_cast<WindowShape>(known - shapeTexts.begin());
    }
    return placement;
}

void writePlacement(platform::SettingsStore& store, const Placement& placement) {
    for (const PlacementKey& key : placementKeys) {
        // Skipping the key keeps the stored position from being overwritten by fields that hold no
        // real one.
        if (key.position && !placement.knownPosition) {
            continue;
        }
        store.write(section(), QString::fromLatin1(key.key),
                    platform::plainText(double{placement.*key.side}));
    }
    store.write(section(), QString::fromLatin1(shapeKey),
                QString::fromLatin1(shapeTexts[static_cast<std::size_t>(placement.shape)]));
}

} // namespace platform
