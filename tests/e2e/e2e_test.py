#!/usr/bin/env python3
"""End to end: the real program under Wine, real pointer and key input on
the virtual display, and the screen's pixels checked."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from fractions import Fraction

sys.path.insert(0, os.path.dirname(__file__))
import zunar_session  # noqa: E402
from zunar_session import CAPTION, Program, expected_picture, wait_for, xdotool  # noqa: E402

EXE = None
PROBE = None  # reads the window's status bar and number box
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
        p.park_pointer()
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


class Keyboard(unittest.TestCase):
    """Walking through frames with the keys, as people who mark hundreds do."""

    def setUp(self):
        self.frames = {n: pattern_frame(seed) for n, seed in (("001", 1), ("002", 2))}
        circled = bytearray(pattern_frame(3))
        circled[13824:] = bytes((20, 20, 9))
        self.frames["003"] = bytes(circled)
        self.program = Program(EXE, {"zunar%s.bin" % n: f for n, f in self.frames.items()})

    def tearDown(self):
        self.program.close()

    def shows(self, number):
        want = expected_picture(self.frames[number])
        self.program.park_pointer()
        wait_for(lambda: blocks(self.program.picture(), self.program.scale) == want, "frame %s shown" % number)

    def test_enter_then_page_down_and_up_walk_through_the_frames(self):
        self.program.type_number("001")
        xdotool("key", "Return")
        self.shows("001")
        xdotool("key", "Next")
        self.shows("002")
        xdotool("key", "Prior")
        self.shows("001")

    def test_ctrl_s_saves_only_when_save_is_enabled(self):
        p = self.program
        p.type_number("003")
        xdotool("key", "Return")
        self.shows("003")
        # Frame 002 shows only once Page Up was handled, and so the Ctrl+S
        # before it: keys reach the window in order.
        xdotool("key", "ctrl+s", "Prior")
        self.shows("002")
        self.assertFalse(os.path.exists(p.path("zunar0003.bin")), "Save was disabled: nothing saved")
        xdotool("key", "Next")
        self.shows("003")
        xdotool("mousemove", *p.picture_point(30, 30), "mousedown", "1")
        xdotool("mousemove", *p.picture_point(35, 30), "mouseup", "1")
        xdotool("key", "ctrl+s")
        saved = p.path("zunar0003.bin")
        wait_for(lambda: os.path.exists(saved) and os.path.getsize(saved) == 13827, "the saved file")
        with open(saved, "rb") as f:
            self.assertEqual(list(f.read()[-3:]), [30, 30, 5])

    def test_ctrl_plus_zooms_to_three_by_three_blocks(self):
        p = self.program
        p.type_number("002")
        xdotool("key", "Return")
        self.shows("002")
        xdotool("key", "ctrl+plus")
        xdotool("key", "ctrl+KP_Add")
        p.scale = 3
        p.origin = wait_for(p._client_origin, "the window at zoom 3")
        self.shows("002")
        xdotool("mousemove", *p.picture_point(3 * 40 + 1, 3 * 30 + 1), "mousedown", "1")
        xdotool("mousemove", *p.picture_point(3 * 52 + 1, 3 * 35 + 1), "mouseup", "1")
        xdotool("key", "ctrl+s")
        saved = p.path("zunar0002.bin")
        wait_for(lambda: os.path.exists(saved) and os.path.getsize(saved) == 13827, "the saved file")
        with open(saved, "rb") as f:
            self.assertEqual(list(f.read()[-3:]), [40, 30, 13])
        xdotool("key", "ctrl+0")
        p.scale = 1
        p.origin = wait_for(p._client_origin, "the window back at zoom 1")
        p.park_pointer()
        want = expected_picture(self.frames["002"])

        def frame_with_circle():
            shown = p.picture()
            circle = [(27, 30), (53, 30), (40, 17), (40, 43)]
            return all(shown[y][x] == MAGENTA for x, y in circle) and all(
                shown[y][x] in (want[y][x], MAGENTA) for y in range(72) for x in range(96))
        wait_for(frame_with_circle, "frame 002 and its circle at zoom 1")


class KeyboardMarking(unittest.TestCase):
    """A circle made, corrected, cancelled and undone with real keys."""

    def setUp(self):
        self.frame = pattern_frame(6)
        self.program = Program(EXE, {"zunar005.bin": self.frame})

    def tearDown(self):
        self.program.close()

    def saved_trailer(self, want):
        saved = self.program.path("zunar0005.bin")

        def trailer():
            if not os.path.exists(saved) or os.path.getsize(saved) != 13827:
                return None
            with open(saved, "rb") as f:
                data = f.read()
            return list(data[-3:]) == want and data
        data = wait_for(trailer, "the saved file to end in %s" % want)
        self.assertEqual(data[:-3], self.frame[:-3])

    def shows_only_circle(self, x, y, r):
        """The frame with one circle of centre (x, y) and radius r on it."""
        p = self.program
        want = expected_picture(self.frame)
        extremes = [(x - r, y), (x + r, y), (x, y - r), (x, y + r)]

        def circle_alone():
            shown = p.picture()
            return all(shown[py][px] == MAGENTA for px, py in extremes) and all(
                shown[py][px] == want[py][px] for py in range(72) for px in range(96)
                if (px - x) ** 2 + (py - y) ** 2 < (r - 1) ** 2 or (px - x) ** 2 + (py - y) ** 2 > (r + 1) ** 2)
        wait_for(circle_alone, "only the circle %d,%d r %d on the frame" % (x, y, r))

    def test_space_arrows_and_shift_mark_then_escape_and_undo_take_back(self):
        p = self.program
        p.type_number("005")
        xdotool("key", "Return")
        p.park_pointer()
        wait_for(lambda: p.picture() == expected_picture(self.frame), "frame 005 on screen")
        # A click gives the picture the focus and marks a radius-0 circle; undo takes that back.
        xdotool("mousemove", *p.picture_point(10, 10), "click", "1")
        xdotool("key", "ctrl+z")
        xdotool("key", "space", *(["shift+Up"] * 10), "Right", "Right", "Up", "ctrl+s")
        p.park_pointer()
        self.saved_trailer([50, 35, 10])
        self.shows_only_circle(50, 35, 10)

        # Escape during a drag: the release changes nothing, the circle stays.
        xdotool("mousemove", *p.picture_point(20, 20), "mousedown", "1")
        xdotool("mousemove", *p.picture_point(30, 20))
        xdotool("key", "Escape")
        xdotool("mouseup", "1")
        p.park_pointer()
        xdotool("key", "Down", "ctrl+z", "ctrl+z", "ctrl+s")
        self.saved_trailer([50, 36, 10])
        self.shows_only_circle(50, 36, 10)
        xdotool("key", "ctrl+y", "ctrl+s")
        self.saved_trailer([50, 35, 10])
        self.shows_only_circle(50, 35, 10)


class Focus(unittest.TestCase):
    """After a load, by the mouse or by keys, the keyboard still works: Tab
    goes on from where the focus is, and typing lands in the number box."""

    def setUp(self):
        circled = bytearray(pattern_frame(2))
        circled[13824:] = bytes((20, 20, 9))
        self.frames = {"001": pattern_frame(1), "002": bytes(circled), "003": pattern_frame(3)}
        self.program = Program(EXE, {"zunar%s.bin" % n: f for n, f in self.frames.items()})

    def tearDown(self):
        self.program.close()

    def shows(self, number):
        want = expected_picture(self.frames[number])
        self.program.park_pointer()
        wait_for(lambda: self.program.picture() == want, "frame %s shown" % number)

    def type_after_tab_and_load(self, number):
        """Tab into the number box (which selects its text), type, Enter."""
        xdotool("key", "Tab")
        xdotool("type", number)
        xdotool("key", "Return")
        self.shows(number)

    def test_a_click_on_load_leaves_the_focus_on_load(self):
        p = self.program
        p.type_number("001")
        p.click(80 + 32, 96 + 12)  # Load
        self.shows("001")
        self.type_after_tab_and_load("003")

    def test_the_space_bar_on_load_leaves_the_focus_on_load(self):
        p = self.program
        p.type_number("003")
        xdotool("key", "shift+Tab")  # from the number box back to Load
        xdotool("key", "space")
        self.shows("003")
        self.type_after_tab_and_load("001")

    def test_a_grey_save_passes_the_focus_on(self):
        p = self.program
        p.type_number("001")
        xdotool("key", "Return")
        self.shows("001")
        xdotool("key", "shift+Tab", "shift+Tab")  # Load, then Save
        xdotool("key", "Next")  # frame 002 carries a circle: Save turns grey while it has the focus
        self.shows("002")
        # The focus went on to the number box; a Tab back and forth returns to it.
        xdotool("key", "shift+Tab")
        self.type_after_tab_and_load("003")


class SaveToolTip(unittest.TestCase):
    """A grey Save gets no mouse input, yet hovering it shows why it is grey."""

    def setUp(self):
        self.frame = pattern_frame(1)
        self.program = Program(EXE, {"zunar001.bin": self.frame})

    def tearDown(self):
        self.program.close()

    @staticmethod
    def visible_windows():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], capture_output=True, text=True)
        return set(found.stdout.split())

    def tip_over_save(self):
        """The size of the tip that shows while the pointer rests on Save."""
        p = self.program
        p.park_pointer()
        others = self.visible_windows()
        xdotool("mousemove", *p.screen_point(160 + 30, 96 + 10))
        xdotool("mousemove", *p.screen_point(160 + 32, 96 + 12))
        tip = wait_for(lambda: (self.visible_windows() - others) or None, "a tip over Save").pop()
        geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", tip).split())
        p.park_pointer()
        wait_for(lambda: tip not in self.visible_windows(), "the tip to go with the pointer")
        return int(geometry["WIDTH"]), int(geometry["HEIGHT"])

    def test_hovering_the_grey_save_shows_why_it_is_grey(self):
        grey = self.tip_over_save()
        self.program.type_number("001")
        self.program.click(80 + 32, 96 + 12)  # Load: the frame carries no circle, so Save turns on
        self.program.park_pointer()
        wait_for(lambda: self.program.picture() == expected_picture(self.frame), "frame 001 shown")
        enabled = self.tip_over_save()
        # The reason runs over more lines than the enabled Save's own tip.
        self.assertGreater(grey[1], enabled[1], (grey, enabled))


def blocks(picture, scale):
    """Each frame pixel's block of scale x scale screen pixels, if all alike."""
    rows = []
    for y in range(0, len(picture), scale):
        row = []
        for x in range(0, len(picture[0]), scale):
            block = {picture[y + dy][x + dx] for dy in range(scale) for dx in range(scale)}
            row.append(block.pop() if len(block) == 1 else None)
        rows.append(row)
    return rows


