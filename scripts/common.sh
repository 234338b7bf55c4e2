# Shared by the start and test scripts: installs what is missing and builds the program.
# Sourced, not run.

# Packages needed to build and run Orlimo.
build_packages=(cmake g++ ninja-build qt6-base-dev)
# Packages the tests need beyond those: the menu entry and metainfo validators, and what builds
# the Debian package (dpkg-shlibdeps from dpkg-dev, file) and judges it (lintian).
test_packages=(desktop-file-utils appstream dpkg-dev file lintian)
# The assistive-technology test: a virtual X server, a D-Bus session with the accessibility bus
# and the AT-SPI client library for Debian's python3.
test_packages+=(xvfb dbus at-spi2-core python3-pyatspi)
# The monkey test (scripts/monkey, on demand): a window manager, input and clipboard tools for X,
# and the X protocol library for Debian's python3, which pings the window.
monkey_packages=(xvfb openbox xdotool xclip dbus at-spi2-core python3-pyatspi python3-xlib)

# Installs the Debian packages that are missing: as root with apt-get, otherwise it prints the
# one command that would do it and stops.
install_missing() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    else
        echo "Orlimo needs some Debian packages first. Install them with:" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
}

# Configures and builds into the given directory with any extra CMake arguments.
build_into() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
