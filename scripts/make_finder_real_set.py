#!/usr/bin/env python3
"""Makes the circle finder's real test set: frames rendered with POV-Ray
(spheres lit from one side with their shadows, coins with a raised rim and
embossed relief, balls with a highlight, discs on wood, grass, gravel and
brick, a round object partly hidden, coins cut by the frame's edge beside
their cut neighbours, moving sequences) on procedural grounds and on
photographs from Debian's wallpaper packages, and frames cut from those
photographs with no round object at all. Every frame then goes through a
camera: blur, sensor noise, and chroma kept once per pair of pixels.

The truth of a rendered frame is its construction: the camera looks straight
down (orthographic), so a sphere's or a coin's outline is a circle of its own
radius about its own centre. Frames are split for tuning and for checking by
source picture: a photograph's frames all go one way, and so does each
render.

Writes tests/circle_finder/real_set/frames.bin (the frames one after another,
13,827 bytes each, the trailer holding the true circle or 0, 0, 0) and
index.csv (one row a frame). Needs povray, python3-numpy, python3-pil and the
photographs of plasma-workspace-wallpapers, mate-backgrounds and
lomiri-wallpapers-16.04; the tests need none of them.

  make_finder_real_set.py [output folder] [--sheet contact.png]
"""
import csv
import math
import multiprocessing
import os
import random
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

W, H = 96, 72
SUPER = 3  # rendered at three times the frame's size, then averaged down
FRAME_BYTES = W * H * 2 + 3
SEED = 20261213
WALLPAPERS = "/usr/share/wallpapers"
BACKGROUNDS = "/usr/share/backgrounds"
MATE_NATURE = os.path.join(BACKGROUNDS, "mate", "nature")

# Photographs without round objects in them, by the split they belong to.
TUNING_PHOTOS = ["BytheWater", "OneStandsOut", "ColdRipple", "Kite"]
CHECKING_PHOTOS = ["Path", "EveningGlow", "Grey", "DarkestHour", "summer_1am"]


def photo_path(name):
    if name in NINTH_EMPTY_PICTURES:
        return os.path.join(MATE_NATURE, name + ".jpg")
    if name in TENTH_EMPTY_PICTURES:
        return os.path.join(BACKGROUNDS, name + ".jpg")
    folder = os.path.join(WALLPAPERS, name, "contents", "images")
    files = sorted(os.listdir(folder), key=lambda f: os.path.getsize(os.path.join(folder, f)))
    return os.path.join(folder, files[-1])


class Photos:
    def __init__(self):
        self.images = {}

    def crop(self, name, rng, zoom):
        """A W x H window of the photograph, `zoom` photograph pixels to a
        frame pixel, at a random place, at SUPER times the frame's size."""
        if name not in self.images:
            self.images[name] = Image.open(photo_path(name)).convert("RGB")
        image = self.images[name]
        cw, ch = W * zoom, H * zoom
        x0 = rng.uniform(0, image.width - cw)
        y0 = rng.uniform(0, image.height - ch)
        return image.resize((W * SUPER, H * SUPER), Image.BOX, box=(x0, y0, x0 + cw, y0 + ch))


def rgb(c):
    return "rgb <%.4f,%.4f,%.4f>" % tuple(c)


