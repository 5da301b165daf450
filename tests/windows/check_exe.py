#!/usr/bin/env python3
"""Checks the Windows edition's program file as Windows reads it: a GUI
program (no console window) for x86-64, with the game's icon, its version
information and a manifest that declares per-monitor (v2) DPI awareness.
Usage: tests/windows/check_exe.py megachow.exe VERSION"""
import re
import struct
import sys

GUI_SUBSYSTEM = 2
AMD64 = 0x8664
ICON, GROUP_ICON, VERSION, MANIFEST = 3, 14, 16, 24


def main():
    path, version = sys.argv[1], sys.argv[2]
    data = open(path, "rb").read()
    failures = []
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit(f"{path}: no PE header")
    machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
    optional = pe + 24
    if machine != AMD64:
        failures.append(f"machine {machine:#x}, not x86-64")
    subsystem = struct.unpack_from("<H", data, optional + 68)[0]
    if subsystem != GUI_SUBSYSTEM:
        failures.append(f"subsystem {subsystem}, not the GUI's ({GUI_SUBSYSTEM}): a console window would open")
    resource_rva = struct.unpack_from("<I", data, optional + 112 + 2 * 8)[0]  # the resource table, entry 2
    table = optional + optional_size

    def file_offset(rva):
        for i in range(sections):
            size, address, _, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            if address <= rva < address + max(size, 1):
                return rva - address + raw
        raise ValueError(f"address {rva:#x} in no section")

    root = file_offset(resource_rva) if resource_rva else None

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, directory + 12)
        for i in range(named + numbered):
            ident, target = struct.unpack_from("<II", data, directory + 16 + 8 * i)
            yield ident, target

    def leaves(target):
        if target & 0x80000000:
            for _, below in entries(root + (target & 0x7FFFFFFF)):
                yield from leaves(below)
        else:
            rva, size = struct.unpack_from("<II", data, root + target)
            yield data[file_offset(rva):file_offset(rva) + size]

    resources = {ident: list(leaves(target)) for ident, target in entries(root)} if root is not None else {}
    if not resources.get(GROUP_ICON) or not resources.get(ICON):
        failures.append("no icon")
    elif not any(image.startswith(b"\x89PNG") and struct.unpack(">I", image[16:20])[0] == 256
                 for image in resources[ICON]):
        failures.append("no 256-pixel image in the icon")
    versions = resources.get(VERSION, [])
    text = versions[0].decode("utf-16-le", "replace") if versions else ""
    if "ProductVersion" not in text or version not in text:
        failures.append(f"no version information naming {version}")
    manifests = resources.get(MANIFEST, [])
    manifest = manifests[0].decode("utf-8", "replace") if manifests else ""
    if not re.search(r"<dpiAwareness[^>]*>\s*PerMonitorV2\s*</dpiAwareness>", manifest):
        failures.append("no manifest declaring per-monitor (v2) DPI awareness")
    for failure in failures:
        print(f"{path}: {failure}", file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"{path}: GUI program for x86-64 with its icon, version {version} and a PerMonitorV2 manifest")


if __name__ == "__main__":
    main()
