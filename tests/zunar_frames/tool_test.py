#!/usr/bin/env python3
"""The real zunar-frames tool end to end on a folder of made frames.

  tool_test.py native TOOL          the native build (under its sanitizers):
                                    circles exactly (CSV and JSON parsed back),
                                    the review page in headless Chromium, a read
                                    error in the middle of a run, the progress line
  tool_test.py wine TOOL_EXE [NATIVE_TOOL]
                                    the Windows .exe under Wine: its circles table
                                    equals the expected one and the native tool's
"""
import csv
import io
import json
import math
import os
import pty
import random
import re
import select
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
WINE_RUN = os.path.join(HERE, "..", "..", "cmake", "wine-run.sh")
FRAME_BYTES = 13827
SAMPLE_BYTES = 13824

# name, seed of its picture, trailer (centre x, centre y, radius), length
FRAMES = [
    ("zunar.bin", 1, (5, 5, 3), FRAME_BYTES),  # not a frame name: no number
    ("zunar007.bin", 2, (0, 0, 0), FRAME_BYTES),
    ("zunar07.bin", 3, (20, 21, 6), FRAME_BYTES),
    ("zunar7.bin", 4, (0, 0, 0), FRAME_BYTES),
    ("zunar01.bin", 5, (41, 31, 14), FRAME_BYTES),
    ("zunar1.bin", 6, (40, 30, 13), FRAME_BYTES),
    ("zunar2.bin", 7, (0, 0, 0), FRAME_BYTES),
    ("zunar3.bin", 8, (0, 0, 0), 100),
    ("zunar4.bin", 9, (7, 8, 9), 14000),
    ("zunar10.bin", 10, (10, 20, 5), FRAME_BYTES),
    ("zunar\u00fc,5.bin", 11, (50, 40, 10), FRAME_BYTES),
    ("zunar\u516d.bin", 12, (0, 0, 0), FRAME_BYTES),
    ("zunar\U0001F600" "7.bin", 13, (95, 71, 30), FRAME_BYTES),
    ("Zunar9.bin", 14, (1, 1, 1), FRAME_BYTES),  # a frame name: "zunar" and ".bin" in any case
    ("ZUNAR010.BIN", 15, (11, 21, 6), FRAME_BYTES),  # the output of zunar10.bin, as Windows opens it
]

# Natural order of the number text; zunar5.bin is a folder, which fails to read.
EXPECTED_CSV = (
    "file,number,length,centre_x,centre_y,radius,state,output\r\n"
    "zunar01.bin,01,13827,41,31,14,circle,\r\n"
    "zunar1.bin,1,13827,40,30,13,circle,zunar01.bin\r\n"
    "zunar2.bin,2,13827,0,0,0,no circle,\r\n"
    "zunar3.bin,3,100,0,0,0,wrong length,\r\n"
    "zunar4.bin,4,14000,7,8,9,wrong length,\r\n"
    "zunar007.bin,007,13827,0,0,0,no circle,\r\n"
    "zunar07.bin,07,13827,20,21,6,circle,zunar007.bin\r\n"
    "zunar7.bin,7,13827,0,0,0,no circle,zunar07.bin\r\n"
    "Zunar9.bin,9,13827,1,1,1,circle,\r\n"
    "ZUNAR010.BIN,010,13827,11,21,6,circle,\r\n"
    "zunar10.bin,10,13827,10,20,5,circle,ZUNAR010.BIN\r\n"
    "\"zunar\u00fc,5.bin\",\"\u00fc,5\",13827,50,40,10,circle,\r\n"
    "zunar\u516d.bin,\u516d,13827,0,0,0,no circle,\r\n"
    "zunar\U0001F600" "7.bin,\U0001F600" "7,13827,95,71,30,circle,\r\n"
).encode("utf-8")

COLUMNS = ["file", "number", "length", "centre_x", "centre_y", "radius", "state", "output"]

# The circle each review tile shows: the saved output's where there is one.
MARKED = {"1": (41, 31, 14), "2": (0, 0, 0), "3": (0, 0, 0), "4": (7, 8, 9), "007": (0, 0, 0),
          "7": (20, 21, 6), "9": (1, 1, 1), "10": (11, 21, 6), "\u00fc,5": (50, 40, 10), "\u516d": (0, 0, 0),
          "\U0001F600" "7": (95, 71, 30)}


def expected_rows():
    rows = list(csv.reader(io.StringIO(EXPECTED_CSV.decode("utf-8"), newline="")))
    return [dict(zip(COLUMNS, row)) for row in rows[1:]]


def frame_bytes(seed, trailer, length):
    samples = bytes((i * 7 + seed * 37) % 251 for i in range(SAMPLE_BYTES))
    whole = samples + bytes(trailer)
    return (whole + bytes(max(0, length - FRAME_BYTES)))[:length]


