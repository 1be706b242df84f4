# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX-thread
# variant: C++ threads and std::mutex need it, and Qt is built with it).
# Used both for the static Qt that tools/windows/build.sh builds and for
# Kvarelin itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KVARELIN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KVARELIN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KVARELIN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KVARELIN_MINGW}-windres)

# Libraries and headers come from the MinGW root (and from the Qt prefix,
# which CMAKE_PREFIX_PATH names); programs such as moc run on the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KVARELIN_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
