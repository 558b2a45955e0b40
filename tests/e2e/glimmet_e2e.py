#!/usr/bin/python3
"""Plays the real game in its own Xvfb display, like a player with keyboard and mouse.

Usage: glimmet_e2e.py --game BIN --assets DIR --docs DIR JOURNEY
Each journey starts its own X server and game, so journeys can run in parallel.
With GLIMMET_UPDATE_DOCS=1 the menu and play journeys also write the screenshots in DIR.
"""

import argparse
import os
import pty
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

try:
    from Xlib import X, display as xdisplay, protocol
except ImportError:
    sys.exit("python3-xlib is missing (Debian package python3-xlib)")

SKY = (0, 255, 247)
WINDOW_W, WINDOW_H = 1920, 1080
DEADLINE = 10.0
HOLD = 0.07  # seconds between press and release, as a finger would


class JourneyFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise JourneyFailure(message)


def wait_for(what, probe, deadline=DEADLINE, interval=0.05):
    """Polls probe() until it gives a true value; fails with `what` after the deadline."""
    end = time.monotonic() + deadline
    last = None
    while True:
        last = probe()
        if last:
            return last
        if time.monotonic() > end:
            raise JourneyFailure(f"timed out waiting for {what}")
        time.sleep(interval)


# ---------------------------------------------------------------- images

def read_png(path):
    """Decodes an 8-bit, non-interlaced RGB or RGBA PNG into (width, height, rows of RGBA tuples)."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    check(depth == 8 and colour in (2, 6) and interlace == 0, f"{path}: unsupported PNG layout")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) + ((line[x * channels + 3],) if channels == 4 else (255,))
                     for x in range(width)])
        previous = line
    return width, height, rows


def write_png(path, width, height, rgb):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    stride = width * 3
    raw = b"".join(b"\x00" + rgb[y * stride:(y + 1) * stride] for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


class Shot:
    """One screenshot of the game window, RGB."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def px(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def count(self, x0, x1, y0, y1, test):
        """Pixels in the inclusive box that pass test(rgb)."""
        return sum(1 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if test(self.px(x, y)))

    def save(self, path):
        write_png(path, self.width, self.height, bytes(self.rgb))


def is_white(p):
    return min(p) >= 240


def is_grey(p):
    return max(p) - min(p) <= 6  # blending rounds channels apart by a step or two


def dimmed(p):
    return max(p) < 100


# ---------------------------------------------------------------- audio

