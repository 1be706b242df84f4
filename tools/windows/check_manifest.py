#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks the application manifest on standard input (kvarelin.exe's
RT_MANIFEST, as wrestool extracts it): Windows 10 and 11 declared,
per-monitor (v2) DPI awareness as Qt 6 sets it, long paths, the common
controls 6 and no elevation. Prints each point; exits 1 if one is missing."""

import sys
import xml.etree.ElementTree as ET

V1 = "{urn:schemas-microsoft-com:asm.v1}"
V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPAT = "{urn:schemas-microsoft-com:compatibility.v1}"
WS2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
WS2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def main() -> int:
    root = ET.fromstring(sys.stdin.buffer.read())
    if root.tag != f"{V1}assembly":
        print("  manifest: not an assembly manifest")
        return 1

    def text(path: str) -> str | None:
        element = root.find(path)
        return None if element is None else (element.text or "").strip()

    settings = f"{V3}application/{V3}windowsSettings/"
    oses = [e.get("Id") for e in root.iterfind(f"{COMPAT}compatibility/{COMPAT}application/{COMPAT}supportedOS")]
    controls = [
        e.get("version")
        for e in root.iterfind(f"{V1}dependency/{V1}dependentAssembly/{V1}assemblyIdentity")
        if e.get("name") == "Microsoft.Windows.Common-Controls"
    ]
    level = root.find(f"{V3}trustInfo/{V3}security/{V3}requestedPrivileges/{V3}requestedExecutionLevel")
    checks = {
        "supportedOS Windows 10/11": WINDOWS_10_AND_11 in oses,
        "dpiAwareness PerMonitorV2": text(f"{settings}{WS2016}dpiAwareness") == "PerMonitorV2",
        "dpiAware true/pm": text(f"{settings}{WS2005}dpiAware") == "true/pm",
        "longPathAware true": text(f"{settings}{WS2016}longPathAware") == "true",
        "Common-Controls 6.0.0.0": controls == ["6.0.0.0"],
        "requestedExecutionLevel asInvoker": level is not None and level.get("level") == "asInvoker",
    }
    for what, ok in checks.items():
        print(f"  manifest: {what}: {'yes' if ok else 'MISSING'}")
    return 0 if all(checks.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
