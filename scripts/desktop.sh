# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# The private desktop that the tests, checks and benchmarks run the real program on, so that
# nothing of the user's session is used or disturbed: a virtual X server on a display number it
# picks itself (so it never clashes with another server on the machine), and on request the
# openbox window manager, a D-Bus session bus and the accessibility (AT-SPI) bus. Sourced after
# common.sh, not run.
#
#   start_desktop LOGS [--window-manager] [--session-bus] [--accessibility] [--cpus LIST]
#                 [XVFB OPTION...]
#       Starts the parts asked for and waits, each at most 10 s, until they take clients.
#       Exports DISPLAY, DBUS_SESSION_BUS_ADDRESS (without a session bus, an address where
#       none listens) and XDG_RUNTIME_DIR when the caller has none. --accessibility implies
#       --session-bus; --cpus pins every part to the CPUs in LIST, and desktop_pin is then
#       the command that pins another (taskset -c LIST), empty otherwise. The parts' logs go
#       into the folder LOGS, which is the caller's and stays; a part that does not start has
#       its log printed, the parts already started are stopped, and the status is 2 for the
#       X server, 1 for any other.
#   stop_desktop
#       Ends, by process id, what the buses started on demand and whatever still runs on
#       them, then the parts in the reverse order of their start; gives the caller its
#       environment back and removes the desktop's temporary folder. Does nothing when no
#       desktop runs, so that a script's exit trap can always call it.
#   start_desktop_or_skip ...
#       For the test scripts: start_desktop, and the test ends as skipped (status 77) when no
#       X server can be started, as failed when any other part does not start.
#   in_desktop LOGS [start_desktop's options] -- COMMAND...
#       Runs the command on a desktop of its own that ends with it, pinned as the desktop is;
#       its status is the command's.

desktop_pids=()        # what start_desktop started, in the order it did
desktop_pin=()         # taskset -c LIST when the desktop is pinned to LIST
desktop_tmp=''         # display number, the session bus's socket, a runtime folder if needed
desktop_saved=()       # the caller's variables, NAME=VALUE, or NAME alone when it had none
desktop_session_bus='' # the addresses of the buses, which know the ids of what runs on them
desktop_a11y_bus=''

start_desktop() {
    local logs=$1 manager='' bus='' a11y='' xvfb=() tools=(Xvfb) name reply
    shift
    if [ ${#desktop_pids[@]} -gt 0 ]; then
        echo "$(basename "$0"): a desktop is running already" >&2
        return 1
    fi
    desktop_pin=()         # taskset -c LIST when the desktop is pinned to LIST
    while [ $# -gt 0 ]; do
        case $1 in
        --window-manager) manager=1 tools+=(openbox) ;;
        --session-bus) bus=1 ;;
        --accessibility) bus=1 a11y=1 ;;
        --cpus)
            desktop_pin=(taskset -c "$2")
            tools+=(taskset)
            shift
            ;;
        *) xvfb+=("$1") ;;
        esac
        shift
    done
    [ -z "$bus" ] || tools+=(dbus-daemon dbus-send)
    require_commands "${tools[@]}"
    desktop_saved=()
    for name in DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR; do
        if [ -n "${!name+set}" ]; then
            desktop_saved+=("$name=${!name}")
        else
            desktop_saved+=("$name")
        fi
    done
    mkdir -p "$logs"
    desktop_tmp=$(mktemp -d)
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        export XDG_RUNTIME_DIR=$desktop_tmp/runtime
        mkdir -m 700 "$XDG_RUNTIME_DIR"
    fi

    # The server writes its display number to descriptor 3 once it takes clients.
    "${desktop_pin[@]}" Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 "${xvfb[@]}" \
        3>"$desktop_tmp/display" >"$logs/xvfb.log" 2>&1 &
    desktop_pids+=($!)
    if ! desktop_await $! test -s "$desktop_tmp/display"; then
        desktop_failed "the virtual X server" "$logs/xvfb.log"
        return 2
    fi
    DISPLAY=":$(head -n 1 "$desktop_tmp/display")"
    export DISPLAY

    if [ -n "$bus" ]; then
        # The bus prints its address once it listens. Its socket lives in the desktop's folder.
        "${desktop_pin[@]}" dbus-daemon --session --nofork --nopidfile --print-address=3 \
            --address="unix:path=$desktop_tmp/session-bus" 3>"$desktop_tmp/session-bus-address" \
            >"$logs/session-bus.log" 2>&1 &
        desktop_pids+=($!)
        if ! desktop_await $! test -s "$desktop_tmp/session-bus-address"; then
            desktop_failed "the D-Bus session bus" "$logs/session-bus.log"
            return 1
        fi
        desktop_session_bus=$(head -n 1 "$desktop_tmp/session-bus-address")
        export DBUS_SESSION_BUS_ADDRESS=$desktop_session_bus
    else
        # No bus here, and none of the user's: an address no one listens on. With none set,
        # libdbus would start a bus through the X server (dbus-launch --autolaunch, from
        # dbus-x11), which writes in HOME and outlives the program.
        export DBUS_SESSION_BUS_ADDRESS=unix:path=$desktop_tmp/no-session-bus
    fi

    if [ -n "$a11y" ]; then
        # Asking for the accessibility bus's address starts it, as the first assistive client
        # of a desktop session does; the answer comes once the bus takes clients.
        if ! reply=$(dbus-send --session --print-reply=literal --reply-timeout=10000 \
            --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            2>"$logs/accessibility.log"); then
            desktop_failed "the accessibility bus" "$logs/accessibility.log"
            return 1
        fi
        read -r desktop_a11y_bus <<<"$reply"
    fi

    if [ -n "$manager" ]; then
        # Openbox runs its start-up command once it manages the screen.
        "${desktop_pin[@]}" openbox --startup "touch '$desktop_tmp/manager-ready'" \
            >"$logs/openbox.log" 2>&1 &
        desktop_pids+=($!)
        if ! desktop_await $! test -e "$desktop_tmp/manager-ready"; then
            desktop_failed "the window manager" "$logs/openbox.log"
            return 1
        fi
    fi
}

