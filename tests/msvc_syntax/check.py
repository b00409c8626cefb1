#!/usr/bin/env python3
"""Compiles every source of the Windows build with clang in MSVC mode, syntax
only, on the MinGW-w64 headers and libstdc++: a construct that only GCC takes
(or a GNU extension) fails here before it can break a Visual Studio build,
which is not made on this machine.

The sources and each one's macros, include folders, language level and
processor options come from the Windows build's compile_commands.json, so a
new source or option is checked without a change here.

    check.py <windows build dir> <source dir> [clang++]
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys


def search_folders(compiler):
    """The folders the MinGW compiler searches for <...> headers, in order."""
    listing = subprocess.run([compiler, "-x", "c++", "-E", "-v", "-"], input="", capture_output=True,
                             text=True).stderr.splitlines()
    start = listing.index("#include <...> search starts here:") + 1
    end = listing.index("End of search list.")
    return [os.path.normpath(line.strip()) for line in listing[start:end]]


def own_flags(arguments):
    """The flags of a GCC command line that say what the source means: macros,
    include folders and processor options; nothing about warnings or output."""
    kept = []
    words = iter(arguments[1:])
    for word in words:
        if word in ("-D", "-I", "-isystem", "-include"):
            kept += [word, next(words)]
        elif word.startswith(("-D", "-I", "-isystem")) or word in ("-mavx2", "-msse2", "-mavx"):
            kept.append(word)
    return kept


def main():
    build_dir, source_dir = sys.argv[1], os.path.realpath(sys.argv[2])
    clang = sys.argv[3] if len(sys.argv) > 3 else "clang++"
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        commands = json.load(f)
    commands = [c for c in commands if os.path.realpath(c["file"]).startswith(source_dir + os.sep)]
    if not commands:
        sys.exit("no sources of this project in %s/compile_commands.json" % build_dir)
    compiler = (c["arguments"][0] if "arguments" in c else shlex.split(c["command"])[0] for c in commands)
    folders = search_folders(next(compiler))
    stdlib = [f for f in folders if "/c++" in f]
    system = [f for f in folders if "/c++" not in f and os.path.exists(os.path.join(f, "windows.h"))]
    if not stdlib or not system:
        sys.exit("the MinGW compiler's libstdc++ or Windows headers were not found")

    # The MinGW headers read __GNUC__ to pick GCC's spelling of attributes and
    # test __declspec as a macro: clang in MSVC mode keeps both of its own, so
    # they are told the GCC version and __declspec is spelled as itself.
    # __STRICT_ANSI__ keeps libstdc++ to the standard, as -std=c++20 does.
    common = ["--target=x86_64-pc-windows-msvc", "-fgnuc-version=12", "-fsyntax-only", "-std=c++20",
              "-pedantic-errors", "-nostdinc++", "-nostdlibinc", "-D__STRICT_ANSI__", "-D__declspec(x)=__declspec(x)",
              "-include", os.path.join(source_dir, "tests", "msvc_syntax", "mingw_gaps.h")]
    for folder in stdlib + system:
        common += ["-isystem", folder]

    def check(command):
        arguments = command["arguments"] if "arguments" in command else shlex.split(command["command"])
        result = subprocess.run([clang] + common + own_flags(arguments) + [command["file"]],
                                cwd=command["directory"], capture_output=True, text=True)
        return command["file"], result.returncode, result.stderr

    failed = 0
    # Two at a time: the machine is shared.
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for source, status, messages in pool.map(check, commands):
            if status != 0:
                failed += 1
                print("FAILED: %s\n%s" % (os.path.relpath(source, source_dir), messages))
    if failed:
        sys.exit("%d of %d sources fail clang's MSVC-mode syntax check" % (failed, len(commands)))
    print("%d sources pass clang's MSVC-mode syntax check" % len(commands))


if __name__ == "__main__":
    main()
