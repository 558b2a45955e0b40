#!/usr/bin/python3
"""Draw and synthesise every art and sound asset of Glimmet from code.

Run from anywhere:  /usr/bin/python3 tools/make_assets.py
Needs the packages in scripts/packages-assets.txt (python3-pil, sox, lame,
fonts-dejavu-core); writes into assets/.
All randomness uses fixed seeds (sox runs with -R), so a rerun gives the
same files.
"""
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
CLEAR = (0, 0, 0, 0)


# ---------------------------------------------------------------- helpers
def canvas(w, h):
    return Image.new("RGBA", (w, h), CLEAR)


def box(im, x0, y0, x1, y1, c):
    """Filled rectangle; both corners inclusive, as pixel art is planned."""
    ImageDraw.Draw(im).rectangle((x0, y0, x1, y1), fill=c)


def outline(im, c, solid=128):
    """Paint c on every see-through pixel touching a solid one: the dark rim
    keeps small sprites readable on the bright sky and on grass."""
    w, h = im.size
    src, out = im.load(), im.copy()
    dst = out.load()
    for y in range(h):
        for x in range(w):
            if src[x, y][3] >= solid:
                continue
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if 0 <= nx < w and 0 <= ny < h and src[nx, ny][3] >= solid:
                    dst[x, y] = c
                    break
    return out


def from_rows(rows, palette):
    """Sprite from text rows, one character per pixel ('.' is clear)."""
    im = canvas(len(rows[0]), len(rows))
    px = im.load()
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != ".":
                px[x, y] = palette[ch]
    return im


def save(im, rel):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    im.save(path, optimize=True)
    print("wrote", rel, "%dx%d" % im.size)


# ------------------------------------------------------------- the player
SKIN, SKIN_D = (247, 204, 166, 255), (221, 160, 122, 255)
HAIR, HAIR_L = (112, 62, 30, 255), (158, 96, 46, 255)
SHIRT, SHIRT_L, SHIRT_D = (216, 62, 50, 255), (242, 112, 82, 255), (160, 38, 40, 255)
PANTS, PANTS_D = (56, 68, 128, 255), (38, 44, 88, 255)
SHOE, SHOE_L = (74, 46, 32, 255), (112, 74, 50, 255)
EYE, INK, BLUSH = (38, 28, 42, 255), (30, 20, 26, 255), (240, 150, 140, 255)


def stev_legs(im, lift_l, lift_r):
    box(im, 11, 31, 20, 34, PANTS)                  # hips, above the split
    for x0, lift in ((11, lift_l), (17, lift_r)):
        foot = 42 - lift                            # a lifted foot sits higher
        box(im, x0, 31, x0 + 3, foot - 1, PANTS)
        box(im, x0 + 3, 35, x0 + 3, foot - 1, PANTS_D)
        box(im, x0 - (x0 == 11), foot, x0 + 3 + (x0 == 17), foot + 2, SHOE)
        box(im, x0, foot, x0 + 1, foot, SHOE_L)


def stev_arms(im, dy, swing):
    # swing +1: right arm forward (hangs a pixel lower), left arm back
    for x0, reach, inner in ((7, -swing, 9), (22, swing, 22)):
        end = 27 + dy + reach
        box(im, x0, 20 + dy, x0 + 2, 23 + dy, SHIRT)            # short sleeve
        box(im, inner, 21 + dy, inner, 23 + dy, SHIRT_D)        # apart from body
        box(im, x0, 24 + dy, x0 + 2, end + 1, SKIN)             # forearm, hand
        box(im, inner, 24 + dy, inner, end, SKIN_D)


STEV_BODY = [  # (x0, y0, x1, y1, colour), drawn in order
    (10, 21, 11, 29, SHIRT_L), (20, 21, 21, 29, SHIRT_D),   # lit from the left
    (14, 19, 17, 19, SKIN), (15, 20, 16, 20, SKIN),         # open collar
    (10, 30, 21, 30, SHOE), (15, 30, 16, 30, (226, 190, 80, 255)),  # belt
]
STEV_FACE = [
    (10, 3, 21, 8, HAIR), (10, 9, 11, 9, HAIR), (14, 9, 16, 9, HAIR),  # fringe
    (20, 9, 21, 9, HAIR), (10, 10, 10, 12, HAIR), (21, 10, 21, 12, HAIR),
    (13, 4, 17, 4, HAIR_L), (12, 5, 13, 5, HAIR_L),                    # shine
    (13, 12, 13, 13, EYE), (18, 12, 18, 13, EYE),
    (12, 15, 12, 15, BLUSH), (19, 15, 19, 15, BLUSH), (15, 16, 16, 16, SKIN_D),
]