class OnADisplayOfDpi(unittest.TestCase):
    """The real program on a display of LOG_PIXELS DPI. Wine reads the DPI
    from the registry as each program starts, so the session's own prefix
    serves, set for the class and put back after it. (A copy of the prefix
    taken while its server runs can catch the registry half written, and a
    program started there then sometimes never showed its window.)"""
    LOG_PIXELS = None
    KEY = r"HKCU\Control Panel\Desktop"

    @classmethod
    def setUpClass(cls):
        query = subprocess.run(["wine", "reg", "query", cls.KEY, "/v", "LogPixels"], capture_output=True, text=True)
        cls.had_log_pixels = query.returncode == 0 and "LogPixels" in query.stdout
        cls.old_log_pixels = query.stdout.split()[-1] if cls.had_log_pixels else None
        cls.set_log_pixels(str(cls.LOG_PIXELS))
        cls.env = dict(os.environ)

    @classmethod
    def tearDownClass(cls):
        if cls.had_log_pixels:
            cls.set_log_pixels(str(int(cls.old_log_pixels, 0)))
        else:
            subprocess.run(["wine", "reg", "delete", cls.KEY, "/v", "LogPixels", "/f"], check=True, capture_output=True)

    @classmethod
    def set_log_pixels(cls, value):
        subprocess.run(["wine", "reg", "add", cls.KEY, "/v", "LogPixels", "/t", "REG_DWORD", "/d", value, "/f"],
                       check=True, capture_output=True)


