// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's placement as the settings store keeps it: four keys of twips under "Settings",
// each with the default the window takes when the store has no readable value for it.
#pragma once

#include <array>

namespace platform {
class SettingsStore;
}

namespace drill {

// The outer window, frame included, in screen twips.
struct Placement {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// The store's section, and each key with its default and the side it holds, in the order the
// keys are read at load and written on close.
inline constexpr const char* placementSection = "Settings";
struct PlacementKey {
    const char* key;
    float defaultTwips;
    float Placement::*side;
};
extern const std::array<PlacementKey, 4> placementKeys;

// What the store holds: a text that is no finite number falls back to that key's default.
Placement readPlacement(const platform::SettingsStore& store);

// Writes the four keys, in the order they are read; the caller flushes the store.
void writePlacement(platform::SettingsStore& store, const Placement& placement);

} // namespace drill
