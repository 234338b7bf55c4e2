// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The session bus the accessibility bridge looks for as the toolkit starts, where the session
// has none.
#pragma once

namespace platform {

// With no session bus to be found (a console login, ssh -X, some kiosk sessions), libdbus would
// start a bus of its own through dbus-launch, which keeps running after the program ends. Then
// the program is given an address of no transport libdbus knows, so the connection fails at once
// and the bridge stays off. A bus a systemd user session keeps at $XDG_RUNTIME_DIR/bus is found
// by libdbus itself, and used, as it always is. Call before the toolkit starts.
void refuseAutolaunchedSessionBus();

} // namespace platform