stop_desktop() {
    local others pid index entry
    # What a bus started on demand (the accessibility bus, its registry, dconf...) is no child
    # of this shell and may outlive the bus for a while: the buses know the ids.
    others=$(
        desktop_bus_processes "$desktop_a11y_bus"
        desktop_bus_processes "$desktop_session_bus"
    )
    for pid in $(sort -un <<<"$others"); do
        [[ " ${desktop_pids[*]} " == *" $pid "* ]] || end_process "$pid"
    done
    for ((index = ${#desktop_pids[@]} - 1; index >= 0; --index)); do
        end_process "${desktop_pids[index]}"
    done
    for entry in "${desktop_saved[@]}"; do
        if [[ $entry == *=* ]]; then export "${entry?}"; else unset "$entry"; fi
    done
    [ -z "$desktop_tmp" ] || rm -rf "$desktop_tmp"
    desktop_pids=() desktop_pin=() desktop_saved=() desktop_tmp='' desktop_session_bus=''
    desktop_a11y_bus=''
}

start_desktop_or_skip() {
    local status=0
    start_desktop "$@" || status=$?
    if [ "$status" -eq 2 ]; then
        echo "SKIP: no X server can be started"
        exit 77
    fi
    [ "$status" -eq 0 ] || exit "$status"
}

in_desktop() {
    local options=() status=0
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    shift
    start_desktop "${options[@]}" || return
    "${desktop_pin[@]}" "$@" || status=$?
    stop_desktop
    return "$status"
}

# Waits at most 10 s until the command succeeds; fails sooner when the process PID has ended.
desktop_await() {
    local pid=$1 tick
    shift
    for ((tick = 0; tick < 100; ++tick)); do
        "$@" && return 0
        is_running "$pid" || return 1
        sleep 0.1
    done
    return 1
}

# Reports the part that did not start with its log, and stops what did start.
desktop_failed() {
    echo "$(basename "$0"): $1 did not start:" >&2
    cat "$2" >&2
    stop_desktop
}

# The ids of the bus at ADDRESS and of every process connected to it; none when ADDRESS is empty.
desktop_bus_processes() {
    local name
    [ -n "$1" ] || return 0
    for name in $(dbus-send --bus="$1" --print-reply=literal --reply-timeout=2000 \
        --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.ListNames \
        2>/dev/null); do
        case $name in
        org.freedesktop.DBus | :*)
            dbus-send --bus="$1" --print-reply=literal --reply-timeout=2000 \
                --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
                awk '{ print $2 }' || true
            ;;
        esac
    done
}
