"""The series command on the real set's checking half, which the finder's
tuning never saw: zunar-frames mark over each category's frames (each moving
sequence in a folder of its own, in order, so that it tracks), then every
output it wrote against the truth. Usage: series_real_set.py ZUNAR_FRAMES"""
import collections
import csv
import os
import shutil
import subprocess
import sys
import tempfile

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "circle_finder", "real_set")
data = open(os.path.join(root, "frames.bin"), "rb").read()
rows = list(csv.DictReader(open(os.path.join(root, "index.csv"))))
tool = sys.argv[1]
base = tempfile.mkdtemp()
groups = collections.defaultdict(list)
for r in rows:
    if r["split"] != "check": continue
    key = r["category"] + ("-" + r["source"] if r["category"].startswith("seq") else "")
    groups[key].append(r)
stats = collections.defaultdict(lambda: [0, 0, 0, 0])  # frames with object, written, written within 1px, written on empty
for key, frames in groups.items():
    folder = os.path.join(base, key); os.makedirs(folder)
    for i, r in enumerate(frames):
        n = int(r["number"]); fr = bytearray(data[n * 13827:(n + 1) * 13827]); fr[-3:] = b"\0\0\0"
        open(os.path.join(folder, "zunar%04d.bin" % (i + 1)), "wb").write(fr)
    subprocess.run([tool, "mark", folder], capture_output=True)
    cat = frames[0]["category"]
    for i, r in enumerate(frames):
        has = int(r["radius"]) > 0
        out = os.path.join(folder, "zunar0%04d.bin" % (i + 1))
        s = stats[cat]
        if has: s[0] += 1
        if os.path.exists(out):
            t = open(out, "rb").read()[-3:]
            if has:
                s[1] += 1
                if all(abs(a - int(b)) <= 1 for a, b in zip(t, (r["x"], r["y"], r["radius"]))): s[2] += 1
            else:
                s[3] += 1
tot = [0, 0, 0, 0]
for cat, s in sorted(stats.items()):
    print("series, real %-14s frames with object %3d  written %3d (%5.1f %%)  within 1 px %3d of written  written on empty %d" % (cat, s[0], s[1], 100.0 * s[1] / max(1, s[0]), s[2], s[3]))
    tot = [a + b for a, b in zip(tot, s)]
shutil.rmtree(base, True)
print("series, real set: of %d frames with a round object %d written (%.1f %%; target >= 90 %%); %d of them within "
      "1 px (%.2f %%; target >= 99.5 %%); written on frames without one: %d (target 0)"
      % (tot[0], tot[1], 100.0 * tot[1] / max(1, tot[0]), tot[2], 100.0 * tot[2] / max(1, tot[1]), tot[3]))
