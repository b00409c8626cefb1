#!/usr/bin/env python3
"""Writes the project's own sample frames into a folder, unless it already
holds frame files:
  zunar001.bin  colour bars
  zunar002.bin  a shaded orange ball on grey
  zunar003.bin  a gradient that already carries a circle (30, 40, radius 12)
A frame is 72 rows of 96 pixels, each pair of pixels stored as Cb Y Cr Y,
followed by the circle's centre x, centre y and radius."""
import math
import os
import sys

WIDTH, HEIGHT = 96, 72

BARS = [  # Y, Cb, Cr of white, yellow, cyan, green, magenta, red, blue, black
    (235, 128, 128), (210, 16, 146), (170, 166, 16), (145, 54, 34),
    (106, 202, 222), (81, 90, 240), (41, 240, 110), (16, 128, 128),
]


def frame(sample, trailer=(0, 0, 0)):
    """sample(x, y) gives (Y, Cb, Cr); each pair takes the chroma of its left pixel."""
    data = bytearray()
    for y in range(HEIGHT):
        for x in range(0, WIDTH, 2):
            y0, cb, cr = sample(x, y)
            y1 = sample(x + 1, y)[0]
            data += bytes((cb, y0, cr, y1))
    return bytes(data + bytes(trailer))


def bars(x, y):
    return BARS[x * len(BARS) // WIDTH]


def ball(x, y):
    d = math.hypot(x - 48, y - 36)
    if d > 22:
        return (128, 128, 128)
    return (int(200 - 3 * d), 70, 190)


def gradient(x, y):
    return (16 + 2 * x, 64 + y, 192 - y)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    if any(n.startswith("zunar") and n.endswith(".bin") for n in os.listdir(folder)):
        return
    samples = {"001": frame(bars), "002": frame(ball), "003": frame(gradient, (30, 40, 12))}
    for number, data in samples.items():
        assert len(data) == 13827
        with open(os.path.join(folder, "zunar%s.bin" % number), "wb") as f:
            f.write(data)
    print("Wrote sample frames 001, 002 and 003 into %s" % folder)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "frames")