class DiskAudio:
    """The game's audio as SDL's disk driver records it: raw 44100 Hz, signed 16-bit, stereo."""

    def __init__(self, path):
        self.path = path

    def size(self):
        try:
            return os.path.getsize(self.path)
        except FileNotFoundError:
            return 0

    def loudest(self, start, end=None):
        with open(self.path, "rb") as f:
            f.seek(start)
            data = f.read() if end is None else f.read(end - start)
        data = data[:len(data) // 2 * 2]
        if not data:
            return 0
        return max(abs(s) for (s,) in struct.iter_unpack("<h", data))


SILENT = 8  # below this a sample is silence


# ---------------------------------------------------------------- the game in its display

class Session:
    def __init__(self, workdir):
        self.workdir = workdir
        self.lines = []
        self.lock = threading.Lock()
        self.xvfb = None
        self.game = None
        self.x = None

    def start(self, game):
        for tool in ("Xvfb", "xdotool"):
            if shutil.which(tool) is None:
                raise JourneyFailure(f"{tool} is missing (Debian packages xvfb, xdotool)")
        self._start_x()
        self._start_game(game)

    def _start_x(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.workdir, "xvfb.log"), "w"),
            start_new_session=True)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as r:
            while not number.endswith(b"\n"):
                byte = r.read(1)
                if not byte:
                    raise JourneyFailure("Xvfb did not start")
                number += byte
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("XAUTHORITY", None)
        self.x = xdisplay.Display(self.display)

    def _start_game(self, game):
        self.audio = DiskAudio(os.path.join(self.workdir, "audio.raw"))
        env = dict(self.env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.audio.path)
        env.pop("SDL_VIDEODRIVER", None)
        # A terminal as standard output, so trace lines arrive as they are written.
        master, slave = pty.openpty()
        self.stderr_path = os.path.join(self.workdir, "stderr.txt")
        self.game = subprocess.Popen([game], stdout=slave, stderr=open(self.stderr_path, "w"), stdin=subprocess.DEVNULL,
                                     env=env, cwd=self.workdir, start_new_session=True)
        os.close(slave)
        threading.Thread(target=self._read_lines, args=(master,), daemon=True).start()
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.game.pid)],
                               env=self.env, capture_output=True, text=True, timeout=DEADLINE)
        check(found.returncode == 0 and found.stdout.split(), f"no window of the game: {self.stderr()}")
        self.wid = int(found.stdout.split()[0])
        self.window = self.x.create_resource_object("window", self.wid)
        geometry = self.window.get_geometry()
        check((geometry.width, geometry.height) == (WINDOW_W, WINDOW_H),
              f"window is {geometry.width}x{geometry.height}")

    def _read_lines(self, master):
        pending = b""
        while True:
            try:
                chunk = os.read(master, 4096)
            except OSError:
                break
            if not chunk:
                break
            pending += chunk
            *complete, pending = pending.split(b"\n")
            with self.lock:
                self.lines.extend(line.rstrip(b"\r").decode(errors="replace") for line in complete)
        os.close(master)

    def stdout_lines(self):
        with self.lock:
            return list(self.lines)

    def stderr(self):
        with open(self.stderr_path) as f:
            return f.read()

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True, timeout=DEADLINE)

    def shot(self):
        check(self.game.poll() is None, f"the game ended early: {self.stderr()}")
        image = self.window.get_image(0, 0, WINDOW_W, WINDOW_H, X.ZPixmap, 0xFFFFFFFF)
        bgrx = image.data
        rgb = bytearray(WINDOW_W * WINDOW_H * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = bgrx[2::4], bgrx[1::4], bgrx[0::4]
        return Shot(WINDOW_W, WINDOW_H, rgb)

    def wait_shot(self, what, test, deadline=DEADLINE):
        return wait_for(what, lambda: (lambda s: s if test(s) else None)(self.shot()), deadline)

    # ---- a player's hands
    def point(self, x, y):
        self.xdotool("mousemove", "--window", self.wid, x, y)

    def press(self, button, x=None, y=None):
        if x is not None:
            self.point(x, y)
        self.xdotool("mousedown", button)
        time.sleep(HOLD)
        self.xdotool("mouseup", button)

    def key(self, name, hold=HOLD):
        self.xdotool("keydown", name)
        time.sleep(hold)
        self.xdotool("keyup", name)

    def close(self):
        """Closes the window as a window manager would and returns the exit status."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        message = protocol.event.ClientMessage(window=self.window, client_type=protocols,
                                               data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        self.window.send_event(message, event_mask=X.NoEventMask)
        self.x.flush()
        try:
            return self.game.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise JourneyFailure("the game did not end when its window was closed")

    def stop(self):
        for proc in (self.game, self.xvfb):
            if proc is not None and proc.poll() is None:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
        if self.x is not None:
            try:
                self.x.close()
            except Exception:
                pass


# ---------------------------------------------------------------- shared steps

def main_menu_shown(s):
    return (dimmed(s.px(1800, 150)) and dimmed(s.px(100, 900))
            and all(is_white(s.px(x, y)) for x, y in ((860, 300), (1059, 300), (860, 349), (1059, 349), (870, 325))))


def play_shown(s):
    return s.px(1800, 150) == SKY and s.px(100, 900) == SKY and s.px(960, 200) == SKY


def start_game(game):
    game.wait_shot("the main menu", main_menu_shown)
    game.press(1, 960, 325)
    return game.wait_shot("the undimmed meadow after Start Game", play_shown)


def slot_box(i):
    """Screen box of hot-bar slot i's contents: x0, x1, y0, y1."""
    return 800 + 32 * i + 3, 800 + 32 * i + 27, 1044 + 3, 1044 + 27


def coloured_in_slot(s, i):
    return s.count(*slot_box(i), lambda p: not is_grey(p))


def player_x(s):
    """Mean x of the player's skin colour on the player's row."""
    skin = (247, 204, 166)
    xs = [x for y in range(480, 600) for x in range(WINDOW_W) if s.px(x, y) == skin]
    return sum(xs) / len(xs) if len(xs) > 20 else None


# ---------------------------------------------------------------- journeys

def journey_start(game, args):
    s = game.wait_shot("the main menu", main_menu_shown)
    for x, y in ((1800, 150), (100, 900), (960, 1000)):
        check(max(s.px(x, y)) < 100, f"sky at ({x}, {y}) is {s.px(x, y)}, not dimmed")
    # The button is white exactly on x 860..1059, y 300..349, apart from its black label.
    inside = s.count(860, 1059, 300, 349, is_white)
    check(inside > 0.8 * 200 * 50, f"only {inside} white pixels on the button")
    check(s.count(860, 1059, 300, 349, lambda p: max(p) < 60) > 100, "no dark label on the button")
    for x in range(860, 1060):
        check(is_white(s.px(x, 300)) and is_white(s.px(x, 349)), f"button edge missing at x {x}")
        check(not is_white(s.px(x, 299)) and not is_white(s.px(x, 350)), f"white outside the button at x {x}")
    for y in range(300, 350):
        check(is_white(s.px(860, y)) and is_white(s.px(1059, y)), f"button edge missing at y {y}")
        check(not is_white(s.px(859, y)) and not is_white(s.px(1060, y)), f"white outside the button at y {y}")
    lines = wait_for("60 frame counter lines", lambda: (lambda l: l if len(l) >= 60 else None)(game.stdout_lines()))
    check(lines == [str(n) for n in range(len(lines))],
          f"trace is not the frame counter from 0: {lines[:10]}")
    icon = game.window.get_full_property(game.x.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
    check(icon is not None and list(icon.value[:2]) == [64, 64], "the window has no 64x64 icon")
    if args.update_docs:
        s.save(os.path.join(args.docs, "screenshot-menu.png"))


def journey_start_game(game, args):
    s = start_game(game)
    for i in (0, 1):
        check(coloured_in_slot(s, i) > 100, f"hot-bar slot {i} shows no item")
    for i in range(2, 10):
        x0, x1, y0, y1 = slot_box(i)
        check(s.count(x0, x1, y0, y1, is_grey) == 25 * 25, f"hot-bar slot {i} is not empty grey")
    check(s.px(860, 300) == SKY and s.px(1059, 349) == SKY, "the button is still drawn")
    lines_then = len(game.stdout_lines())
    time.sleep(0.3)
    check(len(game.stdout_lines()) == lines_then, "the closed main menu still writes frame counters")


def journey_walking(game, args):
    before = start_game(game)
    x_before = player_x(before)
    check(x_before is not None and abs(x_before - 960) < 20, f"player not at the centre: {x_before}")
    walking_from = game.audio.size()
    check(game.audio.loudest(0) < SILENT, "sound before walking")
    game.key("d", hold=1.0)
    game.wait_shot("the player to the right", lambda s: (player_x(s) or 0) > x_before + 200)
    wait_for("the walking sound", lambda: game.audio.loudest(walking_from) >= 1000)


def find_lone_tree(s):
    """The tree in the band y 378..626, away from the player and the bee, with the widest ring of sky around it."""
    y0, y1 = 370, 640
    seen, best, best_margin = set(), None, 0
    for y in range(y0, y1, 4):
        for x in range(0, WINDOW_W, 4):
            if abs(x - 960) < 200 or (x, y) in seen or s.px(x, y) == SKY:
                continue
            stack, box = [(x, y)], [x, x, y, y]
            seen.add((x, y))
            while stack:
                cx, cy = stack.pop()
                box = [min(box[0], cx), max(box[1], cx), min(box[2], cy), max(box[3], cy)]
                for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                    if 0 <= nx < WINDOW_W and y0 - 20 <= ny < y1 + 20 and (nx, ny) not in seen and s.px(nx, ny) != SKY:
                        seen.add((nx, ny))
                        stack.append((nx, ny))
            w, h = box[1] - box[0] + 1, box[3] - box[2] + 1
            if not (30 <= w <= 90 and 30 <= h <= 90) or abs((box[0] + box[1]) / 2 - 960) < 250:
                continue
            for margin in (40, 30, 20, 12):
                if margin <= best_margin:
                    break
                ring = [(px, py) for py in range(box[2] - margin, box[3] + margin + 1)
                        for px in range(box[0] - margin, box[1] + margin + 1)
                        if 0 <= px < WINDOW_W and not (box[0] <= px <= box[1] and box[2] <= py <= box[3])]
                if all(s.px(px, py) == SKY for px, py in ring):
                    best, best_margin = box, margin
                    break
    return best


def journey_chopping(game, args):
    s = start_game(game)
    game.point(100, 900)  # the cursor preview is drawn at the pointer; keep it off the trees
    s = game.wait_shot("the meadow", lambda s: s.px(960, 200) == SKY)
    box = find_lone_tree(s)
    check(box is not None, "no tree standing alone in the meadow")
    x0, x1, y0, y1 = box
    tree_pixels = s.count(x0, x1, y0, y1, lambda p: p != SKY)
    check(coloured_in_slot(s, 2) == 0, "slot 2 shows an item before any tree fell")
    centre = ((x0 + x1) // 2, (y0 + y1) // 2)
    first_hit = game.audio.size()
    check(game.audio.loudest(0, first_hit) < SILENT, "sound before the first hit")
    for _ in range(10):
        game.press(1, *centre)
        time.sleep(HOLD)
    game.point(100, 900)
    s = game.wait_shot("the tree to fall and logs in slot 2",
                       lambda s: s.count(x0, x1, y0, y1, lambda p: p != SKY) < tree_pixels // 20
                       and coloured_in_slot(s, 2) > 100)
    wait_for("the axe sound", lambda: game.audio.loudest(first_hit) >= 1000)


def plank_image(assets, item):
    _, _, rows = read_png(os.path.join(assets, item + ".png"))
    return [[rows[j * len(rows) // 64][i * len(rows[0]) // 64][:3] for i in range(64)] for j in range(64)]


def block_shown(s, corner, image):
    gx, gy = corner
    return all(s.px(gx + i, gy + j) == image[j][i] for j in range(64) for i in range(64))


def journey_building(game, args):
    start_game(game)
    bottom, top = plank_image(args.assets, "plank-bottom"), plank_image(args.assets, "plank-top")
    first, second = (301, 801), (537, 755)
    corners = [((p[0] - 2) // 16 * 16, (p[1] - 2) // 16 * 16) for p in (first, second)]
    check(corners == [(288, 784), (528, 752)], f"corners {corners}")
    game.point(1700, 950)
    s = game.wait_shot("the meadow", lambda s: s.px(960, 200) == SKY)
    check(not block_shown(s, corners[0], bottom), "a block before any placement")
    game.press(3, *first)
    game.point(1700, 950)
    s = game.wait_shot("the first block", lambda s: block_shown(s, corners[0], bottom))
    entry = "'([288, 784],)': "
    line = wait_for("the first placement trace", lambda: next(
        (l for l in game.stdout_lines() if l.startswith("{" + entry)), None))
    check(line.endswith("}") and "plank-bottom" in line and line.count("'([") == 1, f"odd trace line {line!r}")
    game.xdotool("click", 4)  # wheel away from the player: next slot, "plank-top"
    game.press(3, *second)
    game.point(1700, 950)
    s = game.wait_shot("the second block", lambda s: block_shown(s, corners[1], top) and block_shown(s, corners[0], bottom))
    line = wait_for("the second placement trace", lambda: next(
        (l for l in game.stdout_lines() if l.startswith("{" + entry) and "'([528, 752],)': " in l), None))
    check(line.index("'([288, 784],)'") < line.index("'([528, 752],)'") and line.index("plank-bottom") < line.index(
        "plank-top"), f"placements out of order: {line!r}")
    if args.update_docs:
        game.point(880, 640)
        time.sleep(0.2)
        game.shot().save(os.path.join(args.docs, "screenshot-play.png"))


def white_in_rows(s, y0, y1):
    """Text pixels over the top-left sky; small smooth text is rarely pure white, but the sky has no red."""
    return s.count(10, 200, y0, y1, lambda p: p[0] >= 128)


def journey_overlays(game, args):
    start_game(game)
    game.point(1700, 950)
    game.key("Escape")
    game.wait_shot("the main menu after Escape", main_menu_shown)
    check("opens" not in game.stdout_lines(), "'opens' written when the menu opened")
    game.key("Escape")
    game.wait_shot("the meadow after the second Escape", play_shown)
    wait_for("'opens' on standard output", lambda: "opens" in game.stdout_lines())

    game.key("e")
    s = game.wait_shot("the inventory overlay", lambda s: dimmed(s.px(1800, 150)) and dimmed(s.px(100, 900)))
    check(s.count(10, 200, 10, 45, is_white) > 50, "no inventory title")
    check(s.count(860, 1059, 300, 349, is_white) == 0, "the inventory overlay shows the main menu's button")
    game.key("e")
    s = game.wait_shot("the meadow after closing the inventory", play_shown)
    check(white_in_rows(s, 35, 64) == 0, "white text before the debug overlay")

    game.key("F3")
    s = game.wait_shot("the debug overlay lines",
                       lambda s: white_in_rows(s, 35, 49) > 100 and white_in_rows(s, 50, 64) > 100)
    check(play_shown(s), "the debug overlay dims the scene")
    check(s.count(10, 200, 10, 34, is_white) > 30, "no debug title")
    game.key("F3")
    game.wait_shot("the debug overlay to close", lambda s: white_in_rows(s, 35, 64) == 0)


def journey_bare_frame(game, args):
    """The bare frame: its window, captioned with its own source file, stays empty."""
    name = game.window.get_wm_name()
    check(isinstance(name, str) and name.endswith("src/frame/game.cpp"), f"caption {name!r}")
    time.sleep(0.5)  # about thirty frames at 60 per second
    s = game.shot()
    first = s.px(0, 0)
    check(all(s.px(x, y) == first for x in range(0, WINDOW_W, 37) for y in range(0, WINDOW_H, 29)),
          "the bare frame drew something")
    check(game.stdout_lines() == [], f"the bare frame wrote {game.stdout_lines()[:3]}")


JOURNEYS = {
    "bare-frame": journey_bare_frame,
    "start": journey_start,
    "start-game": journey_start_game,
    "walking": journey_walking,
    "chopping": journey_chopping,
    "building": journey_building,
    "overlays": journey_overlays,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--docs", required=True)
    parser.add_argument("journey", choices=sorted(JOURNEYS))
    args = parser.parse_args()
    args.game, args.assets, args.docs = map(os.path.abspath, (args.game, args.assets, args.docs))
    args.update_docs = os.environ.get("GLIMMET_UPDATE_DOCS") == "1"
    with tempfile.TemporaryDirectory(prefix=f"glimmet-e2e-{args.journey}-") as workdir:
        game = Session(workdir)
        try:
            game.start(args.game)
            JOURNEYS[args.journey](game, args)
            status = game.close()
            check(status == 0, f"exit status {status}: {game.stderr()}")
        except JourneyFailure as failure:
            if game.x is not None and game.game is not None and game.game.poll() is None:
                try:
                    game.shot().save(os.path.join(workdir, "failure.png"))
                    kept = os.path.join(tempfile.gettempdir(), f"glimmet-e2e-{args.journey}-failure.png")
                    shutil.copy(os.path.join(workdir, "failure.png"), kept)
                    print(f"screenshot at failure: {kept}", file=sys.stderr)
                except Exception:
                    pass
            print("last trace lines:", game.stdout_lines()[-5:], file=sys.stderr)
            print(f"FAIL {args.journey}: {failure}", file=sys.stderr)
            return 1
        finally:
            game.stop()
    print(f"ok {args.journey}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
