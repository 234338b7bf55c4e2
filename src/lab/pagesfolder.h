// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The folder the teacher's pages are written into: the teacher's own, reached through the
// runtime's safe-file calls (every folder on the way the teacher's or root's and open to no
// other account's writes, or sticky as /tmp is), made when missing, never reached through a
// link at its name. Each page is written beside its name as it is made and renamed over the
// name once whole, mode 0640, so that a link or a file of anyone else at a page's name is
// replaced, never written through, and a page that fails leaves the earlier one in place.
#pragma once

#include "safefolder.h"
#include "teacherpages.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <sys/types.h>

namespace platform {
class NewFile;
}

namespace lab {

// The permissions of every page: the teacher's to change, the group's to read.
inline constexpr mode_t pageMode = 0640;

class PagesFolder : public PageSink {
public:
    // The folder at the path (relative to the working folder, or absolute), made when missing;
    // null, with what went wrong in words that name the path, when it may not be written to.
    static std::unique_ptr<PagesFolder> open(const QByteArray& path, QString& fault);
    ~PagesFolder() override;

    bool write(QByteArrayView fileName, QByteArrayView bytes, bool last) override;
    // What stopped the writing, naming the page; nothing while all went well.
    const std::optional<QString>& fault() const { return m_fault; }

private:
    PagesFolder(QByteArray path, platform::SafeFolder folder);
    bool failed(QByteArrayView fileName, const platform::FileFault& fault);

    QByteArray m_path;
    platform::SafeFolder m_folder;
    // The pages begun and not yet whole, each under a name of its own until it is.
    std::map<QByteArray, std::unique_ptr<platform::NewFile>> m_begun;
    std::optional<QString> m_fault;
};

} // namespace lab
