#!/usr/bin/env python3
"""Starts the program in a folder, loads one frame with real input, saves a
screenshot of its window and closes it. Used where there is no display."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from zunar_session import Program, expected_picture, wait_for, xdotool  # noqa: E402


def main(exe, folder, number, png):
    with open(os.path.join(folder, "zunar%s.bin" % number), "rb") as f:
        want = expected_picture(f.read())
    program = Program(exe, {}, folder=folder)
    try:
        program.type_number(number)
        program.click(80 + 32, 96 + 12)  # Load
        program.park_pointer()
        wait_for(lambda: program.picture() == want, "frame %s on screen" % number)
        subprocess.run(["import", "-window", program.window, png], check=True)
        program.click(240 + 32, 96 + 12)  # Exit
        wait_for(lambda: program.process.poll() is not None, "the program to end")
    finally:
        program.close()


if __name__ == "__main__":
    main(*sys.argv[1:5])
