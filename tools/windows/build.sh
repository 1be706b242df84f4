#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Kvarelin for Windows, built on Debian 12 with Debian's packages alone.
#
#   tools/windows/build.sh            everything: tool chain, Qt, program,
#                                     tests under Wine, the two downloads,
#                                     the installer's trial, the second build
#   tools/windows/build.sh STEP...    only these steps, in the order given:
#       deps     install the tool chain (tools/deps.sh windows: apt-get; sudo
#                unless root)
#       qt       fetch Debian's qt6-base source and build a static Qt for
#                Windows into the cache (once; reused while its key holds)
#       xlsxwriter
#                fetch Debian's libxlsxwriter source and build it static for
#                Windows into the cache (once), for the summary's --xlsx
#       build    cross-build the program and the tests (build-win/)
#       program  cross-build the program only (build-win/)
#       bench    cross-build the start-up benchmarks' two programs in a
#                folder of their own (build-win-bench/), for
#                bench/run.sh --windows
#       exe      kvarelin.exe as the downloads carry it (dist-win/kvarelin.exe),
#                with kvarelin.com and kvarelin-summary.exe beside it: from a
#                checkout, or from the source zip with the commit's date in
#                SOURCE_DATE_EPOCH (the downloads' README.txt says it)
#       test     run the whole suite under Wine (ctest)
#       package  kvarelin-<version>-win64.zip and kvarelin-<version>-setup.exe (dist-win/)
#       install  try the installer under Wine: silent install, start, update and
#                uninstall while the program is open, uninstall; then the
#                Start-menu entry «Сводка протоколов» at 96 and 144 dpi
#       reproduce
#                build the downloads again from a second checkout at another
#                path, and the three programs from the source zip, and compare them
#                byte for byte (build-win/reproduce/)
#
# The static Qt lives outside the clone, in
#   ${XDG_CACHE_HOME:-~/.cache}/kvarelin/qt-6.4.2-mingw-static-<key>
# where <key> is a hash of the Qt source version, the configure line and the
# tool chain file, so a change in any of them builds a new Qt.
# JOBS (default: the number of cores) sets the build's parallelism.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
jobs=${JOBS:-$(nproc)}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kvarelin
toolchain=$here/mingw-w64.cmake
packaging=$root/packaging/windows
mingw=x86_64-w64-mingw32

# The same Debian source as the host's Qt: the cross build runs the host's
# moc, rcc and uic (QT_HOST_PATH), which must be of the very same version.
# (Before the deps step has installed the host's Qt: Debian 12's.)
qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null || true)
qt_source_version=${qt_source_version:-6.4.2+dfsg-10}
qt_version=${qt_source_version%%+*}

# What a small static Qt for this program needs. The bundled third-party
# libraries keep the executable free of any DLL but Windows' own; the DFSG
# tarball has no wintab (hence no tablet events), and without Direct2D the
# DirectWrite 3 font engine does not link in 6.4.
qt_configure=(
    -release -static -static-runtime
    -xplatform win32-g++
    -nomake examples -nomake tests
    -qt-zlib -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-libmd4c
    -no-zstd -no-opengl -no-dbus -no-icu -no-fontconfig -no-vulkan -no-direct2d
    -no-feature-network -no-feature-sql -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml
    -no-feature-tabletevent -no-feature-directwrite3
)
qt_key=$({
    echo "$qt_source_version"
    printf '%s\n' "${qt_configure[@]}"
    # Comments and blank lines build nothing: only the settings count.
    grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$toolchain"
} | sha256sum | cut -c1-12)
qt_prefix=$cache/qt-$qt_version-mingw-static-$qt_key

log() { printf '\n== %s\n' "$*"; }

# The tool chain is the windows group of tools/deps.sh, which waits for a
# dpkg lock another apt-get holds.
step_deps() {
    "$root/tools/deps.sh" windows
}

# Debian's source of package $1 at version $2 unpacked into $3, fetched
# through a private deb-src list so that the machine's apt configuration
# stays as it is; dpkg-source applies Debian's patches.
fetch_source() {
    local package=$1 version=$2 tree=$3
    local src=$cache/src apt=$cache/src/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
    cat > "$apt/sources.list" <<'LIST'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
    local aptopts=(
        -o Dir::Etc::SourceList="$apt/sources.list"
        -o Dir::Etc::SourceParts="$apt/sources.list.d"
        -o Dir::State::Lists="$apt/lists"
        -o Dir::Cache="$apt/cache"
        -o APT::Sandbox::User=root
    )
    apt-get "${aptopts[@]}" update -q >&2
    rm -rf "$tree"
    (cd "$src" && apt-get "${aptopts[@]}" source --download-only -q "$package=$version" >&2)
    (cd "$src" && dpkg-source -x "${package}_$version.dsc" "$tree" >&2)
    touch "$tree/.kvarelin-complete"
}

