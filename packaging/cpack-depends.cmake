# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Read by cpack before it packs (packaging/CMakeLists.txt): the package's
# Depends, each package named once. dpkg-shlibdeps finds what the built
# binaries link, as CPack's own run of it would; a package the build pins
# to a range of its own (KVARELIN_DEB_PINNED) keeps that range only. CPack's
# own run would put its whole list after the pinned entries, naming such a
# package twice more.
#   KVARELIN_DEB_BINARIES  the executable and the plugins, in the build tree
#   KVARELIN_DEB_PINNED    entries that stand as given, first
#   KVARELIN_DEB_WORK      a folder for dpkg-shlibdeps
# cpack reads this without the project's policies.
cmake_policy(SET CMP0057 NEW)
file(REMOVE_RECURSE "${KVARELIN_DEB_WORK}")
# dpkg-shlibdeps wants to be run from a source package's folder.
file(WRITE "${KVARELIN_DEB_WORK}/debian/control" "")
set(arguments)
foreach(binary IN LISTS KVARELIN_DEB_BINARIES)
    list(APPEND arguments "-e${binary}")
endforeach()
execute_process(COMMAND dpkg-shlibdeps -O ${arguments}
    WORKING_DIRECTORY "${KVARELIN_DEB_WORK}"
    OUTPUT_VARIABLE found ERROR_VARIABLE messages RESULT_VARIABLE code
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT code EQUAL 0 OR NOT found MATCHES "^shlibs:Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps failed (${code}): ${messages}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
string(REPLACE ", " ";" found "${found}")

set(depends ${KVARELIN_DEB_PINNED})
set(pinned_names)
foreach(entry IN LISTS KVARELIN_DEB_PINNED)
    string(REGEX MATCH "^[^ (]+" name "${entry}")
    list(APPEND pinned_names ${name})
endforeach()
foreach(entry IN LISTS found)
    string(REGEX MATCH "^[^ (]+" name "${entry}")
    if(NOT name IN_LIST pinned_names)
        list(APPEND depends "${entry}")
    endif()
endforeach()
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