def make_folder(path):
    for name, seed, trailer, length in FRAMES:
        with open(os.path.join(path, name), "wb") as out:
            out.write(frame_bytes(seed, trailer, length))
    os.mkdir(os.path.join(path, "zunar5.bin"))
    with open(os.path.join(path, "notes.txt"), "w") as out:
        out.write("not a frame\n")


# A series of discs with known truth, for the suggestions: a bright disc on a
# dark ground moving a few pixels a frame, as a tracked object does.
# number: (disc (x, y, r) or None, trailer marked in the frame itself, output's trailer or None)
DISCS = {
    "1": ((20, 30, 10), (0, 0, 0), (20, 30, 10)),    # saved on the suggestion
    "2": ((24, 31, 11), (0, 0, 0), (28, 31, 11)),    # saved 4 px right of it: flagged
    "3": ((28, 32, 12), (0, 0, 0), (0, 0, 0)),       # saved with no circle: flagged
    "4": ((32, 33, 10), (32, 33, 10), None),         # marked in the frame, never saved
    "5": (None, (0, 0, 0), None),                    # the object is gone: nothing suggested
    "6": ((40, 35, 12), (40, 35, 9), None),          # radius 3 px short: flagged
    "7": ((44, 36, 10), (44, 38, 10), None),         # 2 px low: within the rule
    "9": ((52, 38, 12), (0, 0, 0), None),            # never marked: flagged
}
DISC_FLAGGED = ["2", "3", "6", "9"]
DISC_UNREADABLE = "8"  # a folder named zunar8.bin between 7 and 9


def disc_frame(disc, trailer):
    """Samples Cb Y Cr Y: luma 200 inside the disc, 40 outside, no colour."""
    samples = bytearray()
    for y in range(72):
        for x in range(96):
            inside = disc is not None and (x - disc[0]) ** 2 + (y - disc[1]) ** 2 <= disc[2] ** 2
            samples += bytes([128, 200 if inside else 40])
    return bytes(samples) + bytes(trailer)


def make_disc_folder(path):
    os.mkdir(path)
    for number, (disc, trailer, saved) in DISCS.items():
        with open(os.path.join(path, "zunar%s.bin" % number), "wb") as out:
            out.write(disc_frame(disc, trailer))
        if saved is not None:
            with open(os.path.join(path, "zunar0%s.bin" % number), "wb") as out:
                out.write(disc_frame(disc, saved))
    os.mkdir(os.path.join(path, "zunar%s.bin" % DISC_UNREADABLE))


SUGGEST_COLUMNS = ["file", "number", "centre_x", "centre_y", "radius", "confidence", "prior"]


def suggest_rows_from_csv(data):
    rows = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
    assert rows[0] == SUGGEST_COLUMNS, rows[0]
    parsed = []
    for row in rows[1:]:
        fields = dict(zip(SUGGEST_COLUMNS, row))
        circle = [fields["centre_x"], fields["centre_y"], fields["radius"]]
        parsed.append({"file": fields["file"], "number": fields["number"],
                       "circle": tuple(int(v) for v in circle) if all(circle) else None,
                       "confidence": float(fields["confidence"]) if fields["confidence"] else None,
                       "prior": {"yes": True, "no": False}[fields["prior"]]})
        assert all(circle) or not any(circle + [fields["confidence"]]), row
    return parsed


def suggest_rows_from_json(data):
    parsed = []
    for row in json.loads(data.decode("utf-8")):
        assert list(row) == SUGGEST_COLUMNS, list(row)
        circle = (row["centre_x"], row["centre_y"], row["radius"])
        assert all(v is None for v in circle) == (row["confidence"] is None), row
        parsed.append({"file": row["file"], "number": row["number"],
                       "circle": None if circle[0] is None else circle,
                       "confidence": row["confidence"], "prior": row["prior"]})
    return parsed


MARK_COLUMNS = ["file", "number", "action", "centre_x", "centre_y", "radius", "confidence", "reason"]
JOURNAL_COLUMNS = ["time", "input", "output", "x", "y", "r", "how", "confidence"]


def mark_rows_from_csv(data):
    rows = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
    assert rows[0] == MARK_COLUMNS, rows[0]
    parsed = []
    for row in rows[1:]:
        fields = dict(zip(MARK_COLUMNS, row))
        circle = [fields["centre_x"], fields["centre_y"], fields["radius"]]
        assert all(circle) or not any(circle), row
        parsed.append({"file": fields["file"], "number": fields["number"], "action": fields["action"],
                       "circle": tuple(int(v) for v in circle) if all(circle) else None,
                       "confidence": float(fields["confidence"]) if fields["confidence"] else None,
                       "reason": fields["reason"] or None})
    return parsed


def mark_rows_from_json(data):
    parsed = []
    for row in json.loads(data.decode("utf-8")):
        assert list(row) == MARK_COLUMNS, list(row)
        circle = (row["centre_x"], row["centre_y"], row["radius"])
        assert all(v is None for v in circle) or all(v is not None for v in circle), row
        parsed.append({"file": row["file"], "number": row["number"], "action": row["action"],
                       "circle": None if circle[0] is None else circle,
                       "confidence": row["confidence"], "reason": row["reason"]})
    return parsed


