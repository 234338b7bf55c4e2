// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The runtime folder the toolkit makes for itself, /tmp/runtime-NAME, when XDG_RUNTIME_DIR is
// unset or unusable: as it starts, the toolkit looks there for the file that would tell it it
// runs in a sandbox, and makes the folder to look in. The program keeps nothing there, so a
// folder the toolkit made while this object lived is removed again as it goes, while it is
// still empty; one that was there before is left alone.
#pragma once

#include <QByteArray>

namespace platform {

class ToolkitRuntimeFolder {
public:
    ToolkitRuntimeFolder();
    ~ToolkitRuntimeFolder();
    ToolkitRuntimeFolder(const ToolkitRuntimeFolder&) = delete;
    ToolkitRuntimeFolder& operator=(const ToolkitRuntimeFolder&) = delete;

private:
    QByteArray m_path; // the folder the toolkit would make; empty when it was there already
};

} // namespace platform
