# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the scripts in scripts/ and bench/: installs what is missing, builds the program, and
# waits for and ends the processes a script starts. The private desktop (X server, window
# manager, buses) is in desktop.sh. Sourced, not run.

# Packages needed to build and run Orlimo.
build_packages=(cmake g++ ninja-build qt6-base-dev libfontconfig-dev)
# Packages the tests need beyond those: the menu entry and metainfo validators, and what builds
# the Debian package (dpkg-shlibdeps from dpkg-dev, file) and judges it (lintian).
test_packages=(desktop-file-utils appstream dpkg-dev file lintian)
# The licence check of every file (reuse lint), and git, by which reuse tells the sources from
# the build trees.
test_packages+=(reuse git)
# The assistive-technology test: a virtual X server, a D-Bus session with the accessibility bus
# and the AT-SPI client library for Debian's python3.
test_packages+=(xvfb dbus at-spi2-core python3-pyatspi)
# The start without a session bus: dbus-launch, through which libdbus would start a bus of its
# own (the test must see that none is left running).
test_packages+=(dbus-x11)
# The window under a dark desktop theme: the qt6ct platform theme and its colour schemes.
test_packages+=(qt6ct)
# The window at Xft.dpi 144 on X11: xrdb sets the resource on the virtual X server.
test_packages+=(x11-xserver-utils)
# The placement on a Wayland desktop: weston's headless compositor and Qt's Wayland platform.
test_packages+=(weston qt6-wayland)
# The screen-reader test: Orca, speech-dispatcher (whose generic output module writes what is
# said to a file), a window manager, xdotool to press keys, and unshare for a PID namespace.
test_packages+=(orca speech-dispatcher openbox xdotool util-linux)
# The check of the program's system calls: strace, on the virtual X server with the window
# manager and xdotool above.
test_packages+=(strace)
# A record opened as a teacher opens it: LibreOffice's spreadsheet, run headless.
test_packages+=(libreoffice-calc)
# The teacher's pages in a real browser: Chromium, headless; Node.js, which runs the checks that
# drive it (with the npm packages of tests/package.json, see install_browser_modules); and
# poppler's pdfinfo and pdftotext, which read the pages printed to PDF. Node.js and npm from
# Debian unless a Node.js of another source is there already.
test_packages+=(chromium poppler-utils)
command -v node >/dev/null || test_packages+=(nodejs)
command -v npm >/dev/null || test_packages+=(npm)
# The monkey test (scripts/monkey, on demand): a window manager, input and clipboard tools for X,
# and the X protocol library for Debian's python3, which pings the window.
monkey_packages=(xvfb openbox xdotool xclip dbus at-spi2-core python3-pyatspi python3-xlib)

# Installs the Debian packages that are missing with apt-get: as root itself; as another user
# through sudo, after one line saying why, where sudo lets the user in. Otherwise it prints the
# one command that would install them and stops.
install_missing() {
    local missing=() package as_root=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null; then
            echo "$(basename "$0") needs ${#missing[@]} Debian packages that are not installed" \
                "(${missing[*]}); asking sudo to install them." >&2
            # Asks for the password once, and fails at once for a user sudo does not let in.
            sudo -v && as_root=(sudo)
        fi
        if [ ${#as_root[@]} -eq 0 ]; then
            echo "Orlimo needs some Debian packages first. Install them as root with:" >&2
            echo "  su -c 'apt-get update && apt-get install --no-install-recommends" \
                "${missing[*]}'" >&2
            exit 1
        fi
    fi
    # Waits for another installation on the machine to finish instead of failing at once.
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update
    # Through env, since sudo leaves the caller's environment behind.
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
        install -y --no-install-recommends "${missing[@]}"
}

# Installs the npm packages of tests/package.json, at the versions its package-lock.json pins,
# from the npm registry, into the given folder (its node_modules), unless they are there
# already at those versions.
install_browser_modules() {
    local folder=$1
    mkdir -p "$folder"
    # The lock is copied to installed.json only once npm ci has finished.
    if cmp -s "$root/tests/package-lock.json" "$folder/installed.json"; then
        return 0
    fi
    rm -f "$folder/installed.json"
    cp "$root/tests/package.json" "$root/tests/package-lock.json" "$folder/"
    npm ci --prefix "$folder" --registry=https://registry.npmjs.org/ --no-audit --no-fund \
        --ignore-scripts >&2
    cp "$root/tests/package-lock.json" "$folder/installed.json"
}

# Configures and builds into the given directory from a preset of CMakePresets.json, "normal"
# unless the first extra argument is --preset=NAME, with any further CMake arguments. In CI
# (CI=true) a compiler warning stops the build; elsewhere it is shown and the build goes on.
build_into() {
    local dir=$1 preset=normal warnings_as_errors=OFF
    shift
    if [[ ${1:-} == --preset=* ]]; then
        preset=${1#--preset=}
        shift
    fi
    [ "${CI:-}" = true ] && warnings_as_errors=ON
    cmake -S "$root" --preset "$preset" -B "$dir" \
        -DORLIMO_WARNINGS_AS_ERRORS="$warnings_as_errors" "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}

# Ends a test script as skipped (status 77) when no virtual X server can be started at all.
skip_without_xvfb() {
    if ! command -v Xvfb >/dev/null; then
        echo "SKIP: no X server can be started: Xvfb is not installed (Debian package xvfb)"
        exit 77
    fi
}

# Ends a test script as skipped (status 77) where no private mount namespace can be made, as
# in a container that forbids user namespaces: the disk faults are made on a tmpfs inside one.
skip_without_private_mounts() {
    if ! unshare -rm true 2>/dev/null; then
        echo "SKIP: no private mount namespace can be made here (unshare -rm)"
        exit 77
    fi
}

# Stops the script, naming them, when any of the commands is not on the PATH: a missing tool must
# fail the run, never quietly shorten it.
require_commands() {
    local missing=() command
    for command in "$@"; do
        command -v "$command" >/dev/null || missing+=("$command")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "$(basename "$0"): not found: ${missing[*]}" >&2
        exit 1
    fi
}

# Whether the process with the given id runs. One that has ended but that its parent has not
# reaped yet (a zombie) does not: a process started on demand by a bus is no child of the
# script's, and its parent may be slow to reap it.
is_running() {
    local stat
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

# Waits up to SECONDS for the process with the given id to end; fails when it is still running.
wait_for_exit() {
    local pid=$1 seconds=$2 tick
    for ((tick = 0; tick < seconds * 10; ++tick)); do
        is_running "$pid" || return 0
        sleep 0.1
    done
    return 1
}

# Ends a process this script started, by its id: SIGTERM, then SIGKILL when it is still running
# after SECONDS (default 5); a child of this shell is reaped. Nothing when the id is empty.
end_process() {
    local pid=$1 seconds=${2:-5}
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || true
    if ! wait_for_exit "$pid" "$seconds"; then
        kill -KILL "$pid" 2>/dev/null || true
        wait_for_exit "$pid" 5 || echo "$(basename "$0"): process $pid did not end" >&2
    fi
    wait "$pid" 2>/dev/null || true
}

# Points the programs a benchmark runs at a folder of the run's own (made by the caller, who
# removes it on exit): TMPDIR, so that the temporary folders of programs that end at once at
# their first frame go with it, and XDG_RUNTIME_DIR when the session has none.
bench_environment() {
    local folder=$1
    export TMPDIR="$folder/tmp"
    mkdir -p "$TMPDIR"
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        export XDG_RUNTIME_DIR="$folder/runtime"
        mkdir -m 700 "$XDG_RUNTIME_DIR"
    fi
}

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
