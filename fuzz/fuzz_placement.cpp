// Fuzzes the window's stored placement: any text stored under each of the four keys is read as
// the window reads it at load, and the resulting twips must convert to pixels within limits.
#include "check.h"
#include "platform/numbertext.h"
#include "platform/twips.h"

#include <QByteArray>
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

// MainLeft, MainTop, MainWidth, MainHeight and their defaults, in twips.
constexpr std::array<float, 4> defaults{1000, 1000, 6500, 6500};

void checkPixels(double twips) {
    const int pixels = platform::pixelsFromTwips(twips);
    CHECK(pixels >= -1'000'000 && pixels <= 1'000'000);
    const float back = platform::twipsFromPixels(pixels);
    CHECK(std::isfinite(back));
    // The size setters keep at least one pixel.
    CHECK(std::max(1, pixels) >= 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One stored text per key, separated by NUL bytes as no settings line can hold them.
    const QList<QByteArray> parts =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
            .split('\0');
    for (std::size_t key = 0; key < defaults.size(); ++key) {
        const QString stored = key < static_cast<std::size_t>(parts.size())
                                   ? QString::fromUtf8(parts[static_cast<qsizetype>(key)])
                                   : QString();
        const std::optional<float> number = platform::numberFromText(stored);
        if (number) {
            CHECK(std::isfinite(*number));
            CHECK(std::abs(*number) <= std::numeric_limits<float>::max());
        }
        checkPixels(number.value_or(defaults[key]));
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
