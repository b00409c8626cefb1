#!/usr/bin/env python3
"""AVX instructions in the program come only from its AVX2 routes.

ConvertFrame and the circle finder take their AVX2 routes only where the
processor has AVX2; an AVX instruction anywhere else would stop the program
on a processor without it, and on a machine with AVX2 every other test would
still pass. Every VEX-encoded instruction (the ymm ones and the 128-bit ones
alike, since both need AVX) is traced through the link map to the object it
came from. A route's objects may also bring no shared inline function (a
.text$ piece): the linker keeps one copy of such a function for every
caller, and the AVX2 copy would then run on the other routes too.

Usage: check_avx2_route.py OBJDUMP PROGRAM MAP ROUTE...
where each ROUTE is an object (convert_frame_avx2.cpp.obj) or a library
(libzunar_circle_finder_avx2.a)."""
import bisect
import re
import subprocess
import sys

INSTRUCTION = re.compile(r"^\s*([0-9a-f]+):\s+(\S+)\s*(.*)$")
# One input section of the map: its name, then (on the same line or the
# next, when the name is long) its address, size and object.
SECTION = re.compile(r"^ (\.\S+)\s*\n?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", re.MULTILINE)


def needs_avx(mnemonic, operands):
    if mnemonic in ("vzeroupper", "vzeroall"):
        return True
    return mnemonic.startswith("v") and re.search(r"%[xyz]mm\d", operands) is not None


def is_shared_function(section):
    """A piece of code the linker may merge with other objects' copies: a
    .text$ section named after a function, not one of the compiler's own
    partitions of a file's code (cold, start-up, hot, exit)."""
    if not section.startswith(".text$"):
        return False
    return section[len(".text$"):] not in ("unlikely", "startup", "hot", "exit")


def avx_addresses(objdump, program):
    listing = subprocess.run([objdump, "-d", "--no-show-raw-insn", program], check=True, capture_output=True,
                             text=True).stdout
    found = []
    for line in listing.splitlines():
        m = INSTRUCTION.match(line)
        if m and needs_avx(m.group(2), m.group(3)):
            found.append((int(m.group(1), 16), m.group(2) + " " + m.group(3)))
    return found


def kept_sections(map_text):
    """(start, end, section, object) of every input section placed in the program, by start."""
    start = map_text.find("Linker script and memory map")
    if start < 0:
        sys.exit("FAIL: the link map has no memory map")
    sections = []
    for m in SECTION.finditer(map_text, start):
        address, size = int(m.group(2), 16), int(m.group(3), 16)
        if address and size:
            sections.append((address, address + size, m.group(1), m.group(4).strip()))
    sections.sort()
    return sections


def main():
    objdump, program, map_path = sys.argv[1:4]
    routes = sys.argv[4:]
    with open(map_path) as f:
        map_text = f.read()
    sections = kept_sections(map_text)

    def from_route(obj):
        """Whether the object is a route's: the route's object, or any object of the route's library."""
        obj = "/" + obj.strip()
        return any(obj.endswith(route) or obj.endswith(route + ")") or ("/" + route + "(") in obj
                   for route in routes)

    starts = [s[0] for s in sections]
    avx = avx_addresses(objdump, program)
    print("%d AVX instructions in %s" % (len(avx), program))
    failures = []
    if not avx:
        failures.append("no AVX instruction at all: the AVX2 route is missing or this check reads nothing")
    for address, text in avx:
        i = bisect.bisect_right(starts, address) - 1
        origin = sections[i] if i >= 0 and address < sections[i][1] else None
        if origin is None or not from_route(origin[3]):
            where = "%s of %s" % (origin[2], origin[3]) if origin else "no input section"
            failures.append("0x%x %s: from %s" % (address, text, where))
    # Kept or discarded alike: which copy the linker keeps follows the order
    # of the objects, so a copy discarded today is kept after another change.
    for m in SECTION.finditer(map_text):
        if from_route(m.group(4)) and is_shared_function(m.group(1)):
            failures.append("%s in %s: a shared inline function compiled for AVX2" % (m.group(1), m.group(4)))
    for failure in failures[:40]:
        print("FAIL: " + failure)
    if len(failures) > 40:
        print("... and %d more" % (len(failures) - 40))
    if failures:
        sys.exit(1)
    print("every AVX instruction comes from %s" % ", ".join(routes))


if __name__ == "__main__":
    main()