class At192Dpi(OnADisplayOfDpi):
    """Everything twice as large."""
    LOG_PIXELS = 192

    def test_each_frame_pixel_is_a_two_by_two_block_and_presses_land_on_frame_pixels(self):
        frame = pattern_frame(9)
        program = Program(EXE, {"zunar004.bin": frame}, scale=2, env=self.env)
        try:
            program.type_number("004")
            program.click(80 + 32, 96 + 12)  # Load
            program.park_pointer()
            want = expected_picture(frame)
            wait_for(lambda: blocks(program.picture(), 2) == want, "frame 004 in 2 x 2 blocks")
            # A press at screen offset (2x + 1, 2y + 1) is frame pixel (x, y).
            xdotool("mousemove", *program.picture_point(2 * 40 + 1, 2 * 30 + 1), "mousedown", "1")
            xdotool("mousemove", *program.picture_point(2 * 52 + 1, 2 * 35 + 1), "mouseup", "1")
            program.click(160 + 32, 96 + 12)  # Save
            saved = program.path("zunar0004.bin")
            wait_for(lambda: os.path.exists(saved) and os.path.getsize(saved) == 13827, "the saved file")
            with open(saved, "rb") as f:
                self.assertEqual(list(f.read()[-3:]), [40, 30, 13])
        finally:
            program.close()


