#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages a task needs, when any of them is missing,
# with apt-get: as root directly, otherwise through sudo.
#
#   tools/deps.sh [--list] [group | package]...
#
# Groups:
#   run      building and running the program (tools/run.sh)
#   package  run, plus what the Debian package is made with (docs/packaging.md)
#   check    package, plus every tool the test suite uses (tools/check.sh)
#   artwork  Python with Pillow, for tools/make_artwork.py
#   orca     the check with the Orca screen reader (tools/orca/run.sh)
#   windows  the tool chain of the Windows build: MinGW-w64, Wine, NSIS, the
#            host's Qt for its tools (tools/windows/build.sh)
# Any other word is a package to install as well. Without a group the check
# group is meant, so `tools/deps.sh valgrind` still brings the test tools.
# --list prints the packages, one a line, and installs nothing.
set -euo pipefail

# The Wayland client's development files and Qt's private headers build the
# program's own window frames for Wayland (plugins/waylanddecoration);
# GLib's reads GNOME's button layout there; libxcb's asks whether an X
# server takes the program (src/platform/platformchoice_xcb.cpp).
# libxlsxwriter makes the summary's Excel workbook (--xlsx).
run=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
    qt6-wayland-dev qt6-base-private-dev libglib2.0-dev libxcb1-dev
    libxlsxwriter-dev
)
# CPack finds the executables to ask dpkg-shlibdeps about with file; the
# package's file times are the last commit's, which git tells.
package=("${run[@]}" dpkg-dev file git)
check=(
    "${package[@]}"
    fonts-dejavu-core python3
    hunspell hunspell-ru
    desktop-file-utils appstream appstream-compose lintian man-db
    xvfb xdotool x11-utils dbus-daemon weston mutter xwayland qt6-wayland
    qt6-gtk-platformtheme adwaita-qt6
    clang libclang-rt-dev clang-format git
    locales libc-l10n
    libreoffice-calc-nogui
)
artwork=(python3 python3-pil)
orca=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox xvfb xdotool
    x11-utils dbus at-spi2-core locales imagemagick)
windows=(
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine wine64 fonts-wine cmake ninja-build perl python3 dpkg-dev
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    libz-mingw-w64-dev libxlsxwriter-dev
    nsis zip unzip icoutils xvfb xdotool imagemagick ca-certificates
)

list=0 grouped=0 packages=() extra=()
for word in "$@"; do
    case $word in
    --list) list=1 ;;
    run) grouped=1 packages+=("${run[@]}") ;;
    package) grouped=1 packages+=("${package[@]}") ;;
    check) grouped=1 packages+=("${check[@]}") ;;
    artwork) grouped=1 packages+=("${artwork[@]}") ;;
    orca) grouped=1 packages+=("${orca[@]}") ;;
    windows) grouped=1 packages+=("${windows[@]}") ;;
    -*) echo "unknown option $word" >&2; exit 2 ;;
    *) extra+=("$word") ;;
    esac
done
[ $grouped -eq 1 ] || packages+=("${check[@]}")
packages+=("${extra[@]}")
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | awk '!seen[$0]++')

if [ $list -eq 1 ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root (su -c 'apt-get install ...'), or install sudo." >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
# Another apt-get at work holds the dpkg lock: wait for it (up to 15
# minutes) rather than fail.
lock=(-o DPkg::Lock::Timeout=900)
"${as_root[@]}" apt-get "${lock[@]}" update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
