#!/usr/bin/env python3
"""The programs as handed out hold none of the save-fault seams.

The tests make saves fail on purpose (a full disk, a refused replace) through
hooks that only their own build of the platform file layer has. The release
programs are stripped, so their strings say nothing; a link map names every
object a program was built from and every function placed in it, so a hook
that slipped into the release shows there.

Usage: check_no_save_faults.py PLATFORM_OBJECT MAP..."""
import re
import sys

# The object and the functions of the seams, as a map names them.
SEAM_OBJECT = re.compile(r"save_faults\.cpp\.obj")
SEAM_FUNCTION = re.compile(
    r"zunar::(ActiveSaveFault|ScopedSaveFault|LastSaveSteps|StartCountingSaveSteps|CountReplaceAttempt|"
    r"CountInPlaceWrite|SaveFault)\b")
SHOWN = 20


def seam_lines(map_path, platform_object):
    with open(map_path) as f:
        map_text = f.read()
    # The map must be one this check can read: the platform layer, whose save
    # the seams would reach into, is always in it.
    if platform_object not in map_text:
        return ["names no %s: the map is not of a program, or this check reads nothing" % platform_object]
    return ["line %d: %s" % (number, line.strip()) for number, line in enumerate(map_text.splitlines(), 1)
            if SEAM_OBJECT.search(line) or SEAM_FUNCTION.search(line)]


def main():
    platform_object, maps = sys.argv[1], sys.argv[2:]
    status = 0
    for map_path in maps:
        failures = seam_lines(map_path, platform_object)
        for failure in failures[:SHOWN]:
            print("FAIL: %s %s" % (map_path, failure))
        if len(failures) > SHOWN:
            print("FAIL: %s ... and %d lines more" % (map_path, len(failures) - SHOWN))
        if failures:
            status = 1
        else:
            print("no save-fault seam in %s" % map_path)
    return status


if __name__ == "__main__":
    sys.exit(main())
