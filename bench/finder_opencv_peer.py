"""OpenCV's HoughCircles on the luma of the frames finder_bench wrote: its
time per frame and its hit and wrong rates per category, for both of its
methods, beside the circle finder's figures from the same run.

Parameters (chosen for these 96 x 72 frames, the same for every category):
HOUGH_GRADIENT: 5 x 5 Gaussian blur (sigma 1) first, dp 1, minDist 8,
param1 (Canny high) 60, param2 (accumulator) 14, radii 2 to 60; the first
(strongest) circle is the answer. HOUGH_GRADIENT_ALT: the same blur, dp 1,
minDist 8, param1 120, param2 (circle "perfectness") 0.75, radii 2 to 60.
A hit is centre x, centre y and radius each within a pixel of the truth.
"""
import collections
import csv
import sys
import time

import cv2
import numpy as np

W, H = 96, 72


def run(method, luma, rows, settings):
    times = []
    tally = collections.defaultdict(lambda: [0, 0, 0])
    for i, row in enumerate(rows):
        image = luma[i]
        best = 1e9
        for _ in range(3):
            start = time.perf_counter()
            blurred = cv2.GaussianBlur(image, (5, 5), 1.0)
            circles = cv2.HoughCircles(blurred, method, **settings)
            best = min(best, (time.perf_counter() - start) * 1e6)
        times.append(best)
        t = tally[row["category"]]
        t[0] += 1
        if circles is not None and len(circles[0]) > 0:
            x, y, r = circles[0][0]
            found = (int(np.rint(x)), int(np.rint(y)), int(np.rint(r)))
            truth = (int(row["x"]), int(row["y"]), int(row["radius"]))
            if truth[2] > 0 and all(abs(a - b) <= 1 for a, b in zip(found, truth)):
                t[1] += 1
            else:
                t[2] += 1
    times.sort()
    return sum(times) / len(times), times[int(0.99 * (len(times) - 1))], tally


def main():
    folder = sys.argv[1]
    rows = list(csv.DictReader(open(folder + "/truth.csv")))
    luma = np.fromfile(folder + "/luma.bin", dtype=np.uint8).reshape(len(rows), H, W)
    cv2.setNumThreads(1)
    methods = [
        ("HOUGH_GRADIENT", cv2.HOUGH_GRADIENT,
         dict(dp=1, minDist=8, param1=60, param2=14, minRadius=2, maxRadius=60)),
        ("HOUGH_GRADIENT_ALT", cv2.HOUGH_GRADIENT_ALT,
         dict(dp=1, minDist=8, param1=120, param2=0.75, minRadius=2, maxRadius=60)),
    ]
    for name, method, settings in methods:
        mean, p99, tally = run(method, luma, rows, settings)
        print(f"OpenCV {name:<37} {mean:9.1f} us mean {p99:9.1f} us p99  ({len(rows)} frames, no prior)")
        for category, (frames, hits, wrong) in tally.items():
            print(f"{category:<12} frames {frames:4d}  hit {100.0 * hits / frames:6.1f} %  wrong {100.0 * wrong / frames:5.1f} %")


if __name__ == "__main__":
    main()
