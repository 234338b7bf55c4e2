// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the window's stored placement: any text stored under each of the four keys is read back
// by the window's own reading, and the resulting twips must convert to pixels within limits.
#include "check.h"
#include "placement.h"
#include "settingsstore.h"
#include "twips.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// One store for the whole run: written and read back in memory, as the store keeps what it was
// given until it is flushed, so an input costs no file work.
platform::SettingsStore& store() {
    static platform::SettingsStore store = platform::SettingsStore::fileStore(
        QDir::tempPath() + QStringLiteral("/orlimo-fuzz-placement.conf"));
    return store;
}

void checkPixels(double twips) {
    const int pixels = platform::pixelsFromTwips(twips);
    CHECK(pixels >= -1'000'000 && pixels <= 1'000'000);
    const float back = platform::twipsFromPixels(pixels);
    CHECK(std::isfinite(back));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One stored text per key, separated by NUL bytes as no settings line can hold them.
    const QList<QByteArray> parts =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
            .split('\0');
    const QString section = QString::fromLatin1(platform::placementSection);
    for (std::size_t index = 0; index < platform::placementKeys.size(); ++index) {
        const QString stored = index < static_cast<std::size_t>(parts.size())
                                   ? QString::fromUtf8(parts[static_cast<qsizetype>(index)])
                                   : QString();
        store().write(section, QString::fromLatin1(platform::placementKeys[index].key), stored);
    }
    const platform::Placement placement = platform::readPlacement(store());
    for (const platform::PlacementKey& key : platform::placementKeys) {
        const float twips = placement.*key.side;
        CHECK(std::isfinite(twips));
        checkPixels(twips);
    }
    // Any float a store could hold other than NaN, infinities included, converts within limits.
    if (size >= 4) {
        float raw = 0;
        std::memcpy(&raw, data + size - 4, sizeof raw);
        if (!std::isnan(raw)) {
            checkPixels(raw);
        }
    }
    return 0;
}
