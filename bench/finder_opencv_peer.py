"""OpenCV's HoughCircles on the luma of the frames finder_bench wrote: its
time per frame and its hit and wrong rates per category, for both of its
methods, beside the circle finder's figures from the same run.

Every run blurs with a 5 x 5 Gaussian (sigma 1) first and searches radii 2
to 60 with dp 1 and minDist 8; the first (strongest) circle is the answer.
On the generated set the parameters are the ones chosen for these 96 x 72
frames: HOUGH_GRADIENT param1 (Canny high) 60, param2 (accumulator) 14;
HOUGH_GRADIENT_ALT param1 120, param2 (circle "perfectness") 0.75. On the
real set each method's param1 and param2 are tuned on the tuning half (the
pair with the most hits less wrong suggestions over all its frames, from the
grids below) and measured on the checking half, as the finder is; the chosen
pair is printed. A hit is centre x, centre y and radius each within a pixel
of the truth.

Given the finder as a library (build/bench/libzunar_finder_timing.so) as a
second argument, it also times the finder and HOUGH_GRADIENT_ALT by turns on
each frame, the best of three runs each, so that the machine's changing speed
falls on both alike; the finder times itself inside the library, OpenCV is
timed around its Python call.
"""
import collections
import csv
import ctypes
import sys
import time

import cv2
import numpy as np

W, H = 96, 72
COMMON = dict(dp=1, minDist=8, minRadius=2, maxRadius=60)
GENERATED = {
    "HOUGH_GRADIENT": dict(param1=60, param2=14),
    "HOUGH_GRADIENT_ALT": dict(param1=120, param2=0.75),
}
GRIDS = {
    "HOUGH_GRADIENT": [dict(param1=p1, param2=p2) for p1 in (40, 60, 80, 100, 150)
                       for p2 in (8, 10, 12, 14, 17, 20, 24, 30)],
    "HOUGH_GRADIENT_ALT": [dict(param1=p1, param2=p2) for p1 in (50, 80, 120, 200, 300)
                           for p2 in (0.5, 0.6, 0.7, 0.8, 0.9)],
}
METHODS = {"HOUGH_GRADIENT": cv2.HOUGH_GRADIENT, "HOUGH_GRADIENT_ALT": cv2.HOUGH_GRADIENT_ALT}


def load(folder, name):
    rows = list(csv.DictReader(open("%s/%s_truth.csv" % (folder, name))))
    luma = np.fromfile("%s/%s_luma.bin" % (folder, name), dtype=np.uint8).reshape(len(rows), H, W)
    return rows, luma


def answer(method, image, settings):
    blurred = cv2.GaussianBlur(image, (5, 5), 1.0)
    circles = cv2.HoughCircles(blurred, METHODS[method], **COMMON, **settings)
    if circles is None or len(circles[0]) == 0:
        return None
    x, y, r = circles[0][0]
    return int(np.rint(x)), int(np.rint(y)), int(np.rint(r))


def graded(found, row):
    """(hit, wrong) for one answer."""
    if found is None:
        return False, False
    truth = (int(row["x"]), int(row["y"]), int(row["radius"]))
    hit = truth[2] > 0 and all(abs(a - b) <= 1 for a, b in zip(found, truth))
    return hit, not hit


def score(method, settings, rows, luma, indices):
    hits = wrong = 0
    for i in indices:
        hit, bad = graded(answer(method, luma[i], settings), rows[i])
        hits += hit
        wrong += bad
    return hits - wrong


def timed_answer(method, image, settings):
    """The answer and the best of three runs' time in microseconds."""
    best = 1e9
    for _ in range(3):
        start = time.perf_counter()
        found = answer(method, image, settings)
        best = min(best, (time.perf_counter() - start) * 1e6)
    return found, best


def run(method, settings, rows, luma, indices):
    times = []
    tally = collections.defaultdict(lambda: [0, 0, 0])
    for i in indices:
        found, best = timed_answer(method, luma[i], settings)
        times.append(best)
        hit, bad = graded(found, rows[i])
        t = tally[rows[i]["category"]]
        t[0] += 1
        t[1] += hit
        t[2] += bad
    times.sort()
    return sum(times) / len(times), times[int(0.99 * (len(times) - 1))], tally


def report(title, method, settings, rows, luma, indices):
    mean, p99, tally = run(method, settings, rows, luma, indices)
    shown = ", ".join("%s %g" % kv for kv in settings.items())
    print(f"OpenCV {method:<18} {title:<18} {mean:9.1f} us mean {p99:9.1f} us p99  "
          f"({len(indices)} frames; {shown})")
    for category in sorted(tally):
        frames, hits, wrong = tally[category]
        print(f"{category:<12} frames {frames:4d}  hit {100.0 * hits / frames:6.1f} %  wrong {100.0 * wrong / frames:5.1f} %")


FRAME_BYTES = W * H * 2 + 3


def paired(title, folder, name, luma, indices, settings, finder):
    """The finder's and HOUGH_GRADIENT_ALT's mean times, frame by frame by turns."""
    frames = np.fromfile("%s/%s_frames.bin" % (folder, name), dtype=np.uint8).reshape(-1, FRAME_BYTES)
    finder_us, opencv_us = [], []
    for i in indices:
        finder_us.append(finder.zunar_finder_best_us(frames[i].ctypes.data_as(ctypes.c_char_p), 3))
        opencv_us.append(timed_answer("HOUGH_GRADIENT_ALT", luma[i], settings)[1])
    finder_mean = sum(finder_us) / len(finder_us)
    opencv_mean = sum(opencv_us) / len(opencv_us)
    print(f"by turns, {title:<18} finder {finder_mean:7.1f} us mean, HOUGH_GRADIENT_ALT {opencv_mean:7.1f} us mean: "
          f"finder {finder_mean / opencv_mean:.2f} times ({len(finder_us)} frames)")


def main():
    folder = sys.argv[1]
    cv2.setNumThreads(1)
    generated_rows, generated_luma = load(folder, "generated")
    for method, settings in GENERATED.items():
        report("generated set", method, settings, generated_rows, generated_luma, range(len(generated_rows)))
    rows, luma = load(folder, "real")
    tuning = [i for i, r in enumerate(rows) if r["split"] == "tune"]
    checking = [i for i, r in enumerate(rows) if r["split"] == "check"]
    chosen = {}
    for method, grid in GRIDS.items():
        chosen[method] = max(grid, key=lambda settings: score(method, settings, rows, luma, tuning))
        report("real, checking", method, chosen[method], rows, luma, checking)
    if len(sys.argv) > 2:
        finder = ctypes.CDLL(sys.argv[2])
        finder.zunar_finder_best_us.restype = ctypes.c_double
        finder.zunar_finder_best_us.argtypes = [ctypes.c_char_p, ctypes.c_int]
        paired("generated set", folder, "generated", generated_luma, range(len(generated_rows)),
               GENERATED["HOUGH_GRADIENT_ALT"], finder)
        paired("real, checking", folder, "real", luma, checking, chosen["HOUGH_GRADIENT_ALT"], finder)


if __name__ == "__main__":
    main()