def journal_rows(folder):
    with open(os.path.join(folder, "zunar-marks.csv"), "rb") as journal:
        rows = list(csv.reader(io.StringIO(journal.read().decode("utf-8"), newline="")))
    assert rows[0] == JOURNAL_COLUMNS, rows[0]
    return [dict(zip(JOURNAL_COLUMNS, row)) for row in rows[1:]]


def folder_bytes(folder):
    result = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                result[name] = f.read()
    return result


def expected_flag(marked, suggested):
    """The review's rule, worked out here: more than 2 px off in x, y or r,
    or no circle marked where one is suggested."""
    if suggested is None:
        return False
    if marked[2] == 0:
        return True
    return any(abs(a - b) > 2 for a, b in zip(marked, suggested))


def colour(frame, x, y):
    """The window's colour of one pixel, worked out here in double arithmetic."""
    frame = frame + bytes(FRAME_BYTES - len(frame))
    base = 192 * y + 2 * x
    luma = frame[base + 1]
    cb, cr = (frame[base], frame[base + 2]) if x % 2 == 0 else (frame[base + 2], frame[base])
    clamp = lambda v: max(0, min(255, v))
    red = math.floor((cr - 128) * 1.4 + luma)
    green = math.floor((luma * 1.02 - (cr - 128) * 0.75) - 0.336 * (cb - 128))
    blue = math.floor(1.77 * (cb - 128) + luma)
    return (clamp(red), clamp(green), clamp(blue))


def run(command, cwd, timeout=300):
    return subprocess.run(command, cwd=cwd, capture_output=True, timeout=timeout)


def run_on_a_terminal(command):
    """Runs with stderr on a pseudo-terminal: the exit status, stdout, and what the terminal showed."""
    controller, terminal = pty.openpty()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=terminal)
    os.close(terminal)
    shown = b""
    while True:
        ready, _, _ = select.select([controller], [], [], 120)
        if not ready:
            break
        try:
            chunk = os.read(controller, 4096)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
    table, _ = process.communicate(timeout=120)
    os.close(controller)
    return process.returncode, table, shown


CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--force-device-scale-factor=1", "--force-color-profile=srgb", "--hide-scrollbars",
]


def chromium(arguments, work):
    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    if browser is None:
        raise unittest.SkipTest("no chromium on this machine (scripts/install-deps.sh installs it): "
                                "the review page is not checked in a browser")
    profile = tempfile.mkdtemp(prefix="profile-", dir=work)
    return subprocess.run([browser] + CHROMIUM_FLAGS + ["--user-data-dir=" + profile] + arguments,
                          capture_output=True, timeout=180, stdin=subprocess.DEVNULL)


class Folder(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="zunar-frames-test-")
        self.folder = os.path.join(self.work, "frames")
        os.mkdir(self.folder)
        make_folder(self.folder)

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)


