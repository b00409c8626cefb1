#!/usr/bin/env python3
"""End to end: the real program under Wine, real pointer and key input on
the virtual display, and the screen's pixels checked."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from zunar_session import Program, expected_picture, wait_for, xdotool  # noqa: E402

EXE = None
MAGENTA = (255, 0, 255)


def pattern_frame(seed):
    frame = bytearray((i * 7 + seed) % 251 for i in range(13827))
    frame[13826] = 0
    return bytes(frame)


class LoadAndMark(unittest.TestCase):
    def setUp(self):
        self.frame = pattern_frame(5)
        self.program = Program(EXE, {"zunar002.bin": self.frame})

    def tearDown(self):
        self.program.close()

    def load(self, number):
        self.program.type_number(number)
        self.program.click(80 + 32, 96 + 12)  # Load

    def test_typed_number_loads_and_shows_the_exact_colours(self):
        self.load("002")
        want = expected_picture(self.frame)
        wait_for(lambda: self.program.picture() == want, "the picture to show frame 002 exactly", 20)

    def test_press_drag_release_then_save_records_the_circle(self):
        self.load("002")
        want = expected_picture(self.frame)
        wait_for(lambda: self.program.picture() == want, "frame 002 on screen")
        p = self.program
        xdotool("mousemove", *p.picture_point(40, 30), "mousedown", "1")
        xdotool("mousemove", *p.picture_point(46, 33))
        xdotool("mousemove", *p.picture_point(52, 35))
        xdotool("mouseup", "1")
        # Off the picture, so the pointer hides no pixel of it.
        xdotool("mousemove", *p.screen_point(300, 130))
        extremes = [(27, 30), (53, 30), (40, 17), (40, 43)]
        wait_for(lambda: all(p.picture()[y][x] == MAGENTA for x, y in extremes), "the circle on screen")
        self.assertNotEqual(p.picture()[30][40], MAGENTA)
        p.click(160 + 32, 96 + 12)  # Save
        saved = p.path("zunar0002.bin")
        wait_for(lambda: os.path.exists(saved) and os.path.getsize(saved) == 13827, "the saved file")
        with open(saved, "rb") as f:
            data = f.read()
        self.assertEqual(list(data[-3:]), [40, 30, 13])
        self.assertEqual(data[:-3], self.frame[:-3])


if __name__ == "__main__":
    EXE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
