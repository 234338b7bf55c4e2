# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A private desktop for the benchmarks that run on X: a virtual X server on a display it picks
# itself, the openbox window manager and a D-Bus session, each process ended by its pid.
# Sourced, not run; the caller sets $work to a temporary folder of its own, which this removes
# on exit along with whatever of the desktop is still running.

server_pid=
manager_pid=
# Ends a process this script started, by its pid, waiting at most 5 s before killing it.
end_started() {
    local pid=$1 tick
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    for tick in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
cleanup() {
    end_started "$manager_pid"
    end_started "$server_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# session CPUS COMMAND...: runs the command in a desktop of its own (Xvfb on a display the
# server picks, openbox, a D-Bus session), everything pinned to CPUS unless it is empty.
session() {
    local cpus=$1 display
    shift
    local pin=()
    [ -n "$cpus" ] && pin=(taskset -c "$cpus")
    rm -f "$work/display"
    mkfifo "$work/display"
    "${pin[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
        >/dev/null 2>&1 &
    server_pid=$!
    if ! read -r -t 20 display <"$work/display"; then
        echo "Xvfb did not start" >&2
        exit 1
    fi
    DISPLAY=:$display "${pin[@]}" openbox >/dev/null 2>&1 &
    manager_pid=$!
    # The runner waits for the window manager to announce itself. Orlimo keeps its placement
    # in a settings folder of the session's own, empty at its start: every run is a first run.
    rm -rf "$work/config"
    mkdir "$work/config"
    DISPLAY=:$display XDG_CONFIG_HOME=$work/config "${pin[@]}" \
        dbus-run-session -- "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
    end_started "$manager_pid"
    end_started "$server_pid"
    manager_pid=
    server_pid=
}
