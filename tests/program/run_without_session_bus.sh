#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts Orlimo on an X display with no session bus, as a console login, ssh -X or a kiosk
# session has it (no DBUS_SESSION_BUS_ADDRESS, nothing in XDG_RUNTIME_DIR), ends it, and fails
# when any process it started is still running: libdbus would start a bus of its own for the
# accessibility bridge (dbus-launch, dbus-daemon) that outlives the program. Then the same with
# a bus at $XDG_RUNTIME_DIR/bus, as a systemd user session keeps it: the program must still
# connect to that one. Everything runs in a PID namespace of its own, so every process left is
# one of this test's, and all of them end with it.
# Usage: run_without_session_bus.sh ORLIMO
# Exit 77 (skipped) when no X server can be started or no PID namespace can be made.
set -euo pipefail

orlimo=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"
source "$here/../../scripts/desktop.sh"

skip_without_xvfb
require_commands unshare timeout xdotool dbus-daemon dbus-send ps
# Without dbus-launch libdbus cannot start a bus at all, and the test would prove nothing.
require_commands dbus-launch

if [ "${ORLIMO_IN_PID_NAMESPACE:-}" != 1 ]; then
    if ! unshare --user --map-root-user --pid --fork --mount-proc true 2>/dev/null; then
        echo "SKIP: no PID namespace can be made here (unshare -rpf --mount-proc)"
        exit 77
    fi
    exec unshare --user --map-root-user --pid --fork --mount-proc \
        env ORLIMO_IN_PID_NAMESPACE=1 "$0" "$@"
fi

work=$(mktemp -d)
orlimo_pid=''
bus_pid=''
cleanup() {
    end_process "$orlimo_pid"
    end_process "$bus_pid"
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

# The X server alone: the desktop's own stand-in bus address is taken away below.
mkdir "$work/logs"
start_desktop_or_skip "$work/logs"

# A home and runtime folder of the run's own: the user's store is never touched, and no bus
# socket of the session running the test is found.
mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS QT_SCALE_FACTOR

# Starts the program and waits (at most 20 s) for its window, which it shows only after the
# toolkit, accessibility bridge included, has started.
start_orlimo() {
    "$orlimo" >"$work/orlimo.log" 2>&1 &
    orlimo_pid=$!
    if ! timeout 20 xdotool search --sync --onlyvisible --pid "$orlimo_pid" >/dev/null; then
        echo "FAIL: no window of Orlimo within 20 s" >&2
        cat "$work/orlimo.log" >&2
        exit 1
    fi
}

# The processes of this namespace that are neither this script (nor the subshell this runs in),
# the X server, the bus the script itself started nor ps.
strangers() {
    ps -e -o pid=,comm=,args= >"$work/ps"
    awk -v self=$$ -v subshell="$BASHPID" -v desktop=" ${desktop_pids[*]} " -v bus="$bus_pid" \
        '$1 != self && $1 != subshell && index(desktop, " " $1 " ") == 0 && $1 != bus &&
         $2 != "ps"' "$work/ps"
}

# 1. No session bus: nothing is left running once the program has ended.
start_orlimo
end_process "$orlimo_pid"
orlimo_pid=''
left=$(strangers)
if [ -n "$left" ]; then
    echo "FAIL: still running after Orlimo ended without a session bus:" >&2
    echo "$left" >&2
    exit 1
fi
echo "ok: no session bus, no process left"

# 2. The bus of a user session at $XDG_RUNTIME_DIR/bus, with no address set: the program
# connects to it.
dbus-daemon --session --nofork --nosyslog --address="unix:path=$XDG_RUNTIME_DIR/bus" \
    >"$work/bus.log" 2>&1 &
bus_pid=$!
for ((tick = 0; tick < 100; ++tick)); do
    [ -S "$XDG_RUNTIME_DIR/bus" ] && break
    sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/bus" ]; then
    echo "FAIL: the test's own session bus did not start:" >&2
    cat "$work/bus.log" >&2
    exit 1
fi
start_orlimo
bus=("--bus=unix:path=$XDG_RUNTIME_DIR/bus" --print-reply=literal --dest=org.freedesktop.DBus
    /org/freedesktop/DBus)
connected=''
for name in $(timeout 10 dbus-send "${bus[@]}" org.freedesktop.DBus.ListNames | tr -d '[],'); do
    [[ $name == :* ]] || continue
    # dbus-send's own connections are gone by now, and have no process to tell.
    pid=$(timeout 10 dbus-send "${bus[@]}" org.freedesktop.DBus.GetConnectionUnixProcessID \
        "string:$name" 2>/dev/null | awk '{print $2}') || true
    [ "$pid" = "$orlimo_pid" ] && connected=$name
done
end_process "$orlimo_pid"
orlimo_pid=''
if [ -z "$connected" ]; then
    echo "FAIL: Orlimo did not connect to the session bus at \$XDG_RUNTIME_DIR/bus" >&2
    cat "$work/orlimo.log" >&2
    exit 1
fi
echo "ok: the session bus at \$XDG_RUNTIME_DIR/bus is used ($connected)"