def luma(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


def camera():
    # World units are frame pixels, x right and y down in the frame (povray's y
    # is up, so objects sit at -y); the ground is the plane z = 0.
    return ("camera { orthographic location <%g,%g,-1000> direction <0,0,1> right <%d,0,0> up <0,%d,0> }\n"
            % (W / 2, -H / 2, W, H))


def lights(rng, azimuth, elevation, strength=1.3, fill=0.25):
    d = 2000.0
    lx = math.cos(elevation) * math.cos(azimuth) * d
    ly = math.cos(elevation) * math.sin(azimuth) * d
    lz = -math.sin(elevation) * d
    return ("light_source { <%g,%g,%g> color rgb %g }\n" % (W / 2 + lx, -H / 2 - ly, lz, strength) +
            "light_source { <%g,%g,-3000> color rgb %g shadowless }\n" % (W / 2, -H / 2, fill) +
            "global_settings { ambient_light rgb 0.4 assumed_gamma 1.0 }\n")


def ground(kind, rng, image_file=None):
    """The ground plane; returns its povray text and its mean colour."""
    if kind == "photo":
        return ("plane { z, 0 pigment { image_map { png \"%s\" interpolate 2 } scale <%d,%d,1> translate <0,%d,0> }"
                " finish { ambient 1.2 diffuse 0.45 } }\n" % (image_file, W, H, -H)), None
    if kind == "cloth":
        base = [rng.uniform(0.03, 0.12)] * 3
        base[rng.randrange(3)] *= 1.6
        return ("plane { z, 0 pigment { %s } normal { bumps 0.5 scale 0.6 } finish { diffuse 0.8 } }\n" % rgb(base),
                base)
    if kind == "gravel":
        a, b = rng.uniform(0.2, 0.4), rng.uniform(0.5, 0.8)
        return ("plane { z, 0 pigment { granite color_map { [0 rgb %g] [1 rgb <%g,%g,%g>] } scale %g }"
                " normal { crackle 1.2 scale %g } }\n" % (a, b, b * 0.95, b * 0.85, rng.uniform(4, 10),
                                                          rng.uniform(1.5, 4))), [0.5 * (a + b)] * 3
    if kind == "brick":
        mortar = rng.uniform(0.55, 0.75)
        brick = [rng.uniform(0.45, 0.65), rng.uniform(0.2, 0.3), rng.uniform(0.12, 0.2)]
        s = rng.uniform(0.6, 1.6)
        return ("plane { z, 0 pigment { brick rgb %g, %s brick_size <8,3,8> mortar 0.5 scale %g rotate 90*x }"
                " normal { granite 0.3 scale 2 } }\n" % (mortar, rgb(brick), s)), [0.8 * b + 0.2 * mortar for b in brick]
    if kind == "wood":
        a = [rng.uniform(0.45, 0.6), rng.uniform(0.3, 0.4), rng.uniform(0.15, 0.22)]
        b = [v * 0.6 for v in a]
        return ("plane { z, 0 pigment { wood turbulence 0.1 color_map { [0 %s] [1 %s] } scale %g rotate <90,%g,0> } }\n"
                % (rgb(a), rgb(b), rng.uniform(2, 6), rng.uniform(0, 180))), [0.8 * v for v in a]
    # plain: an even ground with a faint mottle
    c = [rng.uniform(0.15, 0.8) for _ in range(3)]
    return ("plane { z, 0 pigment { %s } normal { bumps 0.15 scale 2 } }\n" % rgb(c)), c


def coin(x, y, r, rng, colour=None):
    """A coin resting on the ground: a raised rim, a relief inside it."""
    t = max(0.6, 0.12 * r)
    rim = max(0.8, 0.1 * r)
    colour = colour or rng.choice([[0.85, 0.65, 0.3], [0.75, 0.75, 0.78], [0.7, 0.42, 0.25]])
    relief = []
    # a head in profile, a ring of beads, a numeral of bars
    relief.append("sphere { <0,0,0>,1 scale <%g,%g,%g> translate <%g,%g,%g> }" %
                  (0.3 * r, 0.42 * r, 0.12 * r, rng.uniform(-0.15, 0.15) * r, 0.05 * r, -t))
    beads = rng.randrange(12, 28)
    for k in range(beads):
        a = 2 * math.pi * k / beads
        relief.append("sphere { <%g,%g,%g>, %g }" % (0.72 * r * math.cos(a), 0.72 * r * math.sin(a), -t,
                                                      max(0.25, 0.05 * r)))
    relief.append("box { <%g,%g,%g>,<%g,%g,%g> }" % (-0.1 * r, -0.6 * r, -t - 0.08 * r, 0.1 * r, -0.25 * r, -t + 0.1))
    return ("union { difference { cylinder { <0,0,0>,<0,0,%g>,%g } cylinder { <0,0,%g>,<0,0,%g>,%g } }\n %s\n"
            " pigment { %s } finish { metallic 0.6 phong 0.8 phong_size 30 diffuse 0.75 ambient 0.12 reflection 0.05 }"
            " normal { bumps 0.08 scale 0.4 } translate <%g,%g,0> }\n"
            % (-t - rim * 0.6, r, -t, -t - rim, r - rim, "\n ".join(relief), rgb(colour), x, -y))


def sphere(x, y, r, colour, finish="phong 0.2 diffuse 0.85 ambient 0.05"):
    return "sphere { <%g,%g,%g>, %g pigment { %s } finish { %s } }\n" % (x, -y, -r, r, rgb(colour), finish)


def disc(x, y, r, colour, height=0.4, finish="diffuse 0.8 ambient 0.15"):
    return ("cylinder { <%g,%g,0>,<%g,%g,%g>,%g pigment { %s } finish { %s } }\n"
            % (x, -y, x, -y, -height, r, rgb(colour), finish))


def box(x, y, half_w, half_h, angle, colour, height=3.0):
    return ("box { <%g,%g,0>,<%g,%g,%g> rotate %g*z translate <%g,%g,0> pigment { %s } finish { diffuse 0.8 } }\n"
            % (-half_w, -half_h, half_w, half_h, -height, angle, x, -y, rgb(colour)))


def whole_circle(rng, r):
    return rng.uniform(r + 1, W - r - 1), rng.uniform(r + 1, H - r - 1)


def contrasting(rng, base, least):
    """A colour whose luma differs from base's by at least `least` (0..1)."""
    while True:
        c = [rng.uniform(0.05, 0.95) for _ in range(3)]
        if base is None or abs(luma(c) - luma(base)) >= least:
            return c


# Each maker returns (scene text, truth circle in frame pixel units or None).

def make_coin(rng, g):
    r = rng.uniform(8, 30)
    x, y = whole_circle(rng, r)
    az, el = rng.uniform(0, 2 * math.pi), math.radians(rng.uniform(25, 60))
    return lights(rng, az, el) + coin(x, y, r, rng), (x, y, r)


def visible_share(x, y, r):
    inside = 0
    for k in range(256):
        a = 2 * math.pi * (k + 0.5) / 256
        px, py = x + r * math.cos(a), y + r * math.sin(a)
        inside += 0 <= px <= W and 0 <= py <= H
    return inside / 256


def make_cut_coins(rng, g):
    while True:
        r = rng.uniform(12, 38)
        side = rng.randrange(4)
        along = rng.uniform(0.1, 0.9)
        inset = rng.uniform(0.5, min(0.75 * r, 20))
        x, y = [(inset, along * H), (W - inset, along * H), (along * W, inset), (along * W, H - inset)][side]
        if rng.random() < 0.3:  # near a corner
            x = rng.choice([inset, W - inset])
            y = rng.choice([rng.uniform(0.5, 0.8 * r), H - rng.uniform(0.5, 0.8 * r)])
        share = visible_share(x, y, r)
        if share >= 0.34 and share < 0.97:
            break
    scene = lights(rng, rng.uniform(0, 2 * math.pi), math.radians(rng.uniform(30, 60))) + coin(x, y, r, rng)
    # neighbours in a row through the target, their centres beyond the frame
    placed = 0
    for k in range(12):
        a = rng.uniform(0, 2 * math.pi)
        rn = r * rng.uniform(0.85, 1.15)
        d = r + rn + rng.uniform(0.5, 3)
        nx, ny = x + d * math.cos(a), y + d * math.sin(a)
        if -0.5 <= nx <= W - 0.5 and -0.5 <= ny <= H - 0.5:
            continue
        if visible_share(nx, ny, rn) > 0.8 * share or visible_share(nx, ny, rn) == 0:
            continue
        scene += coin(nx, ny, rn, rng)
        placed += 1
        if placed == 3:
            break
    return scene, (x, y, r)


def make_lit_sphere(rng, g):
    r = rng.uniform(6, 30)
    x, y = whole_circle(rng, r)
    base = g[1] or [0.4, 0.4, 0.4]
    colour = [min(0.95, luma(base) * rng.uniform(1.0, 1.6) + rng.uniform(-0.1, 0.1)) for _ in range(3)]
    colour = [max(0.05, c) for c in colour]
    az, el = rng.uniform(0, 2 * math.pi), math.radians(rng.uniform(8, 30))
    return lights(rng, az, el, strength=1.6, fill=0.15) + sphere(x, y, r, colour), (x, y, r)


def make_ball(rng, g):
    r = rng.uniform(4, 28)
    x, y = whole_circle(rng, r)
    colour = contrasting(rng, g[1], 0.12)
    az, el = rng.uniform(0, 2 * math.pi), math.radians(rng.uniform(35, 70))
    return (lights(rng, az, el) + sphere(x, y, r, colour, "phong 0.9 phong_size 60 diffuse 0.75 ambient 0.1"),
            (x, y, r))


def make_occluded(rng, g):
    r = rng.uniform(8, 26)
    x, y = whole_circle(rng, r)
    colour = contrasting(rng, g[1], 0.15)
    a = rng.uniform(0, 2 * math.pi)
    d = r * rng.uniform(1.0, 1.25)
    hw, hh = rng.uniform(0.3, 0.6) * r, rng.uniform(0.3, 0.6) * r
    other = contrasting(rng, colour, 0.15)
    scene = (lights(rng, rng.uniform(0, 2 * math.pi), math.radians(rng.uniform(40, 70))) +
             disc(x, y, r, colour, 1.0) + box(x + d * math.cos(a), y + d * math.sin(a), hw, hh,
                                               rng.uniform(0, 90), other, 4.0))
    return scene, (x, y, r)


def make_on_texture(rng, g):
    r = rng.uniform(4, 30)
    x, y = whole_circle(rng, r)
    colour = contrasting(rng, g[1], 0.12)
    return lights(rng, rng.uniform(0, 2 * math.pi), math.radians(rng.uniform(45, 80))) + disc(x, y, r, colour), (x, y, r)


def make_low_contrast(rng, g):
    r = rng.uniform(6, 30)
    x, y = whole_circle(rng, r)
    base = g[1] or [0.4, 0.4, 0.4]
    step = rng.choice([-1, 1]) * rng.uniform(0.06, 0.1)
    colour = [min(0.95, max(0.03, c + step)) for c in base]
    return (lights(rng, rng.uniform(0, 2 * math.pi), math.radians(rng.uniform(60, 85)), strength=1.0, fill=0.3) +
            disc(x, y, r, colour, 0.2), (x, y, r))


def make_colour_only(rng, g):
    r = rng.uniform(5, 30)
    x, y = whole_circle(rng, r)
    base = g[1]
    target = luma(base)
    while True:
        c = [rng.uniform(0.05, 0.95) for _ in range(3)]
        k = target / max(luma(c), 1e-3)
        c = [v * k for v in c]
        if max(c) <= 1.0 and sum(abs(a - b) for a, b in zip(c, base)) > 0.35:
            break
    # lit straight from above, so that the disc's top is as bright as the ground
    return (lights(rng, 0.0, math.radians(90), strength=1.0, fill=0.3) + disc(x, y, r, c, 0.05), (x, y, r))


def make_empty(rng, g):
    scene = lights(rng, rng.uniform(0, 2 * math.pi), math.radians(rng.uniform(30, 70)))
    for _ in range(rng.randrange(0, 4)):
        scene += box(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(3, 15), rng.uniform(3, 15),
                     rng.uniform(0, 90), contrasting(rng, g[1], 0.1))
    return scene, None


MAKERS = {
    "coin": (make_coin, ["cloth", "cloth", "wood", "plain", "photo"]),
    "cut coins": (make_cut_coins, ["cloth", "wood", "plain", "photo"]),
    "lit sphere": (make_lit_sphere, ["plain", "gravel", "photo", "cloth"]),
    "ball": (make_ball, ["plain", "gravel", "wood", "photo"]),
    "occluded": (make_occluded, ["plain", "wood", "photo"]),
    "on texture": (make_on_texture, ["gravel", "brick", "wood", "photo", "photo"]),
    "low contrast": (make_low_contrast, ["plain", "gravel", "wood"]),
    "colour only": (make_colour_only, ["plain"]),
    "empty render": (make_empty, ["gravel", "brick", "wood", "plain", "cloth"]),
}
COUNTS = {"coin": 50, "cut coins": 40, "lit sphere": 40, "ball": 24, "occluded": 24, "on texture": 40,
          "low contrast": 30, "colour only": 30, "empty render": 24}


def render(job):
    """Renders one scene at SUPER times the frame's size; returns RGB floats 0..1."""
    scene, ground_image = job
    with tempfile.TemporaryDirectory() as folder:
        pov = os.path.join(folder, "scene.pov")
        out = os.path.join(folder, "scene.png")
        text = scene
        if ground_image is not None:
            path = os.path.join(folder, "ground.png")
            ground_image.save(path)
            text = text.replace("GROUND_IMAGE", path)
        with open(pov, "w") as f:
            f.write(text)
        subprocess.run(["povray", "-D", "-V", "-A", "+W%d" % (W * SUPER), "+H%d" % (H * SUPER), "+O" + out, pov],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return np.asarray(Image.open(out).convert("RGB"), dtype=np.float64) / 255.0


def camera_model(picture, rng):
    """Blur, averaging down to frame pixels, 4:2:2 chroma and sensor noise:
    picture is RGB 0..1 at SUPER times the frame's size. Returns frame bytes."""
    image = Image.fromarray(np.clip(picture * 255.0 + 0.5, 0, 255).astype(np.uint8))
    sigma = rng.uniform(0.3, 0.9) * SUPER
    image = image.filter(ImageFilter.GaussianBlur(sigma)).resize((W, H), Image.BOX)
    c = np.asarray(image, dtype=np.float64)
    y = 0.299 * c[..., 0] + 0.587 * c[..., 1] + 0.114 * c[..., 2]
    cb = 128 + (c[..., 2] - y) / 1.772
    cr = 128 + (c[..., 0] - y) / 1.402
    nrng = np.random.default_rng(rng.randrange(1 << 30))
    y = y + nrng.normal(0, rng.uniform(1.0, 4.0), y.shape)
    chroma_noise = rng.uniform(0.7, 2.0)
    cb = 0.5 * (cb[:, 0::2] + cb[:, 1::2]) + nrng.normal(0, chroma_noise, (H, W // 2))
    cr = 0.5 * (cr[:, 0::2] + cr[:, 1::2]) + nrng.normal(0, chroma_noise, (H, W // 2))
    q = lambda a: np.clip(np.rint(a), 0, 255).astype(np.uint8)
    y, cb, cr = q(y), q(cb), q(cr)
    data = np.empty((H, W * 2), dtype=np.uint8)
    data[:, 0::4] = cb
    data[:, 1::4] = y[:, 0::2]
    data[:, 2::4] = cr
    data[:, 3::4] = y[:, 1::2]
    return data.tobytes()


def to_trailer(truth):
    """The circle a careful marking records: pixel centres at whole numbers."""
    if truth is None:
        return (0, 0, 0)
    x, y, r = truth
    return (int(round(x - 0.5)), int(round(y - 0.5)), int(round(r)))


def ground_for(kind, rng, photos, split, number, photo_names=None):
    """A ground of the kind; photographs are taken from the split's own, or
    from `photo_names` when given."""
    if kind != "photo":
        text, mean = ground(kind, rng)
        return text, mean, None, "render-%d" % number
    name = rng.choice(photo_names or (TUNING_PHOTOS if split == "tune" else CHECKING_PHOTOS))
    image = photos.crop(name, rng, rng.uniform(2.0, 10.0))
    mean = list(np.asarray(image, dtype=np.float64).reshape(-1, 3).mean(axis=0) / 255.0)
    text, _ = ground("photo", rng, "GROUND_IMAGE")
    return text, mean, image, name


def plan(rng, photos):
    """Every frame to render: (category, source, split, scene, ground image, truth, prior)."""
    items = []
    number = 0
    for category, count in COUNTS.items():
        maker, kinds = MAKERS[category]
        for k in range(count):
            split = "tune" if k % 2 == 0 else "check"
            kind = kinds[k % len(kinds)]
            text, mean, image, source = ground_for(kind, rng, photos, split, number)
            scene, truth = maker(rng, (kind, mean))
            items.append((category, source, split, camera() + text + scene, image, truth, None))
            number += 1
    # moving sequences: a disc on grass, a coin on gravel, a dark disc on brick
    for s, (kind, what) in enumerate([("photo", "disc"), ("gravel", "coin"), ("brick", "dark disc")] * 2):
        split = "tune" if s < 3 else "check"
        rng_seq = random.Random(rng.randrange(1 << 30))
        if kind == "photo":
            name = "OneStandsOut" if split == "tune" else "Path"
            image = photos.crop(name, rng_seq, rng_seq.uniform(3.0, 6.0))
            text, _ = ground("photo", rng_seq, "GROUND_IMAGE")
            source = name
        else:
            text, _ = ground(kind, rng_seq)
            image = None
            source = "sequence-%d" % s
        light = lights(rng_seq, rng_seq.uniform(0, 2 * math.pi), math.radians(rng_seq.uniform(35, 65)))
        r0 = rng_seq.uniform(7, 18)
        x0, y0 = whole_circle(rng_seq, r0)
        vx, vy = rng_seq.uniform(-2.5, 2.5), rng_seq.uniform(-2, 2)
        colour = [rng_seq.uniform(0.6, 0.95) for _ in range(3)] if what == "disc" else [0.08, 0.07, 0.06]
        prior = None
        for f in range(12):
            r = r0 * (1 + 0.01 * f)
            x = min(max(x0 + vx * f, r + 1), W - r - 1)
            y = min(max(y0 + vy * f, r + 1), H - r - 1)
            obj = coin(x, y, r, random.Random(s)) if what == "coin" else disc(x, y, r, colour, 0.6)
            truth = (x, y, r)
            items.append(("sequence", source, split, camera() + text + light + obj, image, truth, prior))
            prior = to_trailer(truth)
    return items


# More tuning frames of the kinds that are hardest to get right, made after
# everything above from a seed of their own, so that the frames before them
# (both halves) stay exactly as they were.
EXTRA_TUNING = {"cut coins": 60, "ball": 36, "lit sphere": 24, "coin": 24}

# Coins cut by the edge on photographs are the hardest of all: their rims
# meet the photographs' own edges. Still more tuning frames of them, after
# everything above and from a seed of their own.
EXTRA_PHOTO_CUT_COINS = 48

# More checking frames of the kinds with the fewest, so that their rates
# rest on more than a dozen or two frames each; made after everything above
# from seeds of their own, never looked at while tuning.
EXTRA_CHECKING = {"cut coins": 40, "ball": 24, "lit sphere": 20, "occluded": 12, "coin": 16}
EXTRA_CHECKING_PHOTO_CUT_COINS = 16

# More tuning frames without a round object, cut from pictures of faint
# patterns and soft gradients (triangles, hexagons, waves) that none of the
# frames above use: on such ground a loosened check finds circles that are
# not there, and the four tuning photographs alone seldom show it. Made last,
# from seeds of their own.
EXTRA_TUNING_EMPTY_PICTURES = ["Altai", "Cascade", "Elarun", "Flow", "IceCold", "Opal", "PastelHills", "Patak",
                               "Shell", "Volna"]
EXTRA_TUNING_EMPTIES = 120

# A second round of tuning frames of the hardest kinds: by the time the first
# round had been tuned on for long, the finder missed none of its balls and
# answered none of its cut coins wrong, and no longer showed how it fails on
# frames it has not seen. Made last, from seeds of their own (scenes, photo
# cut coins, camera).
SECOND_TUNING = {"ball": 120, "cut coins": 120, "lit sphere": 48, "coin": 48}
SECOND_TUNING_PHOTO_CUT_COINS = 60
SECOND_TUNING_SEEDS = (909090, 919191, 929292)

# A third round of the same kinds, with more balls and cut coins, for the
# same reason once the second had been tuned on: made last, from seeds of
# its own.
THIRD_TUNING = {"ball": 160, "cut coins": 160, "lit sphere": 48, "coin": 48}
THIRD_TUNING_PHOTO_CUT_COINS = 60
THIRD_TUNING_SEEDS = (939393, 949494, 959595)

# A fourth, mostly balls, once the third had been tuned on.
FOURTH_TUNING = {"ball": 200, "cut coins": 100, "lit sphere": 60, "coin": 20}
FOURTH_TUNING_PHOTO_CUT_COINS = 30
FOURTH_TUNING_SEEDS = (979797, 989898, 999999)

# A fifth, like the fourth, once that had been tuned on.
FIFTH_TUNING = {"ball": 200, "cut coins": 140, "lit sphere": 40, "coin": 20}
FIFTH_TUNING_PHOTO_CUT_COINS = 60
FIFTH_TUNING_SEEDS = (1010101, 1020202, 1030303)

# A sixth, every frame on one of eight photographs that no earlier frame
# uses: soft, bright wallpapers on which a shadow shows dark and whole. On the
# four tuning photographs a ball's dark side or a coin's shadow seldom stands
# out so, and the finder, tuned on them, was sure of wrong circles here (a
# ball's lit part without the dark side its shadow hides, a coin with its
# shadow) far more often than on them.
SIXTH_TUNING_PHOTOS = ["Autumn", "Canopee", "FallenLeaf", "Kokkini", "MilkyWay", "SafeLanding", "Honeywave", "Kay"]
SIXTH_TUNING = {"ball": 160, "lit sphere": 60, "cut coins": 80, "coin": 20}
SIXTH_TUNING_SEEDS = (1111111, 1121212)

# A seventh, balls and cut coins, made once the sixth had been tuned on and
# not tuned on since: fresh frames of the kinds the finder is best at on the
# rounds before, to show how much of that is the tuning's own.
SEVENTH_TUNING = {"ball": 320, "cut coins": 100}
SEVENTH_TUNING_SEEDS = (1313131, 1333333)

# An eighth, frames without a round object only: fresh crops of the tuning
# photographs for tuning and of the checking photographs for checking. The
# finder had been tuned on the first rounds' such frames until it suggested
# nothing on any of them, yet fresh crops of the same photographs drew a
# false suggestion from 3 in 100 (flecks of foliage, pockets of sky between
# clouds); and 42 checking frames cannot tell a rate of 1 in 100 at all.
EIGHTH_EMPTIES = {"tune": 400, "check": 200}
EIGHTH_EMPTIES_SEEDS = (1414141, 1424242)  # crops, camera

# A ninth, for tuning only: crops of five nature photographs of
# mate-backgrounds without a round object in them (leaf veins, dune grass,
# meadow grass, a road under a storm, wooden planks). Soft grass has few
# strong edges yet is texture all over; on 2,000 fresh crops of these the
# finder suggested a speck of radius 2 to 4 on 2.8 %, where the photographs
# of the earlier rounds showed none such.
NINTH_EMPTY_PICTURES = ["Blinds", "Dune", "GreenMeadow", "Storm", "Wood"]
NINTH_EMPTIES = 300
NINTH_EMPTIES_SEEDS = (1515151, 1525252)  # crops, camera

# A tenth, for tuning only: crops of two woodland photographs of
# lomiri-wallpapers-16.04 without a round object in them (a stream among
# mossy rocks under trees, an autumn larch wood above a meadow). No earlier
# tuning photograph is a wood, and on fresh crops of these the finder
# suggested a faint speck of rock, bark, leaves or grass on 5 %, as it did on
# the checking half's woodland path alone.
TENTH_EMPTY_PICTURES = ["life_by_Aitzol_Berasategi", "aitzgorri_by_Aitzol_Berasategi"]
TENTH_EMPTIES = 300
TENTH_EMPTIES_SEEDS = (1616161, 1626262)  # crops, camera

# The later rounds in the order they are appended: kinds, cut coins on the
# tuning photographs, seeds (scenes, those cut coins if any, camera), and the
# photographs every frame is on, if the round has its own.
LATER_ROUNDS = [
    (SECOND_TUNING, SECOND_TUNING_PHOTO_CUT_COINS, SECOND_TUNING_SEEDS, None),
    (THIRD_TUNING, THIRD_TUNING_PHOTO_CUT_COINS, THIRD_TUNING_SEEDS, None),
    (FOURTH_TUNING, FOURTH_TUNING_PHOTO_CUT_COINS, FOURTH_TUNING_SEEDS, None),
    (FIFTH_TUNING, FIFTH_TUNING_PHOTO_CUT_COINS, FIFTH_TUNING_SEEDS, None),
    (SIXTH_TUNING, 0, SIXTH_TUNING_SEEDS, SIXTH_TUNING_PHOTOS),
    (SEVENTH_TUNING, 0, SEVENTH_TUNING_SEEDS, None),
]


def extra_frames(rng, photos, first_number, counts, split, photos_only=False, photo_names=None):
    """Frames of the given kinds on their makers' grounds in turn, or all on
    photographs (the split's own, or `photo_names` when given)."""
    items = []
    number = first_number
    for category, count in counts.items():
        maker, kinds = MAKERS[category]
        for k in range(count):
            kind = "photo" if photos_only or photo_names else kinds[k % len(kinds)]
            text, mean, image, source = ground_for(kind, rng, photos, split, number, photo_names)
            scene, truth = maker(rng, (kind, mean))
            items.append((category, source, split, camera() + text + scene, image, truth, None))
            number += 1
    return items


def tuning_round(photos, first_number, counts, photo_cut_coins, seeds, photo_names):
    """One later round of tuning frames: its scenes from its first seed, then
    its cut coins on the tuning photographs from its second (when it has
    any); its last seed is its camera's."""
    items = extra_frames(random.Random(seeds[0]), photos, first_number, counts, "tune", photo_names=photo_names)
    if photo_cut_coins:
        items += extra_frames(random.Random(seeds[1]), photos, first_number + len(items),
                              {"cut coins": photo_cut_coins}, "tune", photos_only=True)
    return items


def empty_frame(photos, rng, name, split):
    """A frame cut straight from the photograph, at a random scale: no round object in it."""
    image = photos.crop(name, rng, rng.uniform(1.5, 12.0))
    return ("empty photo", name, split, np.asarray(image, dtype=np.float64) / 255.0)


def photo_empties(rng, photos):
    """Frames cut straight from the photographs: no round object in them."""
    items = []
    for k in range(60):
        split = "tune" if k % 2 == 0 else "check"
        name = (TUNING_PHOTOS if split == "tune" else CHECKING_PHOTOS)[(k // 2) % (4 if split == "tune" else 5)]
        items.append(empty_frame(photos, rng, name, split))
    return items


def extra_tuning_empties(rng, photos):
    items = []
    for k in range(EXTRA_TUNING_EMPTIES):
        name = EXTRA_TUNING_EMPTY_PICTURES[k % len(EXTRA_TUNING_EMPTY_PICTURES)]
        items.append(empty_frame(photos, rng, name, "tune"))
    return items


def empties_in_turn(rng, photos, names, count, split):
    """`count` crops of the photographs in turn, for the split."""
    return [empty_frame(photos, rng, names[k % len(names)], split) for k in range(count)]


def eighth_round_empties(rng, photos):
    """Crops of each split's own photographs in turn, like the first empties."""
    items = []
    for split, count in EIGHTH_EMPTIES.items():
        items += empties_in_turn(rng, photos, TUNING_PHOTOS if split == "tune" else CHECKING_PHOTOS, count, split)
    return items


def ninth_round_empties(rng, photos):
    """Crops of the five nature photographs in turn, for tuning."""
    return empties_in_turn(rng, photos, NINTH_EMPTY_PICTURES, NINTH_EMPTIES, "tune")


def tenth_round_empties(rng, photos):
    """Crops of the two woodland photographs in turn, for tuning."""
    return empties_in_turn(rng, photos, TENTH_EMPTY_PICTURES, TENTH_EMPTIES, "tune")


# The rounds of frames without a round object, in the order they are
# appended after the later rounds: each round's crops and its seeds (crops,
# camera).
EMPTIES_ROUNDS = [
    (eighth_round_empties, EIGHTH_EMPTIES_SEEDS),
    (ninth_round_empties, NINTH_EMPTIES_SEEDS),
    (tenth_round_empties, TENTH_EMPTIES_SEEDS),
]


def add_frame(frames, rows, picture, camera_rng, category, source, split, truth=None, prior=None):
    """The picture through the camera, with its true circle (or none) in the
    trailer, and its index row."""
    trailer = to_trailer(truth)
    frames.append(camera_model(picture, camera_rng) + bytes(trailer))
    rows.append(dict(category=category, source=source, split=split, x=trailer[0], y=trailer[1], radius=trailer[2],
                     prior_x=prior[0] if prior else 0, prior_y=prior[1] if prior else 0,
                     prior_radius=prior[2] if prior else 0))


def contact_sheet(frames, rows, path):
    """Each frame at twice its size with its true circle drawn, for a look by eye."""
    per_row = 12
    sheet = Image.new("RGB", (per_row * (2 * W + 4), ((len(frames) + per_row - 1) // per_row) * (2 * H + 4)))
    for i, (data, row) in enumerate(zip(frames, rows)):
        a = np.frombuffer(data[:W * H * 2], dtype=np.uint8).reshape(H, W * 2)
        y = a[:, 1::2].astype(np.float64)
        cb = np.repeat(a[:, 0::4], 2, axis=1).astype(np.float64) - 128
        cr = np.repeat(a[:, 2::4], 2, axis=1).astype(np.float64) - 128
        r = y + 1.402 * cr
        b = y + 1.772 * cb
        g = (y - 0.299 * r - 0.114 * b) / 0.587
        img = Image.fromarray(np.clip(np.dstack([r, g, b]), 0, 255).astype(np.uint8)).resize((2 * W, 2 * H),
                                                                                            Image.NEAREST)
        draw = ImageDraw.Draw(img)
        if int(row["radius"]) > 0:
            cx, cy, cr_ = (2 * int(row["x"]) + 1, 2 * int(row["y"]) + 1, 2 * int(row["radius"]))
            draw.ellipse((cx - cr_, cy - cr_, cx + cr_, cy + cr_), outline=(255, 0, 255))
        sheet.paste(img, ((i % per_row) * (2 * W + 4), (i // per_row) * (2 * H + 4)))
    sheet.save(path)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    out = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "tests", "circle_finder", "real_set")
    sheet = sys.argv[sys.argv.index("--sheet") + 1] if "--sheet" in sys.argv else None
    os.makedirs(out, exist_ok=True)
    rng = random.Random(SEED)
    photos = Photos()
    items = plan(rng, photos)
    empties = photo_empties(rng, photos)
    first = len(items) + len(empties)
    extras = extra_frames(random.Random(SEED + 2), photos, first, EXTRA_TUNING, "tune")
    extras += extra_frames(random.Random(SEED + 4), photos, first + len(extras), {"cut coins": EXTRA_PHOTO_CUT_COINS},
                           "tune", photos_only=True)
    checks_rng = random.Random(SEED + 5)
    checks = extra_frames(checks_rng, photos, first + len(extras), EXTRA_CHECKING, "check")
    checks += extra_frames(checks_rng, photos, first + len(extras) + len(checks),
                           {"cut coins": EXTRA_CHECKING_PHOTO_CUT_COINS}, "check", photos_only=True)
    first_second = first + len(extras) + len(checks) + EXTRA_TUNING_EMPTIES
    rounds = []  # each later round's frames and its camera's seed
    first_round = first_second
    for counts, photo_cut_coins, seeds, photo_names in LATER_ROUNDS:
        round_items = tuning_round(photos, first_round, counts, photo_cut_coins, seeds, photo_names)
        rounds.append((round_items, seeds[-1]))
        first_round += len(round_items)
    later_rounds = [item for round_items, _ in rounds for item in round_items]
    with multiprocessing.Pool(os.cpu_count()) as pool:
        pictures = pool.map(render, [(scene, image)
                                     for (_, _, _, scene, image, _, _) in items + extras + checks + later_rounds],
                            chunksize=4)
    frames, rows = [], []
    camera_rng = random.Random(SEED + 1)
    for (category, source, split, _, _, truth, prior), picture in zip(items, pictures[:len(items)]):
        add_frame(frames, rows, picture, camera_rng, category, source, split, truth, prior)
    for category, source, split, picture in empties:
        add_frame(frames, rows, picture, camera_rng, category, source, split)
    for later, camera_seed, first in ((extras, SEED + 3, len(items)), (checks, SEED + 6, len(items) + len(extras))):
        later_camera_rng = random.Random(camera_seed)
        for (category, source, split, _, _, truth, _), picture in zip(later, pictures[first:first + len(later)]):
            add_frame(frames, rows, picture, later_camera_rng, category, source, split, truth)
    later_camera_rng = random.Random(SEED + 8)
    for category, source, split, picture in extra_tuning_empties(random.Random(SEED + 7), photos):
        add_frame(frames, rows, picture, later_camera_rng, category, source, split)
    assert len(frames) == first_second
    # Each later round through a camera of its own seed, appended in turn.
    rendered = len(items) + len(extras) + len(checks)
    for later, camera_seed in rounds:
        round_camera_rng = random.Random(camera_seed)
        for (category, source, split, _, _, truth, _), picture in zip(later, pictures[rendered:rendered + len(later)]):
            add_frame(frames, rows, picture, round_camera_rng, category, source, split, truth)
        rendered += len(later)
    for round_empties, (crops_seed, camera_seed) in EMPTIES_ROUNDS:
        round_camera_rng = random.Random(camera_seed)
        for category, source, split, picture in round_empties(random.Random(crops_seed), photos):
            add_frame(frames, rows, picture, round_camera_rng, category, source, split)
    with open(os.path.join(out, "frames.bin"), "wb") as f:
        for data in frames:
            assert len(data) == FRAME_BYTES
            f.write(data)
    with open(os.path.join(out, "index.csv"), "w", newline="") as f:
        writer = csv.DictWriter(f, fieldnames=["number", "category", "source", "split", "x", "y", "radius",
                                               "prior_x", "prior_y", "prior_radius"], lineterminator="\n")
        writer.writeheader()
        for n, row in enumerate(rows):
            writer.writerow(dict(number=n, **row))
    if sheet:
        contact_sheet(frames, [dict(r) for r in rows], sheet)
    print("Wrote %d frames to %s" % (len(frames), out))


if __name__ == "__main__":
    main()