fetch_qt_source() {
    local tree=$cache/src/qt6-base-${qt_source_version%-*}
    [ -f "$tree/.kvarelin-complete" ] || fetch_source qt6-base "$qt_source_version" "$tree"
    echo "$tree"
}

# libxlsxwriter, the summary's workbook writer: Debian's source, static,
# with its own minizip and MinGW's zlib (libz-mingw-w64-dev), no tests.
xlsxwriter_source_version=$(dpkg-query -W -f='${source:Version}' libxlsxwriter-dev 2>/dev/null || true)
xlsxwriter_source_version=${xlsxwriter_source_version:-1.1.4-2}
xlsxwriter_prefix=$cache/libxlsxwriter-${xlsxwriter_source_version%-*}-mingw-static-$(
    grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$toolchain" | sha256sum | cut -c1-12)

step_xlsxwriter() {
    if [ -f "$xlsxwriter_prefix/.kvarelin-complete" ]; then
        echo "static libxlsxwriter: $xlsxwriter_prefix (cached)"
        return
    fi
    local tree=$cache/src/libxlsxwriter-${xlsxwriter_source_version%-*} build
    [ -f "$tree/.kvarelin-complete" ] || fetch_source libxlsxwriter "$xlsxwriter_source_version" "$tree"
    build=$(mktemp -d)
    log "building static libxlsxwriter $xlsxwriter_source_version for Windows into $xlsxwriter_prefix"
    rm -rf "$xlsxwriter_prefix"
    cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DUSE_SYSTEM_MINIZIP=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
        -DZLIB_ROOT=/usr/$mingw -DCMAKE_INSTALL_PREFIX="$xlsxwriter_prefix"
    cmake --build "$build" --parallel "$jobs"
    cmake --install "$build"
    rm -rf "$build"
    touch "$xlsxwriter_prefix/.kvarelin-complete"
}

step_qt() {
    if [ -f "$qt_prefix/.kvarelin-complete" ]; then
        echo "static Qt: $qt_prefix (cached)"
        return
    fi
    local tree build
    tree=$(fetch_qt_source)
    build=$cache/build/qt-$qt_version-mingw-static-$qt_key
    log "building static Qt $qt_version for Windows into $qt_prefix"
    echo "configure ${qt_configure[*]}"
    rm -rf "$build" "$qt_prefix"
    mkdir -p "$build"
    (
        cd "$build"
        "$tree/configure" -prefix "$qt_prefix" "${qt_configure[@]}" \
            -qt-host-path /usr -- \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
        cmake --build . --parallel "$jobs"
        cmake --install .
    )
    touch "$qt_prefix/.kvarelin-complete"
    rm -rf "$build"
    echo "static Qt: $qt_prefix ($(du -sh "$qt_prefix" | cut -f1))"
}

build=$root/build-win
dist=$root/dist-win
version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$root/CMakeLists.txt" | head -1)

configure() {
    [ -f "$qt_prefix/.kvarelin-complete" ] || step_qt
    [ -f "$xlsxwriter_prefix/.kvarelin-complete" ] || step_xlsxwriter
    cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$qt_prefix" \
        -DKVARELIN_XLSX=ON -DKVARELIN_XLSXWRITER_PREFIX="$xlsxwriter_prefix" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine-run.sh;$build/wineprefix" \
        -DCMAKE_EXE_LINKER_FLAGS="-static" \
        -DKVARELIN_WERROR=ON "$@"
}

step_build() {
    log "cross-building Kvarelin $version and its tests into $build"
    configure -DKVARELIN_BUILD_TESTS=ON
    cmake --build "$build" --parallel "$jobs"
    cmake --build "$build" --parallel "$jobs" --target kvarelin_screenshots
    check_programs "$build"
}

# The program alone, without the tests: what the downloads are made of.
step_program() {
    log "cross-building Kvarelin $version into $build"
    configure -DKVARELIN_BUILD_TESTS=OFF
    cmake --build "$build" --parallel "$jobs" --target kvarelin
    check_programs "$build"
}

# The three programs the downloads carry, in FOLDER: kvarelin.exe (check_exe),
# its console companion kvarelin.com, and kvarelin-summary.exe, the zip's
# way in to the summary (app/CMakeLists.txt).
windows_programs=(kvarelin.exe kvarelin.com kvarelin-summary.exe)
check_programs() {
    check_exe "$1/kvarelin.exe"
    check_exe "$1/kvarelin.com" console
    check_exe "$1/kvarelin-summary.exe" launcher
}

# The benchmarks' program and bare Qt window (bench/), for the start-up
# rows under Wine: a Release build of their own, never the tests' or the
# downloads' (the bench option is set here only).
step_bench() {
    local build=$root/build-win-bench
    log "cross-building the benchmarks into $build"
    configure -DKVARELIN_BUILD_TESTS=OFF -DKVARELIN_BUILD_BENCH=ON
    cmake --build "$build" --parallel "$jobs" --target kvarelin_bench baseline_bench
}

# The executable must run on a bare Windows: it may import only the system's
# own DLLs, it is a GUI program (no console window), and it carries its icon
# and its version, and its manifest. KIND "console" is a console program
# without an icon or a manifest, "launcher" a GUI one with its icon and no
# manifest.
check_exe() {
    local exe=$1 kind=${2:-program} dll bad=0
    # Windows' own DLLs (and its api-ms-win-* API sets), none of MinGW's or Qt's.
    local system_dlls=(
        advapi32 authz comctl32 comdlg32 d3d11 d3d9 dwmapi dwrite dxgi gdi32 imm32 kernel32 msvcrt
        mpr netapi32 ole32 oleaut32 setupapi shcore shell32 shlwapi user32 userenv uxtheme version
        winmm ws2_32 wtsapi32
    )
    local dump
    dump=$("$mingw-objdump" -p "$exe")
    echo "$(basename "$exe") imports:"
    while read -r dll; do
        dll=${dll,,}
        if [[ " ${system_dlls[*]} " == *" ${dll%.dll} "* || $dll == api-ms-win-*.dll ]]; then
            echo "  $dll"
        else
            echo "  $dll  <- not a Windows system DLL" >&2
            bad=1
        fi
    done < <(sed -n 's/^\s*DLL Name: //p' <<<"$dump")
    if [ "$kind" = console ]; then
        if ! grep -q '^Subsystem.*(Windows CUI)' <<<"$dump"; then
            echo "$exe: not a Windows console program" >&2
            bad=1
        fi
    elif ! grep -q '^Subsystem.*(Windows GUI)' <<<"$dump"; then
        echo "$exe: not a Windows GUI program" >&2
        bad=1
    fi
    local resources
    resources=$(wrestool -l "$exe")
    if [ "$kind" != console ] && ! grep -q "type=14 --name='MAINICON'" <<<"$resources"; then
        echo "$exe: no MAINICON icon resource" >&2
        bad=1
    fi
    if [ "$(wrestool -x --raw --type=16 "$exe" | strings -el -n 3 | grep -A1 -x ProductVersion | tail -1)" != "$version" ]; then
        echo "$exe: no version $version resource" >&2
        bad=1
    fi
    # (strings shows the © as nothing.)
    if ! wrestool -x --raw --type=16 "$exe" | strings -el -n 3 | grep -A1 -x LegalCopyright | tail -1 \
        | grep -q ' 20[0-9][0-9] Kvarelin developers'; then
        echo "$exe: no LegalCopyright in its version resource" >&2
        bad=1
    fi
    if [ "$kind" != program ]; then
        :
    elif ! grep -q "type=24 --name=1 " <<<"$resources"; then
        echo "$exe: no RT_MANIFEST resource 1" >&2
        bad=1
    elif ! wrestool -x --raw --type=24 --name=1 "$exe" | python3 "$here/check_manifest.py"; then
        echo "$exe: its manifest lacks what Windows should know" >&2
        bad=1
    fi
    [ $bad -eq 0 ] || exit 1
}

# The programs as the downloads carry them, without their symbols. Needs only
# the build and the date (from git or SOURCE_DATE_EPOCH), so the source zip,
# which has no git history, rebuilds them too.
step_exe() {
    [ -f "$build/kvarelin.exe" ] || step_program
    local epoch name
    epoch=$(source_date_epoch)
    mkdir -p "$dist"
    stripped_programs "$dist" "$epoch"
    for name in "${windows_programs[@]}"; do
        sha256sum "$dist/$name"
    done
}

# stripped_programs FOLDER EPOCH: strip writes the time into the PE header
# unless told a date.
stripped_programs() {
    local name
    for name in "${windows_programs[@]}"; do
        SOURCE_DATE_EPOCH=$2 "$mingw-strip" -o "$1/$name" "$build/$name"
    done
    check_programs "$1"
}

step_test() {
    log "running the tests under Wine"
    ctest --test-dir "$build" --output-on-failure --parallel 4 --timeout 300 --no-tests=error
    # The real run left its screenshots of every window at 96 and 144 dpi in
    # build-win/screenshots; every window once more offscreen, drawn in the
    # fonts of the Windows prefix (question 48 among them).
    local pair
    for pair in 96=1 144=1.5; do
        mkdir -p "$build/screenshots/offscreen-${pair%=*}"
        QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=${pair#*=} "$here/wine-run.sh" "$build/wineprefix" \
            "$build/kvarelin_screenshots.exe" "$build/screenshots/offscreen-${pair%=*}" >/dev/null
    done
    echo "screenshots of every window at 96 and 144 dpi: $build/screenshots"
}

# The licences that go with the executable: Kvarelin's own, Qt's and its
# parts' from the Qt source it was built of, and Debian's copyright files of
# the translation and of the MinGW-w64 run time linked in.
copy_licences() {
    local to=$1 tree t xlsx
    tree=$(fetch_qt_source)
    t=$tree/src/3rdparty
    xlsx=$cache/src/libxlsxwriter-${xlsxwriter_source_version%-*}
    [ -f "$xlsx/.kvarelin-complete" ] || fetch_source libxlsxwriter "$xlsxwriter_source_version" "$xlsx"
    mkdir -p "$to"
    windows_text "$root/LICENSE" >"$to/GPL-3.0.txt"
    windows_text "$root/resources/fonts/PTS55F-LICENSE.txt" >"$to/PT-Sans.txt"
    windows_text "$tree/LICENSES/LGPL-3.0-only.txt" >"$to/Qt-LGPL-3.0.txt"
    windows_text /usr/share/doc/qt6-translations-l10n/copyright >"$to/Qt-translations.txt"
    windows_text /usr/share/doc/mingw-w64-common/copyright >"$to/MinGW-w64.txt"
    windows_text /usr/share/doc/gcc-mingw-w64-base/copyright >"$to/GCC-runtime.txt"
    windows_text "$t/freetype/docs/FTL.TXT" >"$to/FreeType-FTL.txt"
    windows_text "$t/harfbuzz-ng/COPYING" >"$to/HarfBuzz.txt"
    windows_text "$t/pcre2/LICENCE" >"$to/PCRE2.txt"
    windows_text "$t/zlib/LICENSE" >"$to/zlib.txt"
    windows_text "$t/libpng/LICENSE" >"$to/libpng.txt"
    windows_text "$t/md4c/LICENSE.md" >"$to/MD4C.txt"
    windows_text "$t/double-conversion/LICENSE" >"$to/double-conversion.txt"
    windows_text "$t/tinycbor/LICENSE" >"$to/TinyCBOR.txt"
    windows_text "$t/easing/LICENSE" >"$to/easing.txt"
    windows_text "$t/rfc6234/LICENSE" >"$to/rfc6234.txt"
    windows_text "$t/blake2/COPYING" >"$to/BLAKE2.txt"
    # libxlsxwriter's licence covers the parts it carries (minizip, queue.h
    # and tree.h, md5, emyg_dtoa); tmpfileplus in it is under the MPL 2.0.
    windows_text "$xlsx/License.txt" >"$to/libxlsxwriter.txt"
    windows_text /usr/share/common-licenses/MPL-2.0 >"$to/MPL-2.0.txt"
    windows_text "$packaging/THIRD-PARTY.txt" >"$to/THIRD-PARTY.txt"
}

# Text files for Windows: UTF-8 with a byte order mark, so that every
# Notepad (Windows 10 1809's too) reads it as UTF-8, and CR LF; a mark or a
# CR the file has already is not doubled. @VERSION@, @COMMIT@ and
# @SOURCE_DATE_EPOCH@ become what this build is made of.
windows_text() {
    iconv -f UTF-8 -t UTF-8 "$1" >/dev/null || { echo "$1 is not UTF-8" >&2; exit 1; }
    printf '\xEF\xBB\xBF'
    sed "1s/^\xEF\xBB\xBF//; s/@VERSION@/$version/g; s/@COMMIT@/${source_commit:-}/g;
        s/@SOURCE_DATE_EPOCH@/${source_epoch:-}/g; s/\r\?\$/\r/" "$1"
    # The last line ends as every other, also where the file's did not.
    [ -z "$(tail -c 1 "$1")" ] || printf '\n'
}

# Every text file of the downloads is one for Windows (windows_text).
check_texts() {
    local f bad=0
    while IFS= read -r -d '' f; do
        if [ "$(head -c 3 "$f" | od -An -tx1 | tr -d ' ')" != efbbbf ]; then
            echo "${f#"$1/"}: no byte order mark" >&2
            bad=1
        fi
        if [ "$(tail -c 1 "$f" | od -An -tx1 | tr -d ' ')" != 0a ] \
            || grep -q -v $'\r$' <(tail -c +4 "$f"); then
            echo "${f#"$1/"}: a line that does not end in CR LF" >&2
            bad=1
        fi
        if grep -q '@[A-Z_]*@' "$f"; then
            echo "${f#"$1/"}: a placeholder left" >&2
            bad=1
        fi
    done < <(find "$1" -iname '*.txt' -print0)
    [ $bad -eq 0 ] || exit 1
}

# The date the downloads give every file they hold: the last commit's,
# unless SOURCE_DATE_EPOCH says otherwise. Two checkouts of one commit, built
# at any time, give the same bytes (docs/windows.md, "Checking a download").
source_date_epoch() {
    if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
        echo "$SOURCE_DATE_EPOCH"
    else
        git -C "$root" log -1 --format=%ct
    fi
}

# The commit the downloads' source is: the last one, or, for a working tree
# with changes not committed, one git makes of them (git stash create),
# which makes it a build nobody can repeat.
source_commit() {
    local tree=
    if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
        echo "warning: the working tree has changes not committed; the downloads cannot be rebuilt from any commit" >&2
        tree=$(git -C "$root" stash create 2>/dev/null) \
            || echo "warning: git stash create failed; the source zip holds the last commit" >&2
    fi
    git -C "$root" rev-parse "${tree:-HEAD}"
}

# The program's complete source, as the GPL asks of a program handed out
# as a binary: the commit's tracked files. Its comment is the commit's id.
source_zip() {
    git -C "$root" archive --format=zip --prefix="kvarelin-$version/" -o "$1" "$2"
}

step_package() {
    [ -f "$build/kvarelin.exe" ] || step_build
    local stage=$dist/stage/kvarelin-$version epoch source_commit source_epoch
    local zip=$dist/kvarelin-$version-win64.zip setup=$dist/kvarelin-$version-setup.exe
    git -C "$root" rev-parse -q --verify HEAD >/dev/null \
        || { echo "$root is not a git checkout: the downloads need its source (git archive)" >&2; exit 1; }
    epoch=$(source_date_epoch)
    source_commit=$(source_commit)
    source_epoch=$epoch
    log "packaging into $dist (file times: $(date -u -d "@$epoch" '+%F %T') UTC)"
    rm -rf "$dist"
    mkdir -p "$stage"
    stripped_programs "$stage" "$epoch"
    windows_text "$packaging/README.txt" >"$stage/README.txt"
    source_zip "$stage/kvarelin-$version-source.zip" "$source_commit"
    copy_licences "$stage/LICENSES"
    check_texts "$stage"
    # The finish page's picture goes into the installer with its file time,
    # so it gets the commit's date with the rest (beside the zip's folder,
    # not in it).
    cp "$packaging/welcome.bmp" "$dist/stage/welcome.bmp"
    # What the two downloads record besides the bytes, the same every time:
    # the commit's date on every file, the same permissions, a sorted list
    # for zip (no extra fields: no owners, no second times).
    chmod -R u=rwX,go=rX "$dist/stage"
    find "$dist/stage" -exec touch -h -d "@$epoch" {} +
    (cd "$dist/stage" && find "kvarelin-$version" | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$zip" -@)
    SOURCE_DATE_EPOCH=$epoch makensis -INPUTCHARSET UTF8 -V2 -DVERSION="$version" -DSTAGE="$stage" \
        -DICON="$root/resources/kvarelin.ico" -DPICTURE="$dist/stage/welcome.bmp" -DOUTFILE="$setup" \
        "$packaging/kvarelin.nsi"
    echo
    ls -l "$stage/kvarelin.exe" "$stage/kvarelin.com" "$stage/kvarelin-summary.exe" "$zip" "$setup"
    (cd "$dist" && sha256sum "${windows_programs[@]/#/stage/kvarelin-$version/}" "$(basename "$zip")" "$(basename "$setup")")
}

# The installer tried in a fresh Wine prefix, as a user meets it: a silent
# install, the program started from its Start-menu entry, an update and an
# uninstall while it is open (both must fail, with a non-zero code, and
# change nothing), the same with kvarelin.exe held open by another program
# (an older Кварелин has no mutex), and at last a silent uninstall that
# leaves nothing of the program behind.
step_install() {
    local setup=$dist/kvarelin-$version-setup.exe
    [ -f "$setup" ] || step_package
    log "trying $(basename "$setup") under Wine"
    local prefix=$build/wineprefix-install work
    # shellcheck source=tools/windows/wine-prefix.sh
    . "$here/wine-prefix.sh"
    work=$(mktemp -d)
    wine_prefix_remove "$prefix"
    # A console program that only keeps its own file busy; it says so once it
    # runs.
    printf '#include <stdio.h>\n#include <windows.h>\nint main(void) { puts("holding"); fflush(stdout); Sleep(INFINITE); return 0; }\n' >"$work/holder.c"
    "$mingw-gcc" -O2 -o "$work/holder.exe" "$work/holder.c"
    (
        unset DISPLAY
        # shellcheck source=tools/lib/wait.sh
        . "$here/../lib/wait.sh"
        wine_prefix "$prefix"
        local c=$prefix/drive_c user
        user=$(ls "$c/users" | grep -v -x Public | head -1)
        local programs="$c/users/$user/AppData/Local/Programs/Kvarelin"
        local winprograms="C:\\users\\$user\\AppData\\Local\\Programs\\Kvarelin"
        local menu="$c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
        local key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kvarelin'
        local exe=$dist/stage/kvarelin-$version/kvarelin.exe
        local started=
        cleanup() {
            [ -z "$started" ] || kill "$started" 2>/dev/null || true
            xvfb_stop
        }
        fail() {
            echo "$*" >&2
            cleanup
            exit 1
        }
        listing() { (cd "$c" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print | sort); }
        installed() { [ -f "$programs/kvarelin.exe" ] && wine reg query "$key" /v DisplayVersion >/dev/null 2>&1; }
        # NSIS's uninstall.exe hands over to a copy of itself in the temporary
        # folder and exits 0 at once; run as that copy (_?=), it reports its
        # own exit code, as a script that needs the code runs it.
        uninstall_with_code() {
            cp "$programs/uninstall.exe" "$c/users/$user/Temp/kvarelin-uninstall.exe"
            wine "C:\\users\\$user\\Temp\\kvarelin-uninstall.exe" /S "_?=$winprograms"
        }
        # must_fail WHAT CODE COMMAND...: the command exits with CODE (3: the
        # program is open, 2: a file could not be written or deleted) and
        # leaves the installed program as it was.
        must_fail() {
            local what=$1 expected=$2 code=0
            shift 2
            "$@" || code=$?
            [ $code -eq "$expected" ] || fail "$what exited $code, not $expected"
            installed || fail "$what took the installed program away"
            echo "$what: exit code $code, the installed program untouched"
        }
        listing >"$work/before"

        wine "$setup" /S || fail "the silent install exited $?"
        local f
        for f in "$programs/kvarelin.exe" "$programs/kvarelin.com" "$programs/README.txt" "$programs/uninstall.exe" \
            "$programs/kvarelin-$version-source.zip" "$programs/LICENSES/GPL-3.0.txt" \
            "$programs/LICENSES/Qt-LGPL-3.0.txt" "$menu/Кварелин.lnk" "$menu/Сводка протоколов.lnk"; do
            [ -f "$f" ] || fail "not installed: ${f#"$c/"}"
        done
        installed || fail "no uninstall entry $key"
        wine reg query "$key" /v DisplayVersion 2>/dev/null | grep -q "$version" \
            || fail "the uninstall entry names another version"
        # The publisher and the size Windows' list of programs shows (at
        # least the program's). reg query prints Cyrillic as "?"; the
        # export is UTF-16.
        local size entry
        wine reg export "$key" "$(winepath -w "$work/entry.reg")" /y >/dev/null 2>&1 \
            || fail "the uninstall entry cannot be exported"
        entry=$(iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r')
        grep -q -x '"Publisher"="Разработчики программы «Кварелин»"' <<<"$entry" \
            || fail "the uninstall entry names another publisher"
        size=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-fA-F]*\)$/\1/p' <<<"$entry")
        [ -n "$size" ] && [ $((16#$size)) -ge $(($(stat -c %s "$exe") / 1024)) ] \
            || fail "the uninstall entry's EstimatedSize (${size:-none}) is less than kvarelin.exe"
        echo "the uninstall entry: publisher «Разработчики программы «Кварелин»», $((16#$size)) KiB"
        cmp "$programs/kvarelin.exe" "$exe" || fail "the installed kvarelin.exe is not the packaged one"
        cmp "$programs/kvarelin.com" "${exe%.exe}.com" || fail "the installed kvarelin.com is not the packaged one"
        # Both shortcuts start the installed kvarelin.exe, with its icon, in
        # Documents, where the logs go and where the summary reads them.
        local documents
        documents=$(wine cmd /c echo '%USERPROFILE%\Documents' 2>/dev/null | tr -d '\r')
        shortcut() { # shortcut NAME ARGUMENTS
            local fields
            mapfile -t fields < <(python3 "$here/lnk.py" "$menu/$1.lnk")
            [ "${fields[0],,}" = "${winprograms,,}\\kvarelin.exe" ] \
                || fail "the shortcut «$1» starts «${fields[0]}», not the installed kvarelin.exe"
            [ "${fields[1]}" = "$2" ] || fail "the shortcut «$1» gives the arguments «${fields[1]}», not «$2»"
            [ "${fields[2],,}" = "${documents,,}" ] \
                || fail "the shortcut «$1» starts in «${fields[2]}», not in Documents ($documents)"
            [ "${fields[3],,}" = "${winprograms,,}\\kvarelin.exe" ] \
                || fail "the shortcut «$1» takes its icon from «${fields[3]}», not from kvarelin.exe"
            echo "the Start-menu entry «$1»: kvarelin.exe ${2:+$2 }in $documents"
        }
        shortcut Кварелин ""
        shortcut "Сводка протоколов" --summary-window
        echo "installed: ${programs#"$c/"}, the Start-menu entries «Кварелин» and «Сводка протоколов», the uninstall entry"

        # Started from its shortcut on a screen of its own, the program shows
        # its main window. (A Wine server still up from the commands above
        # would keep their display, which is none.)
        wineserver -w
        xvfb_start "$work/xvfb.log" 800x600x24 || fail "no screen for the installed program"
        export DISPLAY=$XVFB_DISPLAY
        wine start /wait "C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Кварелин.lnk" \
            >/dev/null 2>&1 &
        started=$!
        local window=
        for _ in $(seq 150); do
            window=$(xdotool search --onlyvisible --name '^Кварелин$' 2>/dev/null | head -1) && [ -n "$window" ] && break
            sleep 0.2
        done
        [ -n "$window" ] || fail "the installed kvarelin.exe showed no main window"
        echo "started from the Start menu: main window «Кварелин» shown"

        # While it is open, neither an update nor an uninstall gets through.
        must_fail "a silent install over the open program" 3 wine "$setup" /S
        must_fail "a silent uninstall of the open program" 3 uninstall_with_code
        cmp "$programs/kvarelin.exe" "$exe" || fail "the open program's file was changed"

        # "Выход" (Alt, Enter) ends it. Keys that reach the window before Wine
        # has made it the active one are lost (a loaded machine shows the gap):
        # while the program is still there after ten seconds, they are pressed
        # again, three times at most.
        local try
        for try in 1 2 3; do
            xdotool windowfocus --sync "$window" key alt sleep 0.3 key Return
            wait_gone "$started" 100 && break
            echo "the installed kvarelin.exe is still open after Выход ($try)"
        done
        kill -0 "$started" 2>/dev/null && fail "the installed kvarelin.exe did not end after Выход"
        started=
        wineserver -w
        xvfb_stop
        unset DISPLAY
        echo "ended by Выход"

        # kvarelin.exe busy without the program's mutex: the file checks
        # alone must stop both.
        cp "$work/holder.exe" "$programs/kvarelin.exe"
        wine "$winprograms\\kvarelin.exe" >"$work/holder.out" &
        started=$!
        for _ in $(seq 150); do
            grep -q holding "$work/holder.out" 2>/dev/null && break
            kill -0 "$started" 2>/dev/null || break
            sleep 0.2
        done
        grep -q holding "$work/holder.out" || fail "the program holding kvarelin.exe did not start"
        must_fail "a silent install over a busy kvarelin.exe" 2 wine "$setup" /S
        must_fail "a silent uninstall of a busy kvarelin.exe" 2 uninstall_with_code
        kill "$started"
        started=
        wineserver -w

        # Installed again over the one the holder left, and uninstalled as
        # Windows' Settings do it: nothing of the program stays.
        wine "$setup" /S || fail "the silent install over an earlier one exited $?"
        cmp "$programs/kvarelin.exe" "$exe" || fail "the install did not replace kvarelin.exe"
        wine "$programs/uninstall.exe" /S || fail "the silent uninstall exited $?"
        wineserver -w
        wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is still there"
        listing >"$work/after"
        if ! diff "$work/before" "$work/after"; then
            fail "the uninstaller left these behind (or took these away)"
        fi
        echo "uninstalled: every file, the shortcuts and the registry entry gone"
    )
    rm -rf "$work"
    wine_prefix_remove "$prefix"
    # The summary's window from its Start-menu entry, over Documents, with
    # a screenshot at each resolution in build-win/screenshots.
    local dpi
    mkdir -p "$build/screenshots"
    for dpi in 96 144; do
        bash "$here/start_menu_summary.sh" "$setup" "$build/wineprefix-start-menu-$dpi" "$dpi" "$build/screenshots"
    done
}

# The downloads built once more from a second checkout of the same commit,
# at another path and later: the three programs, the zip and the setup.exe
# must be the same, byte for byte. The second checkout has the commit's history (its
# date) and the working tree's files; it builds only the program, with the
# same cached Qt.
step_reproduce() {
    local names=("${windows_programs[@]/#/stage/kvarelin-$version/}" "kvarelin-$version-win64.zip" "kvarelin-$version-setup.exe")
    [ -f "$dist/kvarelin-$version-setup.exe" ] || step_package
    local other=$build/reproduce/a/second/checkout/kvarelin commit n bad=0
    commit=$(git -C "$root" rev-parse HEAD)
    log "building the downloads again in $other"
    rm -rf "$build/reproduce"
    git clone -q --shared --no-checkout "$root" "$other"
    git -C "$other" update-ref HEAD "$commit"
    git -C "$other" reset -q
    (cd "$root" && git ls-files -z --cached --others --exclude-standard \
        | tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -C "$other" --touch -xf -
    JOBS=$jobs bash "$other/tools/windows/build.sh" program package
    for n in "${names[@]}"; do
        if cmp "$dist/$n" "$other/dist-win/$n"; then
            echo "the same: $(basename "$n")"
        else
            bad=1
        fi
    done
    # The programs once more from the source zip alone, as README.txt tells:
    # no git history there, the commit's date given.
    local unpacked=$build/reproduce/from-source-zip epoch
    epoch=$(source_date_epoch)
    log "building the programs again from the source zip in $unpacked"
    mkdir -p "$unpacked"
    unzip -q "$dist/stage/kvarelin-$version/kvarelin-$version-source.zip" -d "$unpacked"
    SOURCE_DATE_EPOCH=$epoch JOBS=$jobs bash "$unpacked/kvarelin-$version/tools/windows/build.sh" program exe
    for n in "${windows_programs[@]}"; do
        if cmp "$dist/stage/kvarelin-$version/$n" "$unpacked/kvarelin-$version/dist-win/$n"; then
            echo "the same from the source zip: $n"
        else
            bad=1
        fi
    done
    if [ $bad -ne 0 ]; then
        echo "the builds differ; all are kept: $dist, $other/dist-win and $unpacked/kvarelin-$version/dist-win" >&2
        exit 1
    fi
    rm -rf "$build/reproduce"
}

steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(deps qt xlsxwriter build test package install reproduce)
for s in "${steps[@]}"; do
    case $s in
    deps | qt | xlsxwriter | build | program | bench | exe | test | package | install | reproduce) "step_$s" ;;
    *)
        echo "unknown step: $s" >&2
        exit 2
        ;;
    esac
done