class At120Dpi(OnADisplayOfDpi):
    """125 %, the most common laptop setting: 96 frame pixels on 120 screen
    pixels, so some blocks are one screen pixel wider than others."""
    LOG_PIXELS = 120

    def test_each_screen_pixel_shows_the_frame_pixel_a_press_there_records(self):
        frame = pattern_frame(11)
        program = Program(EXE, {"zunar004.bin": frame}, scale=Fraction(120, 96), env=self.env)
        try:
            program.type_number("004")
            program.click(80 + 32, 96 + 12)  # Load
            program.park_pointer()
            want = expected_picture(frame)
            # The press rule: screen offset p is frame pixel floor(p x 96 / 120).
            mapped = [[want[y * 72 // 90][x * 96 // 120] for x in range(120)] for y in range(90)]
            wait_for(lambda: program.picture() == mapped, "frame 004 in blocks that follow the press rule")
            shown = program.picture()
            # Points on either side of block edges, where sampling by any other
            # rule would show a neighbour, and the last screen pixel.
            saved = program.path("zunar0004.bin")
            for x, y in ((1, 1), (2, 2), (6, 5), (7, 6), (119, 89)):
                xdotool("mousemove", *program.picture_point(x, y), "mousedown", "1", "mouseup", "1")
                program.click(160 + 32, 96 + 12)  # Save
                program.park_pointer()

                def recorded():
                    if not os.path.exists(saved) or os.path.getsize(saved) != 13827:
                        return None
                    with open(saved, "rb") as f:
                        centre = tuple(f.read()[-3:-1])
                    return centre if centre == (x * 96 // 120, y * 72 // 90) else None
                cx, cy = wait_for(recorded, "the centre of the press at %d,%d saved" % (x, y))
                self.assertEqual(shown[y][x], want[cy][cx], "screen pixel %d,%d" % (x, y))
        finally:
            program.close()


def winpath(path):
    """A Linux path as Windows programs under Wine name it (drive Z: is /)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def probe():
    """What the window says: its status bar line and the number box."""
    out = subprocess.run(["wine", PROBE], check=True, capture_output=True).stdout.decode("utf-8")
    status, number = (out.split("\n") + ["", ""])[:2]
    return status.rstrip("\r"), number.rstrip("\r")


def windows_named(caption):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", caption], capture_output=True, text=True)
    return found.stdout.split()


def read_bytes(path):
    """The file's bytes, or None while it is missing: replacing a file that
    stands goes through a moment without it under Wine, whose ReplaceFileW
    moves the old file aside before moving the new one in."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def disc_frame(number, x, y, r):
    """A soft-edged bright disc on a grey, slightly noisy background, as a
    camera would show a ball; the trailer carries no circle."""
    frame = bytearray(13827)
    seed = int(number)
    for row in range(72):
        for col in range(96):
            distance = ((col - x) ** 2 + (row - y) ** 2) ** 0.5
            inside = min(1.0, max(0.0, r + 0.5 - distance))
            noise = ((row * 96 + col) * 2654435761 + seed * 40503) % 7 - 3
            luma = int(70 + 120 * inside) + noise
            frame[row * 192 + 2 * col + 1] = luma
    for row in range(72):  # chroma: no colour
        for pair in range(48):
            frame[row * 192 + 4 * pair] = 128
            frame[row * 192 + 4 * pair + 2] = 128
    return bytes(frame)


def circled(seed, x, y, r):
    frame = bytearray(pattern_frame(seed))
    frame[13824:] = bytes((x, y, r))
    return bytes(frame)


class Series(unittest.TestCase):
    """Working through a series: save and next, the end of a series, loads
    that fail, the one save that asks, and frames in any folder."""

    def start(self, frames, **kwargs):
        self.program = Program(EXE, frames, **kwargs)
        self.addCleanup(self.program.close)
        return self.program

    def shows(self, frame):
        want = expected_picture(frame)
        self.program.park_pointer()
        wait_for(lambda: self.program.picture() == want, "the frame on screen")

    def mark(self, centre, edge):
        p = self.program
        xdotool("mousemove", *p.picture_point(*centre), "mousedown", "1")
        xdotool("mousemove", *p.picture_point(*edge), "mouseup", "1")

    def saved(self, name, circle):
        path = self.program.path(name)
        wait_for(lambda: os.path.exists(path) and os.path.getsize(path) == 13827, name + " saved")
        with open(path, "rb") as f:
            self.assertEqual(list(f.read()[-3:]), circle, name)

    def status_says(self, *facts):
        """Waits until the status bar carries the facts; gives the status line and the number box."""
        def said():
            seen = probe()
            return seen if all(f in seen[0] for f in facts) else None
        return wait_for(said, "the status bar to say %s" % (facts,))

    def box(self):
        """The message box the window shows, once there is one; it is given the keyboard."""
        window = wait_for(lambda: [w for w in windows_named(CAPTION) if w != self.program.window], "a message box")[0]
        xdotool("windowfocus", "--sync", window)
        return window

    def box_gone(self, window):
        wait_for(lambda: window not in windows_named(CAPTION), "the message box to close")
        xdotool("windowfocus", "--sync", self.program.window)

    def test_ctrl_page_down_walks_001_to_003_saving_each(self):
        frames = {n: pattern_frame(s) for n, s in (("001", 1), ("002", 2), ("003", 3))}
        self.start({"zunar%s.bin" % n: f for n, f in frames.items()})
        xdotool("key", "Next")  # the first Page Down loads the 001 in the box
        self.shows(frames["001"])
        self.status_says("zunar001.bin")
        for number, centre, edge, circle in (("001", (40, 30), (52, 35), [40, 30, 13]),
                                             ("002", (20, 20), (25, 20), [20, 20, 5]),
                                             ("003", (60, 40), (60, 49), [60, 40, 9])):
            self.mark(centre, edge)
            self.status_says("%d, %d" % tuple(circle[:2]))
            xdotool("key", "ctrl+Next")
            self.saved("zunar0%s.bin" % number, circle)
            if number != "003":
                self.shows(frames["%03d" % (int(number) + 1)])
        status, number = self.status_says("zunar004.bin")  # past the end: said, not asked
        self.assertEqual(number, "003")
        self.assertEqual(windows_named(CAPTION), [self.program.window], "no message box")

    def test_a_series_marked_with_ctrl_enter_and_ctrl_page_down_only(self):
        truth = {"%03d" % (i + 1): (30 + 3 * i, 28 + 2 * i, 9 + (i % 3)) for i in range(6)}
        frames = {n: disc_frame(n, *circle) for n, circle in truth.items()}
        self.start({"zunar%s.bin" % n: f for n, f in frames.items()})
        xdotool("key", "Next")  # the first Page Down loads the 001 in the box
        for number, (x, y, r) in truth.items():
            self.status_says("zunar%s.bin" % number, "Suggested")
            xdotool("key", "ctrl+Return", "ctrl+Next")
            path = self.program.path("zunar0%s.bin" % number)
            wait_for(lambda: os.path.exists(path) and os.path.getsize(path) == 13827, path + " saved")
            sx, sy, sr = read_bytes(path)[-3:]
            self.assertLessEqual(max(abs(sx - x), abs(sy - y), abs(sr - r)), 1,
                                 "zunar0%s.bin holds %s, the disc is %s" % (number, (sx, sy, sr), (x, y, r)))
        self.status_says("zunar007.bin")  # past the end

    def test_page_down_past_the_end_keeps_the_number_and_saves_nothing_new(self):
        frames = {"zunar001.bin": pattern_frame(4), "zunar002.bin": pattern_frame(5)}
        p = self.start(frames)
        p.type_number("002")
        xdotool("key", "Return")
        self.shows(frames["zunar002.bin"])
        xdotool("key", "Next")
        status, number = self.status_says("zunar003.bin")
        self.assertEqual(number, "002")
        self.assertEqual(windows_named(CAPTION), [p.window], "no message box")
        self.shows(frames["zunar002.bin"])
        xdotool("key", "ctrl+s")
        self.saved("zunar0002.bin", list(frames["zunar002.bin"][-3:]))
        self.assertEqual(sorted(os.listdir(p.folder)),
                         ["zunar-marks.csv", "zunar0002.bin", "zunar001.bin", "zunar002.bin"])

    def test_a_failed_typed_load_then_save_writes_under_the_shown_number(self):
        frames = {"zunar002.bin": pattern_frame(6)}
        p = self.start(frames)
        p.type_number("002")
        xdotool("key", "Return")
        self.shows(frames["zunar002.bin"])
        p.type_number("009")
        xdotool("key", "Return")
        box = self.box()
        xdotool("key", "Return")
        self.box_gone(box)
        wait_for(lambda: probe()[1] == "002", "the number box to show 002 again")
        xdotool("key", "ctrl+s")
        self.saved("zunar0002.bin", list(frames["zunar002.bin"][-3:]))
        self.assertFalse(os.path.exists(p.path("zunar0009.bin")))

    def test_a_mark_left_by_page_down_comes_back_by_page_up_and_ctrl_s_saves_it(self):
        frames = {n: pattern_frame(s) for n, s in (("001", 1), ("002", 2))}
        p = self.start({"zunar%s.bin" % n: f for n, f in frames.items()})
        xdotool("key", "Next")
        self.shows(frames["001"])
        self.mark((40, 30), (52, 35))
        self.status_says("40, 30, radius 13 marked, not saved")
        xdotool("key", "Next")
        self.shows(frames["002"])
        self.status_says("1 other frame holds a mark not saved: zunar001.bin")
        xdotool("key", "Prior")
        _, number = self.status_says("40, 30, radius 13 marked, not saved")
        self.assertEqual(number, "001")
        xdotool("key", "ctrl+s")
        self.saved("zunar0001.bin", [40, 30, 13])
        self.assertFalse(os.path.exists(p.path("zunar0002.bin")))

    def test_ctrl_page_down_on_a_frame_without_a_circle_asks_no_then_yes(self):
        frames = {n: pattern_frame(s) for n, s in (("001", 1), ("002", 2))}
        p = self.start({"zunar%s.bin" % n: f for n, f in frames.items()})
        xdotool("key", "Next")
        self.shows(frames["001"])
        xdotool("key", "ctrl+Next")
        box = self.box()
        xdotool("key", "Return")  # No is the default
        self.box_gone(box)
        self.status_says("zunar001.bin")
        self.assertFalse(os.path.exists(p.path("zunar0001.bin")), "No writes nothing")
        xdotool("key", "ctrl+Next")
        box = self.box()
        xdotool("key", "Left", "space")  # over to Yes
        self.box_gone(box)
        self.saved("zunar0001.bin", list(frames["001"][-3:]))  # the frame as loaded: radius 0, no circle
        self.shows(frames["002"])

    def test_ctrl_shift_enter_marks_a_generated_series_within_a_pixel(self):
        truth = {"%03d" % n: (20 + 8 * n, 30 + 2 * n, 9 + n) for n in range(1, 6)}
        frames = {"zunar%s.bin" % n: disc_frame(n, *c) for n, c in truth.items()}
        p = self.start(frames)
        xdotool("key", "ctrl+shift+Return")
        box = self.box()
        xdotool("key", "Return")  # Yes is the default
        self.box_gone(box)
        self.status_says("from suggestions")
        written = [n for n in truth if os.path.exists(p.path("zunar0%s.bin" % n))]
        self.assertGreaterEqual(len(written), 4, "the frames the finder is sure of are marked")
        for number in written:
            x, y, r = truth[number]
            with open(p.path("zunar0%s.bin" % number), "rb") as f:
                data = f.read()
            self.assertEqual(data[:-3], frames["zunar%s.bin" % number][:-3], number)
            for got, want in zip(data[-3:], (x, y, r)):
                self.assertLessEqual(abs(got - want), 1, "frame %s: %s against %s" % (number, list(data[-3:]), (x, y, r)))

    def test_saving_no_circle_over_a_saved_circle_asks_first(self):
        old = circled(7, 30, 40, 12)
        frames = {"zunar002.bin": pattern_frame(7), "zunar0002.bin": old}
        p = self.start(frames)
        p.type_number("002")
        xdotool("key", "Return")
        self.shows(frames["zunar002.bin"])
        self.status_says("30, 40, 12")  # what the output file holds
        xdotool("key", "ctrl+s")
        box = self.box()
        xdotool("key", "Return")  # No is the default
        self.box_gone(box)
        with open(p.path("zunar0002.bin"), "rb") as f:
            self.assertEqual(f.read(), old, "No leaves the old bytes")
        xdotool("key", "ctrl+s")
        box = self.box()
        xdotool("key", "Left", "space")  # over to Yes
        self.box_gone(box)
        wait_for(lambda: read_bytes(p.path("zunar0002.bin")) == frames["zunar002.bin"], "Yes to save")

    def other_folders(self):
        base = tempfile.mkdtemp(prefix="zunar-e2e-")
        self.addCleanup(shutil.rmtree, base, True)
        frames, elsewhere = os.path.join(base, "frames"), os.path.join(base, "elsewhere")
        os.mkdir(frames)
        os.mkdir(elsewhere)
        return frames, elsewhere

    def test_started_with_a_folder_argument_from_another_current_directory(self):
        frames_folder, elsewhere = self.other_folders()
        frame = pattern_frame(8)
        with open(os.path.join(frames_folder, "zunar001.bin"), "wb") as f:
            f.write(frame)
        p = self.start({}, folder=elsewhere, args=[winpath(frames_folder)])
        self.status_says("frames")
        xdotool("key", "Next")
        self.shows(frame)
        xdotool("key", "ctrl+s")
        wait_for(lambda: os.path.exists(os.path.join(frames_folder, "zunar0001.bin")), "the save in the frames' folder")
        self.assertEqual(os.listdir(elsewhere), [], "nothing in the current directory")

    def test_started_with_a_frame_file_argument_from_another_current_directory(self):
        frames_folder, elsewhere = self.other_folders()
        frame = circled(9, 11, 12, 13)
        with open(os.path.join(frames_folder, "zunar017.bin"), "wb") as f:
            f.write(frame)
        p = self.start({}, folder=elsewhere, args=[winpath(os.path.join(frames_folder, "zunar017.bin"))])
        self.shows(frame)
        status, number = self.status_says("zunar017.bin", "11, 12, 13")
        self.assertEqual(number, "017")
        self.mark((40, 30), (52, 35))
        xdotool("key", "ctrl+s")
        wait_for(lambda: os.path.exists(os.path.join(frames_folder, "zunar0017.bin")), "the save beside the frame")
        self.assertEqual(os.listdir(elsewhere), [])

    def test_ctrl_o_opens_a_frame_file_from_the_open_dialog(self):
        frames_folder, elsewhere = self.other_folders()
        frame = pattern_frame(10)
        with open(os.path.join(frames_folder, "zunar021.bin"), "wb") as f:
            f.write(frame)
        p = self.start({}, folder=elsewhere)
        xdotool("key", "ctrl+o")
        dialog = wait_for(lambda: windows_named("Open a frame file"), "the Open dialog")[0]
        xdotool("windowfocus", "--sync", dialog)
        xdotool("type", winpath(os.path.join(frames_folder, "zunar021.bin")))
        xdotool("key", "Return")
        wait_for(lambda: dialog not in windows_named("Open a frame file"), "the Open dialog to close")
        xdotool("windowfocus", "--sync", p.window)
        self.shows(frame)
        status, number = self.status_says("zunar021.bin")
        self.assertEqual(number, "021")


if __name__ == "__main__":
    EXE = os.path.abspath(sys.argv.pop(1))
    PROBE = os.path.abspath(sys.argv.pop(1))
    zunar_session.PROBE = PROBE
    unittest.main(verbosity=2)
