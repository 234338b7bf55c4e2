// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the settings file's text. The bytes are read as a settings file: it must read within
// its bounds, give only plain-text values, list its key lines in order with each key's last
// one reading as the value does, and write back the bytes it read (in the line ends it began
// with). The bytes in a file beyond the bound must read as the complete lines within
// it. Then texts taken from the same bytes are written under the placement keys and read back
// from the written file.
#include "check.h"
#include "settingsfile.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

using platform::SettingsFile;

namespace {

constexpr std::array<const char16_t*, 4> keys{u"MainLeft", u"MainTop", u"MainWidth", u"MainHeight"};

// The bytes again as UTF-16 code units, so lone surrogates and every control character reach
// the writer.
QString asUtf16(const std::uint8_t* data, std::size_t size) {
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    if (!text.isEmpty()) {
        std::memcpy(text.data(), data, size_t(text.size()) * 2);
    }
    return text;
}

constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");

// The one kind of line end the text uses, or nothing when it mixes them (or has none).
std::optional<QByteArray> onlyLineEnd(QByteArrayView text) {
    const QByteArray withoutCrLf = text.toByteArray().replace("\r\n", "");
    const bool crLf = text.contains("\r\n");
    const bool cr = withoutCrLf.contains('\r');
    const bool lf = withoutCrLf.contains('\n');
    if (int(crLf) + int(cr) + int(lf) != 1) {
        return std::nullopt;
    }
    return crLf ? QByteArray("\r\n") : cr ? QByteArray("\r") : QByteArray("\n");
}

void checkValuesBounded(const SettingsFile& file) {
    for (const char16_t* key : keys) {
        if (const std::optional<QString> value = file.value(u"Settings", key)) {
            CHECK(value->size() <= SettingsFile::maxValueSize);
        }
    }
}

// The lines a check of the file lists: in order, each key's last one reading as value() does.
void checkEntries(const SettingsFile& file) {
    const std::vector<SettingsFile::Entry> entries = file.entries(u"Settings");
    for (std::size_t index = 1; index < entries.size(); ++index) {
        CHECK(entries[index - 1].line < entries[index].line);
    }
    for (const char16_t* key : keys) {
        const auto last =
            std::find_if(entries.rbegin(), entries.rend(), [&](const SettingsFile::Entry& entry) {
                return entry.key == QStringView(key);
            });
        const std::optional<QString> value = file.value(u"Settings", key);
        CHECK(last == entries.rend() ? !value : last->text == value);
    }
}

// The bytes in a file beyond the bound, after a long note so that the bound falls within them:
// read as far as the last line end within the bound.
void checkBeyondTheBound(const QByteArray& bytes) {
    const qsizetype note = SettingsFile::maxFileSize - bytes.size() / 2 - 1;
    const QByteArray large = '#' + QByteArray(note - 1, 'x') + '\n' + bytes + bytes;
    CHECK(!SettingsFile::fromBytes(large));
    const SettingsFile prefix = SettingsFile::fromPrefix(large);
    checkValuesBounded(prefix);
    const QByteArrayView within = QByteArrayView(large).first(SettingsFile::maxFileSize);
    qsizetype kept = std::max(within.lastIndexOf('\n'), within.lastIndexOf('\r')) + 1;
    if (within.startsWith(byteOrderMark)) {
        kept = std::max(kept, byteOrderMark.size());
    }
    CHECK(prefix.toBytes() == SettingsFile::fromBytes(within.first(kept))->toBytes());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<SettingsFile> file = SettingsFile::fromBytes(bytes);
    CHECK(file.has_value() == (bytes.size() <= SettingsFile::maxFileSize));
    if (!file) {
        return 0;
    }
    checkValuesBounded(*file);
    checkEntries(*file);
    if (!bytes.isEmpty()) {
        checkBeyondTheBound(bytes);
    }
    // Nothing read is changed by reading: the same lines come back, each ended by the file's
    // first kind of line end; a file of one kind comes back as it was, with a last line end.
    const QByteArray rewritten = file->toBytes();
    CHECK(SettingsFile::fromBytes(rewritten)->toBytes() == rewritten);
    const QByteArrayView body =
        bytes.startsWith(byteOrderMark) ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    if (const std::optional<QByteArray> lineEnd = onlyLineEnd(body)) {
        CHECK(rewritten == (body.endsWith(*lineEnd) ? bytes : bytes + *lineEnd));
    } else if (!body.contains('\n') && !body.contains('\r')) {
        CHECK(rewritten == (body.isEmpty() ? bytes : bytes + '\n'));
    }

    // Texts for the four keys: a quarter of the input each, as UTF-8 or as raw UTF-16.
    const QString all =
        !bytes.isEmpty() && (bytes[0] & 1) ? asUtf16(data, size) : QString::fromUtf8(bytes);
    const qsizetype quarter = all.size() / 4;
    std::array<QString, keys.size()> texts;
    SettingsFile written = *file;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        texts[index] = all.mid(qsizetype(index) * quarter, quarter);
        written.setValue(u"Settings", keys[index], texts[index]);
    }
    const QByteArray out = written.toBytes();
    // Writing the same again changes nothing.
    SettingsFile again = written;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        again.setValue(u"Settings", keys[index], texts[index]);
    }
    CHECK(again.toBytes() == out);
    const std::optional<SettingsFile> reread = SettingsFile::fromBytes(out);
    CHECK(reread.has_value() == (out.size() <= SettingsFile::maxFileSize));
    if (!reread) {
        return 0;
    }
    for (std::size_t index = 0; index < keys.size(); ++index) {
        const std::optional<QString> value = reread->value(u"Settings", keys[index]);
        // Escaping takes at most six bytes per UTF-16 unit and two quotes: texts that short
        // always come back; longer ones come back whole or count as absent.
        if (texts[index].size() * 6 + 4 <= SettingsFile::maxValueSize) {
            CHECK(value == texts[index]);
        } else {
            CHECK(!value || *value == texts[index]);
        }
    }
    // Keys of other sections stay as they were.
    for (const char16_t* section : {u"Other", u"General", u""}) {
        for (const char16_t* key : keys) {
            CHECK(reread->value(section, key) == file->value(section, key));
        }
    }
    return 0;
}