class Native(Folder):
    tool = None

    def test_circles_csv_is_exact_and_a_folder_in_the_middle_is_reported(self):
        result = run([self.tool, "circles", self.folder], self.work)
        self.assertEqual(result.stdout, EXPECTED_CSV)
        self.assertEqual(result.returncode, 1)
        self.assertIn("zunar5.bin", result.stderr.decode("utf-8"))
        self.assertIn("It is a folder, not a file.", result.stderr.decode("utf-8"))
        parsed = list(csv.DictReader(io.StringIO(result.stdout.decode("utf-8"), newline="")))
        self.assertEqual(parsed, expected_rows())

    def test_circles_json_parses_back_to_the_same_rows(self):
        result = run([self.tool, "circles", "--json"], self.folder)
        self.assertEqual(result.returncode, 1)
        parsed = json.loads(result.stdout.decode("utf-8"))
        want = []
        for row in expected_rows():
            want.append({"file": row["file"], "number": row["number"], "length": int(row["length"]),
                         "centre_x": int(row["centre_x"]), "centre_y": int(row["centre_y"]),
                         "radius": int(row["radius"]), "state": row["state"],
                         "output": row["output"] or None})
        self.assertEqual(parsed, want)
        self.assertIn("\"zunar\u00fc,5.bin\"".encode("utf-8"), result.stdout)  # UTF-8 as it is, not escaped

    def test_help_for_each_command(self):
        for command in ["circles", "mark", "png", "review", "suggest"]:
            result = run([self.tool, command, "--help"], self.work)
            self.assertEqual(result.returncode, 0)
            self.assertTrue(result.stdout.startswith(b"Usage: zunar-frames " + command.encode()), command)

    def test_no_progress_line_unless_stderr_is_a_terminal(self):
        many = os.path.join(self.work, "many")
        os.mkdir(many)
        for number in range(250):
            with open(os.path.join(many, "zunar%d.bin" % number), "wb") as out:
                out.write(frame_bytes(number, (1, 2, 3), FRAME_BYTES))
        quiet = run([self.tool, "circles", many], self.work)
        self.assertEqual((quiet.returncode, quiet.stderr), (0, b""))

        returncode, table, shown = run_on_a_terminal([self.tool, "circles", many])
        self.assertEqual(returncode, 0)
        self.assertIn(b"circles: 0 of 250 frames", shown)
        self.assertEqual(table.count(b"\r\n"), 251)

        # mark says what it did in one line on stderr, and counts on a terminal.
        quiet = run([self.tool, "mark", many, "--dry-run"], self.work)
        self.assertEqual(quiet.returncode, 0)
        self.assertEqual(quiet.stderr.count(b"\n"), 1)
        self.assertNotIn(b"\r", quiet.stderr)
        returncode, table, shown = run_on_a_terminal([self.tool, "mark", many, "--dry-run"])
        self.assertEqual(returncode, 0)
        self.assertIn(b"mark: 0 of 250 frames", shown)
        self.assertRegex(shown, rb"mark: 250 frames, \d+ would be written \(dry run\), 0 kept, \d+ need you, "
                                rb"0 unreadable\.")
        self.assertEqual(table.count(b"\r\n"), 251)

    def test_review_page_in_a_real_browser(self):
        page = os.path.join(self.work, "review.html")
        result = run([self.tool, "review", self.folder, "-o", page], self.work)
        self.assertEqual(result.returncode, 1)  # zunar5.bin is a folder
        self.assertIn("zunar5.bin", result.stderr.decode("utf-8"))
        self.assertEqual(sorted(os.listdir(self.work)), ["frames", "review.html"])  # no temporary file left
        with open(page, encoding="utf-8") as html:
            text = html.read()
        self.assertNotRegex(text, r"(src|href)=\"(?!data:|#)")  # self-contained: nothing else to fetch, links within the page

        dom = chromium(["--dump-dom", "file://" + page], self.work).stdout.decode("utf-8")
        numbers = {key: int(value) for key, value in re.findall(r'id="([a-z-]+)">(\d+)</b>', dom)}
        # Whatever the finder makes of these patterns, the flags follow the rule.
        suggested = {row["number"]: row["circle"] for row in
                     suggest_rows_from_csv(run([self.tool, "suggest", self.folder], self.work).stdout)}
        flagged = sum(expected_flag(MARKED[number], suggested[number]) for number in MARKED)
        # Three frames are saved, and the folder has no journal to say how.
        self.assertEqual(numbers, {"frames": 11, "with-circle": 7, "without-circle": 4, "wrong-length": 2,
                                   "flagged": flagged, "by-hand": 0, "accepted": 0, "by-series": 0, "unknown": 3})
        tiles = re.findall(r'<figure class="([a-z -]+)" tabindex="0" id="frame-\d+" data-number="([^"]*)"', dom)
        self.assertEqual([number for _, number in tiles],
                         ["1", "2", "3", "4", "007", "7", "9", "10", "\u00fc,5", "\u516d", "\U0001F600" "7"])
        kinds = dict((number, kind.replace(" flagged", "")) for kind, number in tiles)
        self.assertEqual([number for kind, number in tiles if "flagged" in kind.split()],
                         [number for number in kinds if expected_flag(MARKED[number], suggested[number])])
        self.assertEqual(kinds["2"], "tile no-circle")
        self.assertEqual(kinds["3"], "tile wrong-length")
        self.assertEqual(kinds["4"], "tile wrong-length")
        self.assertEqual(kinds["1"], "tile")
        self.assertIn("x 41 · y 31 · r 14", dom)  # the saved circle of zunar1.bin, from zunar01.bin
        self.assertIn("x 11 · y 21 · r 6", dom)  # the saved circle of zunar10.bin, from ZUNAR010.BIN

        shot = os.path.join(self.work, "shot.png")
        chromium(["--window-size=1400,1000", "--screenshot=" + shot, "file://" + page], self.work)
        from PIL import Image
        screen = Image.open(shot).convert("RGB")
        # Frame 2 has no circle: its tile is its exact colours at twice the size.
        two = frame_bytes(7, (0, 0, 0), FRAME_BYTES)
        at = find_tile(screen, two, None, suggested["2"])
        self.assertIsNotNone(at, "the tile of zunar2.bin is not on the screen with its exact colours")
        # Frame 1 shows the saved circle (41, 31, 14): magenta on its right edge.
        one = frame_bytes(6, (40, 30, 13), FRAME_BYTES)
        at = find_tile(screen, one, (41, 31, 14), suggested["1"])
        self.assertIsNotNone(at, "the tile of zunar1.bin is not on the screen")
        pixels = screen.load()
        edge = pixels[at[0] + (41 + 14) * 2 + 1, at[1] + 31 * 2 + 1]
        self.assertTrue(edge[0] > 200 and edge[1] < 80 and edge[2] > 200, edge)

    def test_suggest_csv_and_json_on_discs_of_known_truth(self):
        discs = os.path.join(self.work, "discs")
        make_disc_folder(discs)
        as_csv = run([self.tool, "suggest", discs], self.work)
        as_json = run([self.tool, "suggest", discs, "--json"], self.work)
        for result in (as_csv, as_json):
            self.assertEqual(result.returncode, 1)  # zunar8.bin is a folder
            self.assertIn("zunar8.bin", result.stderr.decode("utf-8"))
        rows = suggest_rows_from_csv(as_csv.stdout)
        self.assertEqual(rows, suggest_rows_from_json(as_json.stdout))
        # One row per frame, not per file: the saved copies zunar01..03.bin are no rows.
        self.assertEqual([row["number"] for row in rows], list(DISCS))
        self.assertEqual([row["file"] for row in rows], ["zunar%s.bin" % number for number in DISCS])
        for row in rows:
            self.assert_near_truth(row)
        # Each frame after one with a suggestion is searched near it first
        # (whether the answer came from there is the finder's to say); the
        # first frame, the empty 5 and the frames after it and after the
        # unreadable 8 have no suggestion before them to search near.
        priors = dict((row["number"], row["prior"]) for row in rows)
        self.assertEqual([priors[number] for number in ("1", "5", "6", "9")], [False] * 4)
        self.assertTrue(any(priors.values()), "no frame was found near the previous frame's suggestion")

        alone = suggest_rows_from_csv(run([self.tool, "suggest", discs, "--no-track"], self.work).stdout)
        self.assertEqual([row["number"] for row in alone], list(DISCS))
        self.assertEqual([row["prior"] for row in alone], [False] * len(DISCS))
        for row in alone:
            self.assert_near_truth(row)

    def test_mark_writes_confident_frames_once_and_journals_them(self):
        discs = os.path.join(self.work, "discs")
        make_disc_folder(discs)
        before = folder_bytes(discs)
        dry = run([self.tool, "mark", discs, "--dry-run"], self.work)
        self.assertEqual(dry.returncode, 0, dry.stderr)
        self.assertEqual(folder_bytes(discs), before)
        self.assertIn("would be written", dry.stderr.decode("utf-8"))

        result = run([self.tool, "mark", discs], self.work)
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = mark_rows_from_csv(result.stdout)
        self.assertEqual([row["number"] for row in rows], list(DISCS)[:7] + [DISC_UNREADABLE, "9"])
        actions = dict((row["number"], row["action"]) for row in rows)
        # 1 to 3 were saved by a person; 5 has no object; 8 is a folder.
        self.assertEqual(actions, {"1": "kept", "2": "kept", "3": "kept", "4": "written", "5": "needs you",
                                   "6": "written", "7": "written", "8": "unreadable", "9": "written"})
        self.assertEqual([row["action"] for row in mark_rows_from_csv(dry.stdout)],
                         [a.replace("written", "would write") for a in actions.values()])
        self.assertIn("It is a folder", dict((row["number"], row["reason"]) for row in rows)["8"])
        self.assertIn("4 written", result.stderr.decode("utf-8"))
        for row in rows:
            path = os.path.join(discs, "zunar0%s.bin" % row["number"])
            if row["action"] == "written":
                # The frame's own picture bytes and the circle, near the truth.
                with open(path, "rb") as out, open(os.path.join(discs, row["file"]), "rb") as frame:
                    written, original = out.read(), frame.read()
                self.assertEqual(len(written), FRAME_BYTES)
                self.assertEqual(written[:SAMPLE_BYTES], original[:SAMPLE_BYTES])
                self.assertEqual(tuple(written[SAMPLE_BYTES:]), row["circle"])
                disc = DISCS[row["number"]][0]
                self.assertTrue(all(abs(a - b) <= 1 for a, b in zip(row["circle"], disc)), (row, disc))
            elif row["action"] != "kept":
                self.assertFalse(os.path.exists(path), path)
            else:
                self.assertEqual(folder_bytes(discs)["zunar0%s.bin" % row["number"]],
                                 before["zunar0%s.bin" % row["number"]])
        journal = journal_rows(discs)
        self.assertEqual([(row["input"], row["output"], row["how"]) for row in journal],
                         [("zunar%s.bin" % n, "zunar0%s.bin" % n, "series") for n in ("4", "6", "7", "9")])
        for row in journal:
            self.assertRegex(row["time"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$")
            self.assertTrue(0 < float(row["confidence"]) <= 1, row)

        after = folder_bytes(discs)
        again = run([self.tool, "mark", discs, "--json"], self.work)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(folder_bytes(discs), after)  # nothing written the second time, the journal included
        second = mark_rows_from_json(again.stdout)
        self.assertEqual([row["number"] for row in second], [row["number"] for row in rows])
        self.assertEqual(sorted(set(row["action"] for row in second)), ["kept", "needs you", "unreadable"])

        # The bar is the one given: nothing below it is written.
        fresh = os.path.join(self.work, "fresh")
        make_disc_folder(fresh)
        high = mark_rows_from_csv(run([self.tool, "mark", fresh, "--min-confidence", "1"], self.work).stdout)
        for row in high:
            if row["action"] == "written":
                self.assertEqual(row["confidence"], 1.0, row)
            if row["confidence"] is not None and row["confidence"] < 1.0:
                self.assertEqual(row["action"], "needs you", row)
        self.assertEqual(run([self.tool, "mark", os.path.join(self.work, "missing")], self.work).returncode, 2)
        self.assertEqual(run([self.tool, "mark", fresh, "--min-confidence", "2"], self.work).returncode, 2)

    def test_review_says_how_each_output_was_made_and_filters_the_series_in_a_real_browser(self):
        discs = os.path.join(self.work, "discs")
        make_disc_folder(discs)
        # 1 saved by hand and journalled so; 2 accepted, but changed since by
        # a save the journal never saw; 3 saved with no row at all.
        with open(os.path.join(discs, "zunar-marks.csv"), "wb") as journal:
            journal.write(b"time,input,output,x,y,r,how,confidence\r\n"
                          b"2026-12-13T10:00:00+01:00,zunar1.bin,zunar01.bin,20,30,10,hand,\r\n"
                          b"2026-12-13T10:00:05+01:00,zunar2.bin,zunar02.bin,24,31,11,accepted,0.990\r\n")
        self.assertEqual(run([self.tool, "mark", discs], self.work).returncode, 0)
        page = os.path.join(self.work, "made.html")
        run([self.tool, "review", discs, "-o", page], self.work)
        with open(page, encoding="utf-8") as f:
            html = f.read()
        # The page as it stands, then with the filter ticked, then with the
        # series-made frames first, each read back from the live document.
        probe = """<script>
        function state(name) {
          var shown = Array.prototype.filter.call(document.querySelectorAll('.tile'),
            function (t) { return !t.classList.contains('hidden'); });
          var p = document.createElement('pre');
          p.id = name;
          p.textContent = shown.map(function (t) { return t.getAttribute('data-number'); }).join(' ');
          document.body.appendChild(p);
        }
        function tick(id) { var b = document.getElementById(id); b.checked = !b.checked; b.dispatchEvent(new Event('change')); }
        state('all'); tick('series-only'); state('series'); tick('series-only');
        tick('look-first'); state('ordered');
        </script>"""
        probed = os.path.join(self.work, "probed.html")
        with open(probed, "w", encoding="utf-8") as f:
            f.write(html.replace("</body>", probe + "</body>"))
        dom = chromium(["--dump-dom", "file://" + probed], self.work).stdout.decode("utf-8")
        numbers = {key: int(value) for key, value in re.findall(r'id="([a-z-]+)">(\d+)</b>', dom)}
        series = ["4", "6", "7", "9"]
        self.assertEqual((numbers["by-hand"], numbers["accepted"], numbers["by-series"], numbers["unknown"]),
                         (1, 0, len(series), 2))
        captions = dict(re.findall(r'data-number="([^"]*)"[^>]*>.*?<figcaption>(.*?)</figcaption>', dom))
        badges = {number: re.findall(r'<span class="made made-([a-z]+)">([^<]*)</span>', caption)
                  for number, caption in captions.items()}
        expected = {"1": [("hand", "by hand")], "2": [("unknown", "unknown")], "3": [("unknown", "unknown")],
                    "5": [], "9": [("series", "by the series")]}
        expected.update({n: [("series", "by the series")] for n in series})
        self.assertEqual(badges, expected)
        shown = dict(re.findall(r'<pre id="([a-z]+)">([^<]*)</pre>', dom))
        self.assertEqual(shown["all"].split(), list(DISCS))
        self.assertEqual(shown["series"].split(), series)
        # Flagged first (3 is saved with no circle where one is suggested; 2
        # is off it), then the series' outputs, then the rest, each in order.
        ordered = shown["ordered"].split()
        flagged = [n for n in ordered if n in ("2", "3")]
        self.assertEqual(ordered, flagged + series + [n for n in DISCS if n not in flagged + series])
        plot = dom[dom.index('<svg id="track"'):]
        plot = plot[:plot.index("</svg>")]
        start = plot.index('<g class="panel" data-series="x">')
        panel = plot[start:plot.index("</g>", start)]
        squares = re.findall(r'<a href="#(frame-\d+)"[^>]*><rect class="point[a-z ]*series', panel)
        self.assertEqual(len(squares), len(series))
        self.assertEqual(len(re.findall(r'<circle class="point', panel)), 2)  # 1 and 2: not made by the series

    def assert_near_truth(self, row):
        disc = DISCS[row["number"]][0]
        if disc is None:
            self.assertIsNone(row["circle"], row)
            self.assertIsNone(row["confidence"], row)
            return
        self.assertIsNotNone(row["circle"], row)
        self.assertTrue(all(abs(a - b) <= 1 for a, b in zip(row["circle"], disc)), (row, disc))
        self.assertTrue(0 < row["confidence"] <= 1, row)

    def test_review_flags_suggestions_and_track_plot_in_a_real_browser(self):
        discs = os.path.join(self.work, "discs")
        make_disc_folder(discs)
        page = os.path.join(self.work, "discs.html")
        result = run([self.tool, "review", discs, "-o", page], self.work)
        self.assertEqual(result.returncode, 1)
        dom = chromium(["--dump-dom", "file://" + page], self.work).stdout.decode("utf-8")
        numbers = {key: int(value) for key, value in re.findall(r'id="([a-z-]+)">(\d+)</b>', dom)}
        self.assertEqual(numbers["frames"], len(DISCS))
        self.assertEqual(numbers["flagged"], len(DISC_FLAGGED))

        tiles = re.findall(r'<figure class="([a-z -]+)" tabindex="0" id="(frame-\d+)" data-number="([^"]*)"', dom)
        self.assertEqual([number for _, _, number in tiles], list(DISCS))
        tile_id = {number: ident for _, ident, number in tiles}
        flagged_tiles = [number for kind, _, number in tiles if "flagged" in kind.split()]
        self.assertEqual(flagged_tiles, DISC_FLAGGED)
        captions = dict(re.findall(r'data-number="([^"]*)"[^>]*>.*?<figcaption>(.*?)</figcaption>', dom))
        self.assertIn("off the suggestion", captions["2"])
        self.assertIn("suggested, not marked", captions["3"])
        self.assertIn("no suggestion", captions["5"])
        self.assertIn("x 28 · y 31 · r 11", captions["2"])  # the saved circle beside the suggestion
        self.assertRegex(captions["2"], r"suggested x 2[345] · y (30|31|32) · r (10|11|12)")

        # The track: one point per marked circle in each of x, y and r, each
        # linked to its tile; the flagged ones marked; flagged frames without a
        # circle marked under the panels.
        plot = dom[dom.index('<svg id="track"'):]
        plot = plot[:plot.index("</svg>")]
        marked = {number: (saved if saved is not None else trailer)
                  for number, (_, trailer, saved) in DISCS.items()}
        with_circle = [number for number in DISCS if marked[number][2] != 0]
        self.assertEqual(with_circle, ["1", "2", "4", "6", "7"])
        for index, series in enumerate(["x", "y", "r"]):
            start = plot.index('<g class="panel" data-series="%s">' % series)
            panel = plot[start:plot.index("</g>", start)]
            points = re.findall(r'<a href="#(frame-\d+)"[^>]*><circle class="(point[a-z ]*)"[^>]*><title>([^<]*)</title>',
                                panel)
            self.assertEqual([link for link, _, _ in points], [tile_id[n] for n in with_circle], series)
            self.assertEqual([link for link, kind, _ in points if "flagged" in kind],
                             [tile_id["2"], tile_id["6"]], series)
            self.assertEqual([title for _, _, title in points],
                             ["%s: %s %d" % (n, series, marked[n][index]) +
                              (", off the suggestion" if n in ("2", "6") else "") for n in with_circle])
        missed = re.findall(r'<a href="#(frame-\d+)"[^>]*><path class="missed flagged"', plot)
        self.assertEqual(missed, [tile_id["3"], tile_id["9"]])

        # On the screen: the suggestion dashed in cyan beside the saved circle
        # in magenta, on the tile of frame 2, where they lie 4 px apart.
        shot = os.path.join(self.work, "discs.png")
        chromium(["--window-size=1400,1400", "--screenshot=" + shot, "file://" + page], self.work)
        from PIL import Image
        screen = Image.open(shot).convert("RGB")
        suggestion = tuple(int(v) for v in re.search(r"suggested x (\d+) · y (\d+) · r (\d+)", captions["2"]).groups())
        frame = disc_frame(DISCS["2"][0], (0, 0, 0))
        at = find_tile(screen, frame, (28, 31, 11), suggestion)
        self.assertIsNotNone(at, "the tile of zunar2.bin is not on the screen")
        cyan = ring_share(screen, at, suggestion, lambda p: p[0] < 90 and p[1] > 170 and p[2] > 200)
        magenta = ring_share(screen, at, (28, 31, 11), lambda p: p[0] > 200 and p[1] < 90 and p[2] > 200)
        self.assertTrue(0.25 < cyan < 0.75, "the suggestion is not dashed in cyan: %.2f of its ring" % cyan)
        self.assertGreater(magenta, 0.8, "the saved circle is not solid magenta: %.2f of its ring" % magenta)


def ring_share(screen, at, circle, wanted):
    """The share of points along a circle drawn on a tile that have the wanted colour."""
    pixels = screen.load()
    cx, cy, r = circle
    hits = 0
    for step in range(360):
        angle = math.radians(step)
        x = at[0] + round((cx + 0.5 + r * math.cos(angle)) * 2 - 0.5)
        y = at[1] + round((cy + 0.5 + r * math.sin(angle)) * 2 - 0.5)
        hits += wanted(pixels[x, y])
    return hits / 360.0


def find_tile(screen, frame, circle, *more_circles):
    """Where the frame's picture stands at twice its size, judged on every
    pixel away from its circles; None when it is nowhere."""
    expected = [[colour(frame, x, y) for x in range(96)] for y in range(72)]
    circles = [c for c in (circle,) + more_circles if c is not None]
    def clear_of_circle(x, y):
        return all(abs(math.hypot(x - cx, y - cy) - r) > 2.5 for cx, cy, r in circles)
    checks = [(x, y) for y in range(72) for x in range(96) if clear_of_circle(x, y)]
    # In an order where a wrong place fails in a few checks even on a frame
    # of large even areas.
    random.Random(1).shuffle(checks)
    first = checks[0]
    pixels = screen.load()
    width, height = screen.size
    want = expected[first[1]][first[0]]
    for top in range(0, height - 144):
        for left in range(0, width - 192):
            if pixels[left + first[0] * 2, top + first[1] * 2] != want:
                continue
            if all(pixels[left + x * 2 + dx, top + y * 2 + dy] == expected[y][x]
                   for (x, y) in checks for dx in (0, 1) for dy in (0, 1)):
                return (left, top)
    return None


class Wine(Folder):
    exe = None
    native = None

    def wine(self, arguments):
        return run([WINE_RUN, self.exe] + arguments, self.folder)

    def test_circles_of_the_exe_equal_the_native_table(self):
        result = self.wine(["circles"])
        self.assertEqual(result.stdout, EXPECTED_CSV)
        self.assertEqual(result.returncode, 1)
        as_json = self.wine(["circles", "--json"])
        self.assertEqual(as_json.returncode, 1)
        if self.native and os.path.exists(self.native):
            native = run([self.native, "circles"], self.folder)
            self.assertEqual(result.stdout, native.stdout)
            native_json = run([self.native, "circles", "--json"], self.folder)
            self.assertEqual(as_json.stdout, native_json.stdout)
        else:
            print("native tool not built; compared with the expected table only", file=sys.stderr)

    def test_suggestions_of_the_exe_equal_the_native_ones(self):
        discs = os.path.join(self.work, "discs")
        make_disc_folder(discs)
        result = run([WINE_RUN, self.exe, "suggest", "discs"], self.work)
        self.assertEqual(result.returncode, 1)  # zunar8.bin is a folder
        self.assertIn("zunar8.bin", result.stderr.decode("utf-8", "replace"))
        rows = suggest_rows_from_csv(result.stdout)
        as_json = run([WINE_RUN, self.exe, "suggest", "discs", "--json"], self.work)
        self.assertEqual(suggest_rows_from_json(as_json.stdout), rows)
        self.assertEqual([row["number"] for row in rows], list(DISCS))
        for row in rows:
            disc = DISCS[row["number"]][0]
            if disc is None:
                self.assertIsNone(row["circle"], row)
            else:
                self.assertTrue(all(abs(a - b) <= 1 for a, b in zip(row["circle"], disc)), (row, disc))
        if self.native and os.path.exists(self.native):
            native = suggest_rows_from_csv(run([self.native, "suggest", "discs"], self.work).stdout)
            # The same circles and tracking; a confidence may differ in its last digit between the builds.
            strip = lambda rows: [dict(row, confidence=None) for row in rows]
            self.assertEqual(strip(rows), strip(native))
            for mine, theirs in zip(rows, native):
                if mine["confidence"] is not None:
                    self.assertAlmostEqual(mine["confidence"], theirs["confidence"], delta=0.002)

    def test_mark_of_the_exe_writes_the_same_outputs_as_the_native_tool(self):
        discs = os.path.join(self.work, "discs")
        make_disc_folder(discs)
        result = run([WINE_RUN, self.exe, "mark", "discs"], self.work)
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = mark_rows_from_csv(result.stdout)
        written = [row["number"] for row in rows if row["action"] == "written"]
        self.assertEqual(written, ["4", "6", "7", "9"])
        self.assertEqual([(row["output"], row["how"]) for row in journal_rows(discs)],
                         [("zunar0%s.bin" % n, "series") for n in written])
        after = folder_bytes(discs)
        again = run([WINE_RUN, self.exe, "mark", "discs"], self.work)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(folder_bytes(discs), after)  # a second run writes nothing
        if self.native and os.path.exists(self.native):
            theirs = os.path.join(self.work, "theirs")
            make_disc_folder(theirs)
            run([self.native, "mark", "theirs"], self.work)
            strip = lambda files: {name: data for name, data in files.items() if name != "zunar-marks.csv"}
            self.assertEqual(strip(folder_bytes(discs)), strip(folder_bytes(theirs)))


if __name__ == "__main__":
    mode = sys.argv[1]
    if mode == "native":
        Native.tool = os.path.abspath(sys.argv[2])
        suite = unittest.defaultTestLoader.loadTestsFromTestCase(Native)
    else:
        Wine.exe = os.path.abspath(sys.argv[2])
        Wine.native = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
        suite = unittest.defaultTestLoader.loadTestsFromTestCase(Wine)
    outcome = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if outcome.wasSuccessful() else 1)
