"""Drives the real zunar.exe under Wine on the virtual display with real
pointer and key input (xdotool), and reads what the screen shows."""
import math
import os
import shutil
import subprocess
import tempfile
import time
from fractions import Fraction

CLIENT_WIDTH, CLIENT_HEIGHT = 309, 134 + 22  # the controls, then one status line under them
PROBE = None  # window_probe.exe, which tells the client area's size: the status area takes the lines it needs
PICTURE_ORIGIN = (10, 10)  # the picture's client area inside the window's: 8 + its 2-pixel border
WIDTH, HEIGHT = 96, 72
CAPTION = "Zunar H8 Suite  ADD"


def wait_for(condition, what, timeout=30.0):
    """Polls until condition() gives a true value; fails after a generous bound."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def mul_div(value, scale):
    """A 96-DPI length at a scale, rounded as the program's MulDiv rounds it
    (halves away from zero); scale may be a Fraction such as 120/96."""
    return math.floor(value * scale + Fraction(1, 2))


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True, text=True).stdout


def convert(y, cb, cr):
    """The colour of one sample triple, in double arithmetic step by step."""
    def clamp(v):
        return max(0, min(255, int(v // 1)))
    red = clamp((cr - 128) * 1.4 + y)
    green = clamp((y * 1.02 - (cr - 128) * 0.75) - 0.336 * (cb - 128))
    blue = clamp(1.77 * (cb - 128) + y)
    return (red, green, blue)


def samples(frame, x, y):
    base = 192 * y + 2 * x
    if x % 2 == 0:
        return frame[base + 1], frame[base], frame[base + 2]
    return frame[base + 1], frame[base + 2], frame[base]


def expected_picture(frame):
    frame = frame[:13827].ljust(13827, b"\0")
    return [[convert(*samples(frame, x, y)) for x in range(WIDTH)] for y in range(HEIGHT)]


class Screen:
    def __init__(self, data):
        # A binary PPM: "P6\n<w> <h>\n255\n" then RGB triples.
        parts = data.split(b"\n", 3)
        self.width, self.height = map(int, parts[1].split())
        assert parts[2] == b"255", "expected 8-bit samples"
        self.rgb = parts[3]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])


def screenshot():
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    return Screen(data)


class Program:
    """zunar.exe running in a folder of its own."""

    def __init__(self, exe, frames, folder=None, scale=1, env=None, args=()):
        self.scale = scale
        self.env = env  # the Wine prefix (and so the DPI) the program runs in
        self.own_folder = folder is None
        self.folder = tempfile.mkdtemp(prefix="zunar-e2e-") if folder is None else folder
        for name, data in frames.items():
            with open(os.path.join(self.folder, name), "wb") as f:
                f.write(data)
        # Every start is a first run: nothing a test before it chose (zoom,
        # suggestions, the last folder) is remembered.
        subprocess.run(["wine", "reg", "delete", "HKCU\\Software\\Zunar", "/f"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.process = subprocess.Popen(["wine", exe, *args], cwd=self.folder, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # A start that fails here has no test to close it: its window would
        # take the keys of the tests after it.
        try:
            self._wait_until_ready()
        except BaseException:
            self.close()
            raise

    def _wait_until_ready(self):
        # The first start in a fresh prefix (another DPI) also starts its
        # server and services, which on a busy machine can take a while.
        try:
            self.window = wait_for(self._find_window, "the main window", 120).split()[0]
        except AssertionError:
            windows = subprocess.run(["xdotool", "search", "--name", ""], capture_output=True, text=True).stdout.split()
            names = [subprocess.run(["xdotool", "getwindowname", w], capture_output=True, text=True).stdout.strip()
                     for w in windows]
            raise AssertionError("no main window; the display holds %r; the program %s" % (
                names, "still runs" if self.process.poll() is None else "ended with %s" % self.process.returncode))
        self.origin = wait_for(self._client_origin, "the window's position")
        # With no window manager nothing gives the new window the keyboard;
        # the display refuses while the window is not yet viewable.
        wait_for(self._take_keyboard, "the keyboard for the main window")

    def _take_keyboard(self):
        focus = subprocess.run(["xdotool", "windowfocus", "--sync", self.window], capture_output=True, text=True)
        return focus.returncode == 0

    def _find_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", CAPTION],
                               capture_output=True, text=True)
        return found.stdout.strip()

    def _client_origin(self):
        """Where the client area is on the screen: Wine draws the frame
        itself here, an even border around and the caption on top."""
        geometry = dict(line.split("=") for line in
                        xdotool("getwindowgeometry", "--shell", self.window).split())
        x, y, w, h = (int(geometry[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        client_width, client_height = self.scaled(CLIENT_WIDTH), self._client_height()
        if not (0 <= w - client_width <= 40 and 0 <= h - client_height <= 80):
            return None  # not (yet) the size of this scale
        border = (w - client_width) // 2
        return (x + border, y + h - client_height - border)

    def _client_height(self):
        """The client area's height as the window has it now (the status
        area grows by the lines its text needs), or one status line's."""
        if PROBE is None:
            return self.scaled(CLIENT_HEIGHT)
        out = subprocess.run(["wine", PROBE], capture_output=True, env=self.env)
        lines = out.stdout.decode("utf-8", "replace").split("\n")
        try:
            return int(lines[2].split()[1])
        except (IndexError, ValueError):
            return self.scaled(CLIENT_HEIGHT)

    def scaled(self, length96):
        return mul_div(length96, self.scale)

    def screen_point(self, client_x, client_y):
        return (self.origin[0] + client_x, self.origin[1] + client_y)

    def picture_point(self, x, y):
        """A screen point of the picture's client area, x and y in screen pixels."""
        left, top = PICTURE_ORIGIN
        edge = left - 8  # the picture's border, which does not grow with the DPI
        return self.screen_point(self.scaled(8) + edge + x, self.scaled(8) + edge + y)

    def click(self, client_x, client_y):
        """A click at a point given in 96-DPI units of the window's layout."""
        xdotool("mousemove", *self.screen_point(self.scaled(client_x), self.scaled(client_y)), "click", "1")

    def park_pointer(self):
        """Moves the pointer into a corner of the window, off the picture and the buttons."""
        xdotool("mousemove", *self.screen_point(self.scaled(300), self.scaled(130)))

    def type_number(self, text):
        """Clicks into the number box, empties it and types the text."""
        self.click(8 + 50, 96 + 12)
        xdotool("key", "End", *(["BackSpace"] * 8))
        xdotool("type", text)

    def picture(self):
        """The picture's pixels on screen, one list of colours per screen row."""
        shot = screenshot()
        return [[shot.at(*self.picture_point(x, y)) for x in range(self.scaled(WIDTH))]
                for y in range(self.scaled(HEIGHT))]

    def path(self, name):
        return os.path.join(self.folder, name)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.own_folder:
            shutil.rmtree(self.folder, ignore_errors=True)