def stev_upper(im, dy):
    d = ImageDraw.Draw(im)
    d.rounded_rectangle((10, 19 + dy, 21, 30 + dy), 2, fill=SHIRT)
    d.rounded_rectangle((9, 2 + dy, 22, 16 + dy), 5, fill=HAIR)    # back hair
    d.rounded_rectangle((10, 6 + dy, 21, 18 + dy), 4, fill=SKIN)   # face
    for x0, y0, x1, y1, c in STEV_BODY + STEV_FACE:
        box(im, x0, y0 + dy, x1, y1 + dy, c)


def stev_frame(step):
    """Walk cycle: 0 and 2 stand, 1 lifts the left foot, 3 the right one."""
    lift_l, lift_r = (3 if step == 1 else 0), (3 if step == 3 else 0)
    dy = -1 if step in (1, 3) else 0    # the body rises while passing a foot
    swing = {1: 1, 3: -1}.get(step, 0)
    im = canvas(32, 48)
    stev_legs(im, lift_l, lift_r)
    stev_arms(im, dy, swing)
    stev_upper(im, dy)
    im = outline(im, INK)
    shadow = canvas(32, 48)             # soft ground shadow under the feet
    ImageDraw.Draw(shadow).ellipse((8, 42, 23, 47), fill=(0, 0, 0, 64))
    return Image.alpha_composite(shadow, im)


# -------------------------------------------------------------- oak trees
BARK = [(78, 48, 28, 255), (116, 76, 42, 255), (150, 102, 58, 255)]
BARK_INK = (46, 28, 18, 255)
GREENS = {   # shadow, mid, light, highlight, outline
    "summer": [(34, 98, 44), (56, 140, 52), (92, 178, 62), (150, 214, 86), (20, 54, 30)],
    "sunny": [(58, 112, 40), (92, 152, 46), (134, 190, 58), (190, 226, 96), (34, 62, 26)],
    "deep": [(22, 82, 52), (36, 118, 62), (66, 156, 74), (118, 196, 104), (14, 46, 34)],
}


def oak_trunk(im, rng, cx, w, top, hole):
    x0, x1 = cx - w // 2, cx + (w + 1) // 2 - 1
    for y in range(top, 61):
        flare = (y >= 57) + (y >= 59)                # roots spread at the base
        for x in range(x0 - flare, x1 + flare + 1):
            tone = 2 if x < x0 + 2 else 0 if x > x1 - 2 else 1
            im.putpixel((x, y), BARK[tone])
    for _ in range(w):                               # vertical bark grooves
        x, y = rng.randint(x0 + 1, x1 - 1), rng.randint(top, 54)
        box(im, x, y, x, y + rng.randint(2, 5), BARK[0])
    if hole:
        box(im, cx - 1, 51, cx, 53, (40, 24, 16, 255))   # knot hole
        box(im, cx - 1, 54, cx, 54, BARK[2])


