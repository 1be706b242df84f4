#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a Windows shortcut (.lnk, the Shell Link format) starts.

    lnk.py SHORTCUT.lnk

prints four lines: the target's path, the arguments, the working folder and
the icon's file (empty where the shortcut has none). The target comes from
the link's LinkInfo (the local path) or else its relative path.
"""

import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE = 0x10, 0x20, 0x40, 0x80
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")


def c_string(data, at, unicode):
    if unicode:
        end = at
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[at:end].decode("utf-16-le")
    return data[at:data.index(b"\0", at)].decode("cp1252")


def read(data):
    if len(data) < 0x4C or struct.unpack_from("<I", data, 0)[0] != 0x4C or data[4:20] != LINK_CLSID:
        raise ValueError("not a shell link")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = ""
    if flags & HAS_LINK_INFO:
        size, header, info_flags, _volume, base, _network, suffix = struct.unpack_from("<7I", data, at)
        if info_flags & 1:  # VolumeIDAndLocalBasePath
            if header >= 0x24:
                base_unicode, suffix_unicode = struct.unpack_from("<2I", data, at + 28)
                target = c_string(data, at + base_unicode, True) + c_string(data, at + suffix_unicode, True)
            else:
                target = c_string(data, at + base, False) + c_string(data, at + suffix, False)
        at += size
    strings = {}
    unicode = bool(flags & IS_UNICODE)
    for flag in (HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION):
        if flags & flag:
            count = struct.unpack_from("<H", data, at)[0]
            at += 2
            size = count * (2 if unicode else 1)
            raw = data[at:at + size]
            strings[flag] = raw.decode("utf-16-le") if unicode else raw.decode("cp1252")
            at += size
    return (target or strings.get(HAS_RELATIVE_PATH, ""), strings.get(HAS_ARGUMENTS, ""),
            strings.get(HAS_WORKING_DIR, ""), strings.get(HAS_ICON_LOCATION, ""))


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    with open(sys.argv[1], "rb") as f:
        for value in read(f.read()):
            print(value)


if __name__ == "__main__":
    main()
