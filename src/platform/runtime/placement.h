// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's placement as the settings store keeps it: four keys of twips under "Settings",
// each with the default the window takes when the store has no readable value for it, and two
// more for the scale of the normal window and whether it was maximised or full screen.
#pragma once

#include <array>

class QString;

namespace platform {

class SettingsStore;

// How the window was shown when it closed.
enum class WindowShape { Normal, Maximized, FullScreen };

// The normal window (neither maximised nor full screen), frame included, in screen twips; the
// scale its drill was drawn at; and how it was shown.
struct Placement {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    float zoom = 1;
    WindowShape shape = WindowShape::Normal;
    // False where the window system never tells a program where its window is (Wayland): the
    // stored position is then kept as it was.
    bool knownPosition = true;
};

// The store's section, and each number key with its default and the field it holds, in the
// order the keys are read at load and written on close.
inline constexpr const char* placementSection = "Settings";
struct PlacementKey {
    const char* key;
    float defaultValue;
    float Placement::*side;
    bool position; // one of the two that a window may not know
};
extern const std::array<PlacementKey, 5> placementKeys;
// The key of the shape, and its texts by WindowShape.
inline constexpr const char* shapeKey = "MainWindowState";
extern const std::array<const char*, 3> shapeTexts;

// What the store holds: a text that is no finite number (or no shape) falls back to that
// key's default; a zoom is at least 1.
Placement readPlacement(const platform::SettingsStore& store);

// Writes the keys, in the order they are read, the position only where it is known; the caller
// flushes the store.
void writePlacement(platform::SettingsStore& store, const Placement& placement);

} // namespace platform