def oak_crown(rng, blobs, greens):
    """Overlapping leafy balls lit from the upper left, back to front, so each
    front ball throws a darker edge on the one behind it."""
    top = min(cy - r for _, cy, r in blobs)
    bottom = max(cy + r for _, cy, r in blobs)
    tone = {}
    for cx, cy, r in blobs:
        for y in range(max(0, cy - r), min(64, cy + r + 1)):
            for x in range(max(0, cx - r), min(64, cx + r + 1)):
                # (r - 0.5) gives round edges without one-pixel nubs
                if (x - cx) ** 2 + (y - cy) ** 2 > (r - 0.5) ** 2:
                    continue
                nx, ny = (x - cx) / r, (y - cy) / r
                lit = -(0.55 * nx + 0.83 * ny) - 0.5 * (y - top) / (bottom - top)
                lit += rng.uniform(-0.12, 0.12)
                tone[x, y] = 3 if lit > 0.45 else 2 if lit > 0.0 else 1 if lit > -0.55 else 0
    spots = sorted(tone)
    for _ in range(len(spots) // 9):                 # small leaf clusters
        x, y = rng.choice(spots)
        t = tone[x, y]
        t = min(3, t + 1) if rng.random() < 0.5 else max(0, t - 1)
        for p in ((x, y), (x + 1, y), (x, y + 1)):
            if p in tone:
                tone[p] = t
    im = canvas(64, 64)
    for p, t in tone.items():
        im.putpixel(p, greens[t] + (255,))
    return outline(im, greens[4] + (255,))


def oak(seed, blobs, greens, trunk_w, trunk_top, hole=False, cx=32):
    """One oak: ground shadow, outlined trunk, then the crown on top."""
    rng = random.Random(seed)
    im = canvas(64, 64)
    ImageDraw.Draw(im).ellipse((cx - 15, 56, cx + 15, 63), fill=(0, 0, 0, 60))
    trunk = canvas(64, 64)
    oak_trunk(trunk, rng, cx, trunk_w, trunk_top, hole)
    im.alpha_composite(outline(trunk, BARK_INK))
    crown = oak_crown(rng, blobs, GREENS[greens])
    # the crown shades the top of the trunk just beneath it
    for x in range(64):
        ys = [y for y in range(64) if crown.getpixel((x, y))[3]]
        for y in range(max(ys) + 1, max(ys) + 3) if ys else ():
            if y < 64 and trunk.getpixel((x, y)) in BARK[1:]:
                im.putpixel((x, y), BARK[0])
    im.alpha_composite(crown)
    return im


OAKS = [  # (seed, blobs (x, y, radius), palette, trunk width, trunk top, hole)
    (11, [(32, 22, 17), (17, 30, 11), (47, 30, 11), (23, 14, 10), (42, 14, 10),
          (32, 37, 11), (21, 40, 8), (43, 40, 8)], "summer", 8, 40, False),
    (22, [(19, 26, 13), (45, 24, 14), (32, 15, 12), (10, 34, 8), (54, 33, 8),
          (32, 33, 12), (22, 39, 8), (42, 38, 9)], "sunny", 10, 40, False),
    (33, [(30, 20, 14), (36, 12, 10), (22, 28, 11), (42, 28, 12), (29, 37, 10),
          (45, 39, 7), (16, 38, 6)], "deep", 7, 42, True),
]


# ------------------------------------------------------------ small items
BEE_INK, WING_EDGE = (30, 20, 22, 255), (96, 128, 160, 235)


def wing(xy):
    """A pale see-through wing (the sky shows through) with a crisp edge."""
    im = canvas(21, 17)
    ImageDraw.Draw(im).ellipse(xy, fill=(236, 248, 255, 165), outline=WING_EDGE)
    im.putpixel((xy[0] + 2, xy[1] + 2), (255, 255, 255, 230))   # glint
    return im


def bee():
    """21x17 bee facing right: striped body, black head, two wings."""
    body = canvas(21, 17)
    d = ImageDraw.Draw(body)
    d.ellipse((2, 5, 16, 14), fill=(250, 196, 36, 255))
    box(body, 4, 6, 12, 7, (255, 234, 120, 255))            # lit back
    box(body, 3, 12, 15, 14, (208, 140, 22, 255))           # shaded belly
    for x in (2, 5, 6, 9, 10):                              # black bands
        for y in range(17):
            if body.getpixel((x, y))[3]:
                body.putpixel((x, y), BEE_INK)
    d.ellipse((14, 6, 19, 12), fill=BEE_INK)                # head
    body.putpixel((17, 8), (255, 255, 255, 255))            # eye shine
    body.putpixel((1, 10), (70, 50, 40, 255))               # stinger
    body.putpixel((0, 10), (70, 50, 40, 255))
    for x, y in ((18, 5), (19, 4), (20, 3)):                # antenna
        body.putpixel((x, y), BEE_INK)
    for x in (6, 9, 12):                                    # legs
        body.putpixel((x, 16), BEE_INK)
    body = outline(body, BEE_INK)
    im = wing((3, 0, 10, 6))                                # far wing behind
    im.alpha_composite(body)
    im.alpha_composite(wing((8, 0, 15, 6)))                 # near wing over
    return im


LEAF_ROWS = [
    ".....kkk",
    "...kkLLk",
    "..kLLgdk",
    ".kLggdgk",
    ".kgdggk.",
    ".kdggk..",
    ".dkkk...",
    "d.......",
]
LEAF_PAL = {"k": (28, 74, 30, 255), "L": (140, 210, 80, 255),
            "g": (74, 162, 58, 255), "d": (44, 110, 40, 255)}


def planks(seed, base, joints):
    """Four 4-px boards with dark seams, grain streaks and a nail at each end
    of every board; joints are staggered so the tile repeats cleanly."""
    rng = random.Random(seed)
    r, g, b = base
    light, dark = (r + 22, g + 22, b + 20), (r - 32, g - 32, b - 26)
    seam, nail = (r - 86, g - 78, b - 56), (70, 64, 64)
    im = Image.new("RGBA", (16, 16), base + (255,))
    for i, j in enumerate(joints):
        y = i * 4
        box(im, 0, y, 15, y, light + (255,))           # lit upper edge
        box(im, 0, y + 3, 15, y + 3, seam + (255,))    # gap to the next board
        box(im, j, y, j, y + 2, seam + (255,))         # board end
        for _ in range(3):                             # wood grain
            x, gy = rng.randint(0, 15), y + rng.randint(1, 2)
            for k in range(rng.randint(2, 5)):
                if (x + k) % 16 != j:
                    im.putpixel(((x + k) % 16, gy), dark + (255,))
        for nx in ((j - 2) % 16, (j + 2) % 16):
            im.putpixel((nx, y + 1), nail + (255,))
            im.putpixel((nx, y + 2), (nail[0] - 30,) * 3 + (255,))
    return im


def log_end():
    """A log seen end-on: a ring of cracked bark round a cut face with
    growth rings (the dark lines) and a dark pith."""
    rng = random.Random(7)
    bark, bark_d, bark_l = (104, 70, 40), (68, 44, 26), (138, 96, 58)
    rings = [(140, 94, 50), (226, 190, 132), (182, 134, 80), (226, 190, 132),
             (190, 142, 88), (238, 208, 154)]
    im = canvas(16, 16)
    for x in range(16):
        for y in range(16):
            dx, dy = x - 7.5, y - 7.5
            d = (dx * dx + dy * dy) ** 0.5
            ridge = int((math.atan2(dy, dx) + math.pi) * 16 / math.pi + d) % 4
            if d < 5.7:
                c = rings[int(d)]
            elif d < 6.6:
                c = bark_d                            # dark rim of the cut
            elif ridge == 0 or rng.random() < 0.1:
                c = bark_d                            # cracks in the bark
            elif ridge == 2:
                c = bark_l
            else:
                c = bark
            corner = min(x, 15 - x) + min(y, 15 - y) < 2    # rounded, keeps bark RGB
            im.putpixel((x, y), bark + (0,) if corner else c + (255,))
    return im


def icon():
    """A round oak with a bee at its crown and a glimmer of gold sparkles."""
    im = oak(44, [(32, 27, 15), (14, 31, 10), (50, 31, 10), (22, 16, 10),
                  (41, 15, 11), (32, 39, 10), (20, 39, 8), (44, 40, 8)], "summer", 9, 44)
    im.alpha_composite(bee(), (43, 1))
    for x, y in ((6, 7), (58, 27), (7, 50)):
        for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            im.putpixel((x + dx, y + dy), (246, 196, 40, 255))
        im.putpixel((x, y), (255, 255, 230, 255))
    return im


ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICON_DIR = os.path.join(ROOT, "packaging", "icons")
BEE_YELLOW, WING = (250, 196, 36, 255), (236, 248, 255, 230)

# The bee where a few pixels must still read as one: yellow and black bands,
# a pale wing above, a black head to the right.
SMALL_BEES = {
    16: ["..ww...",
         ".wwww..",
         "kyykyyk",
         "kyykyyk",
         ".kkkkk."],
    24: ["...ww....",
         "..wwww...",
         "..wwww...",
         "kkkkkkkk.",
         "kyykyykkk",
         "kyykyykkk",
         "kyykyykkk",
         ".kkkkkkk."],
}
SMALL_BEE_PAL = {"k": BEE_INK, "y": BEE_YELLOW, "w": WING}


def icon_tree(size):
    """A round oak drawn on a size x size grid: a crown of three lit balls over a
    trunk, every measure a share of the size, so each size gets its own pixels."""
    s = size / 64
    im = canvas(size, size)
    ImageDraw.Draw(im).ellipse((round(17 * s), round(56 * s), round(47 * s) - 1, round(63 * s) - 1),
                               fill=(0, 0, 0, 60))
    trunk = canvas(size, size)
    x0, x1 = round(27.5 * s), max(round(27.5 * s) + 1, round(36.5 * s) - 1)
    for y in range(round(40 * s), round(60 * s)):
        for x in range(x0, x1 + 1):
            tone = 2 if x < x0 + max(1, round(2 * s)) else 0 if x > x1 - max(1, round(2 * s)) else 1
            trunk.putpixel((x, y), BARK[tone])
    im.alpha_composite(outline(trunk, BARK_INK))
    greens = GREENS["summer"]
    blobs = [(32, 27, 15), (14, 31, 10), (50, 31, 10), (22, 16, 10), (41, 15, 11),
             (32, 39, 10), (20, 39, 8), (44, 40, 8)]
    top = min(cy - r for _, cy, r in blobs) * s
    bottom = max(cy + r for _, cy, r in blobs) * s
    crown = canvas(size, size)
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            best = None
            for cx, cy, r in blobs:     # the last ball that holds the pixel is in front
                cx, cy, r = cx * s, cy * s, r * s
                if (px - cx) ** 2 + (py - cy) ** 2 <= (r - 0.3) ** 2:
                    best = (cx, cy, r)
            if best is None:
                continue
            cx, cy, r = best
            lit = -(0.55 * (px - cx) / r + 0.83 * (py - cy) / r) - 0.5 * (py - top) / (bottom - top)
            t = 3 if lit > 0.45 else 2 if lit > 0.0 else 1 if lit > -0.55 else 0
            crown.putpixel((x, y), greens[t] + (255,))
    im.alpha_composite(outline(crown, greens[4] + (255,)))
    return im


def icon_at(size):
    """The desktop's icon at one size: the oak with the bee at its crown."""
    if size == 64:
        return icon()
    im = icon_tree(size)
    if size <= 32:
        rows = SMALL_BEES[min(size, 24)]
        im.alpha_composite(from_rows(rows, SMALL_BEE_PAL), (size - len(rows[0]), 0))
        return im
    # Larger sizes: the bee's own pixel art, each pixel a square of the size's share.
    scale = max(1, size // 64)
    b = bee()
    b = b.resize((b.width * scale, b.height * scale), Image.NEAREST)
    im.alpha_composite(b, (size - b.width - size // 64, size // 64))
    s = size / 64
    for x, y in ((6, 7), (58, 27), (7, 50)):      # the gold sparkles
        x, y, arm = round(x * s), round(y * s), max(1, round(s))
        box(im, x - arm, y, x + arm, y, (246, 196, 40, 255))
        box(im, x, y - arm, x, y + arm, (246, 196, 40, 255))
        im.putpixel((x, y), (255, 255, 230, 255))
    return im


def draw_icons():
    os.makedirs(ICON_DIR, exist_ok=True)
    for size in ICON_SIZES:
        path = os.path.join(ICON_DIR, "glimmet-%d.png" % size)
        icon_at(size).save(path, optimize=True)
        print("wrote", os.path.relpath(path, ROOT), "%dx%d" % (size, size))


def draw_all():
    for i in range(4):
        save(stev_frame(i), "stev/idle/%d.png" % (i + 1))
    for i, tree in enumerate(OAKS):
        save(oak(*tree), "oak_trees/%d.png" % (i + 1))
    save(bee(), "bee/idle/1.png")
    save(from_rows(LEAF_ROWS, LEAF_PAL), "leaf.png")
    # block textures are saved without alpha: they are always fully opaque
    save(planks(5, (200, 156, 98), (10, 4, 13, 7)).convert("RGB"), "plank-bottom.png")
    save(planks(6, (216, 178, 120), (6, 12, 2, 9)).convert("RGB"), "plank-top.png")
    save(log_end(), "log.png")
    save(icon(), "icon/glimmet.png")


# ----------------------------------------------------------------- sounds
def sox(tmp, cmd):
    """Run one sox command line inside tmp; -R fixes the noise/dither seed."""
    subprocess.run(["sox", "-R"] + cmd.split(), cwd=tmp, check=True)


SYNTH = "-r 44100 -c 1 -n -b 16"   # a new mono 44.1 kHz clip from synth


def axe(tmp, out):
    """Chop: a falling low sine thunk, a brown-noise body, a short crack and
    three wooden resonances rung by a tiny click through narrow bandpasses."""
    sox(tmp, SYNTH + " click.wav synth 0.003 whitenoise fade 0 0.003 0.0025")
    for name, freq, q in (("k1", 620, 50), ("k2", 1040, 40), ("k3", 1730, 30)):
        sox(tmp, "click.wav %s.wav pad 0 0.3 bandpass %d %dq gain -n -1" % (name, freq, q))
    sox(tmp, SYNTH + " thunk.wav synth 0.2 sine 160:60 fade l 0.001 0.2 0.19 gain -n -1")
    sox(tmp, SYNTH + " crack.wav synth 0.015 whitenoise gain -6 highpass 1500"
        " fade 0 0.015 0.014 gain -n -1")
    sox(tmp, SYNTH + " body.wav synth 0.1 brownnoise lowpass 600"
        " fade l 0.001 0.1 0.095 gain -n -1")
    sox(tmp, "-m -v 0.22 k1.wav -v 0.15 k2.wav -v 0.07 k3.wav -v 0.3 thunk.wav"
        " -v 0.1 crack.wav -v 0.16 body.wav %s highpass 45 fade 0 -0 0.04"
        " gain -n -4" % out)


def walking(tmp, out):
    """Four soft steps on grass, 0.4 s apart so the clip loops evenly: each is
    a low muffled thud plus a crunchy rustle (tremolo-chopped pink noise).
    Every step reads another stretch of one noise take, so none repeat."""
    sox(tmp, SYNTH + " noise.wav synth 5 pinknoise")
    for i, (at, level) in enumerate(((0.0, -1), (0.7, -3), (1.3, -2), (2.0, -4))):
        sox(tmp, "noise.wav thud.wav trim %.1f 0.08 lowpass 350 highpass 60"
            " fade h 0.006 0.08 0.06 gain -n -3" % at)
        sox(tmp, "noise.wav rustle.wav trim %.1f 0.16 bandpass 3000 0.8q"
            " tremolo 38 70 fade h 0.012 0.16 0.12 gain -n -9" % (at + 1.9))
        # the 0.16 s step goes at 0.4 * i inside 1.6 s of silence
        sox(tmp, "-m thud.wav rustle.wav step%d.wav gain -n %d pad %.2f %.2f"
            % (i, level, 0.4 * i, 1.44 - 0.4 * i))
    sox(tmp, "-m step0.wav step1.wav step2.wav step3.wav %s gain -n -5" % out)


def make_sounds():
    with tempfile.TemporaryDirectory() as tmp:
        for name, synth in (("axe", axe), ("walking", walking)):
            synth(tmp, name + ".wav")
            mp3 = os.path.join(ASSETS, "sounds", name + ".mp3")
            os.makedirs(os.path.dirname(mp3), exist_ok=True)
            subprocess.run(["lame", "--quiet", "-m", "m", "-b", "128", "--noreplaygain",
                            os.path.join(tmp, name + ".wav"), mp3], check=True)
            print("wrote sounds/%s.mp3" % name)


# ------------------------------------------------------------ font, licence
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

LICENSE = """# Glimmet assets

Every image and sound in this folder, except `fonts/`, was drawn or
synthesised from code by `tools/make_assets.py` for Glimmet; nothing was
copied from elsewhere. Regenerate them with
`/usr/bin/python3 tools/make_assets.py`.

To the extent possible under law, the Glimmet authors dedicate these
generated assets to the public domain (CC0 1.0), so they fit whatever licence
the rest of Glimmet uses: use them for anything, no attribution required.

`fonts/DejaVuSans.ttf` is the DejaVu Sans font from Debian's fonts-dejavu-core
package, under its own free licence, in `fonts/LICENSE-DejaVu.txt`.
"""


FONT_LICENSE = os.path.join(ASSETS, "fonts", "LICENSE-DejaVu.txt")


def copy_font():
    if not os.path.isfile(FONT):
        sys.exit("missing %s: install the Debian package fonts-dejavu-core" % FONT)
    # DejaVu's own licence text is kept in the tree: Debian's copyright file, which quotes
    # only part of it and adds its packaging's, is not it.
    if not os.path.isfile(FONT_LICENSE):
        sys.exit("missing %s, DejaVu's licence" % FONT_LICENSE)
    os.makedirs(os.path.join(ASSETS, "fonts"), exist_ok=True)
    shutil.copyfile(FONT, os.path.join(ASSETS, "fonts", "DejaVuSans.ttf"))
    with open(os.path.join(ASSETS, "LICENSE-assets.md"), "w") as f:
        f.write(LICENSE)
    print("wrote fonts/ and LICENSE-assets.md")


def main():
    for tool in ("sox", "lame"):
        if not shutil.which(tool):
            sys.exit("missing %s: install the Debian package %s" % (tool, tool))
    copy_font()
    draw_all()
    draw_icons()
    make_sounds()


if __name__ == "__main__":
    main()
