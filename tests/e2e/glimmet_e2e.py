#!/usr/bin/python3
"""Plays the real game in its own Xvfb display, like a player with keyboard and mouse.

Usage: glimmet_e2e.py --game BIN --assets DIR --docs DIR [--screen WxH] [--desktop [--wm NAME] [--panel N | --late-wm]]
                     [--weston native|xwayland [--scale N]] JOURNEY
Each journey starts its own X server and game, so journeys can run in parallel. On a
screen smaller than the frame the window is smaller too: every position a journey
names is in frame pixels and is mapped to the window as the game maps it.
--desktop runs a window manager (openbox) in the X server, --panel a panel of N rows
along the bottom edge, as a desktop has; --late-wm starts the window manager only once
the game's window shows, as one that frames it late; --wm icewm runs icewm instead.
--weston runs weston's X11 backend in the X server and the game on it, natively on
Wayland or through weston's XWayland; --scale its output's scale.
With GLIMMET_UPDATE_DOCS=1 the menu and play journeys also write the screenshots in DIR;
with GLIMMET_E2E_SHOTS=DIR the desktop and weston journeys write the screen at their checks.
"""

import argparse
import array
import contextlib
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

from need_tools import need_module, need_tools

need_module("Xlib", "python3-xlib")
from Xlib import X, display as xdisplay, protocol  # noqa: E402

from placement_log import PlacementLog

SKY = (0, 255, 247)
WINDOW_W, WINDOW_H = 1920, 1080  # the frame's size, which every journey's position is in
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


class FrameView:
    """Where the frame lies in a window of some size, as the game places it: scaled to fit, centred.
    With an origin, positions are on the screen the window lies at."""

    def __init__(self, width, height, origin=(0, 0)):
        self.window = (width, height)
        if width * WINDOW_H <= height * WINDOW_W:
            self.w, self.h = width, (width * WINDOW_H + WINDOW_W // 2) // WINDOW_W
        else:
            self.w, self.h = (height * WINDOW_W + WINDOW_H // 2) // WINDOW_H, height
        self.x, self.y = origin[0] + (width - self.w) // 2, origin[1] + (height - self.h) // 2
        self.one_to_one = (width, height) == (WINDOW_W, WINDOW_H)
        self.identity = self.one_to_one and origin == (0, 0)

    def to_window(self, x, y):
        """The window pixel under the centre of frame pixel (x, y)."""
        x, y = min(max(x, 0), WINDOW_W - 1), min(max(y, 0), WINDOW_H - 1)
        return self.x + (2 * x + 1) * self.w // (2 * WINDOW_W), self.y + (2 * y + 1) * self.h // (2 * WINDOW_H)


def window_size_for(screen_w, screen_h):
    """The game's window on a screen with no window manager (no borders, nothing reserved)."""
    if screen_w >= WINDOW_W and screen_h >= WINDOW_H:
        return WINDOW_W, WINDOW_H
    w = min(screen_w, screen_h * WINDOW_W // WINDOW_H)
    return w, min(screen_h, (w * WINDOW_H + WINDOW_W // 2) // WINDOW_W)


class Shot:
    """One screenshot of the game window, RGB, read at frame positions: in a smaller
    window each frame pixel reads the window pixel that shows it."""

    def __init__(self, width, height, rgb, view=None):
        self.width, self.height, self.rgb = width, height, rgb
        self.view = view  # None: read at window (or screen) pixels

    def px(self, x, y):
        if self.view is not None and not self.view.identity:
            x, y = self.view.to_window(x, y)
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def count(self, x0, x1, y0, y1, test):
        """Pixels in the inclusive box that pass test(rgb)."""
        return sum(1 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if test(self.px(x, y)))

    def save(self, path):
        write_png(path, self.width, self.height, bytes(self.rgb))


def is_white(p):
    return min(p) >= 240


# A shrunk picture blends neighbours at every edge; flat areas keep their colour.
TOLERANCE = 0


def same(p, q):
    return all(abs(a - b) <= TOLERANCE for a, b in zip(p, q))


def is_sky(p):
    return same(p, SKY)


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
    def __init__(self, workdir, screen=(WINDOW_W, WINDOW_H), depth=24, desktop=False, panel=0, late_wm=False,
                 wm="openbox", weston=None, scale=1):
        self.workdir = workdir
        self.wm_name = wm
        self.weston_mode = weston
        self.scale = scale
        self.weston = None
        self.screen = screen
        self.depth = depth
        self.desktop = desktop
        self.late_wm = late_wm
        self.panel_rows = panel
        self.lines = []
        self.lock = threading.Lock()
        self.xvfb = None
        self.wm = None
        self.panel = None
        self.game = None
        self.x = None
        self.placements = None

    def start(self, game, sound_file=None):
        need_tools(*([f"{self.wm_name}:{self.wm_name}"] if self.desktop else []),
                   *(["weston:weston"] if self.weston_mode else []),
                   *(["Xwayland:xwayland"] if self.weston_mode == "xwayland" else []))
        self._start_x()
        if self.weston_mode:
            return self._start_on_weston(game, sound_file)
        if self.desktop and not self.late_wm:
            self._start_window_manager()
            if self.panel_rows:
                self.add_panel(self.panel_rows)
        self._start_game(game, sound_file)
        if self.late_wm:
            self._start_window_manager()  # it frames the game's window once the game has shown it

    def _start_x(self):
        need_tools("Xvfb:xvfb", "xdotool:xdotool")
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx%d" % (*self.screen, self.depth),
             "-nolisten", "tcp"],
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

    def root_property(self, name):
        found = self.x.screen().root.get_full_property(self.x.intern_atom(name), X.AnyPropertyType)
        return None if found is None else list(found.value)

    def _start_window_manager(self):
        command = ["openbox", "--sm-disable"] if self.wm_name == "openbox" else ["icewm", "--replace"]
        env = dict(self.env, HOME=self.workdir)  # icewm reads and writes its settings there
        self.wm = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, cwd=self.workdir,
                                   stderr=open(os.path.join(self.workdir, "wm.log"), "w"), start_new_session=True)
        wait_for(f"{self.wm_name} to manage the screen",
                 lambda: self.root_property("_NET_SUPPORTING_WM_CHECK") and self.root_property("_NET_WORKAREA"))
        if self.wm_name == "icewm":  # its taskbar takes its rows a moment later
            wait_for("icewm's taskbar", lambda: self.work_area() and self.work_area()[3] < self.screen[1])
            time.sleep(0.3)
        self.base_area = self.work_area()  # the screen less the window manager's own taskbar

    def _start_on_weston(self, game, sound_file):
        """Weston's X11 backend in the X server, its output the whole screen, and the game on it: a Wayland
        client, or an X client of weston's XWayland. Its socket's name is this journey's own."""
        runtime = os.path.join(self.workdir, "runtime")
        os.mkdir(runtime, 0o700)
        socket = f"glimmet-e2e-{os.getpid()}"
        log = os.path.join(self.workdir, "weston.log")
        command = ["weston", "--backend=x11-backend.so", "--use-pixman", f"--socket={socket}", "--idle-time=0",
                   f"--width={self.screen[0] // self.scale}", f"--height={self.screen[1] // self.scale}",
                   f"--scale={self.scale}"] + (["--xwayland"] if self.weston_mode == "xwayland" else [])
        self.weston = subprocess.Popen(command, env=dict(self.env, XDG_RUNTIME_DIR=runtime), stdout=subprocess.DEVNULL,
                                       stderr=open(log, "w"), start_new_session=True)
        wait_for("weston's socket", lambda: os.path.exists(os.path.join(runtime, socket)))
        env = dict(self.env, XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket, SDL_VIDEODRIVER="wayland")
        if self.weston_mode == "xwayland":
            def xwayland_display():
                with open(log) as f:
                    found = [line.split("display ")[-1].strip() for line in f if "xserver listening on display" in line]
                return found[0] if found else None
            # A Wayland session's X clients see both, as there.
            env.update(DISPLAY=wait_for("weston's XWayland", xwayland_display), SDL_VIDEODRIVER="x11")
        time.sleep(1.0)  # weston's panel drawn, as a desktop has one: the game is seen once it covers it
        self._launch(game, sound_file, env)
        self.wid = None
        # The screen is weston's output: the frame, whole, covers it, enlarged where the output is scaled.
        self.take_window_size(*self.screen)
        if self.scale != 1:
            self.view.one_to_one = False
            global TOLERANCE
            TOLERANCE = 3

    def work_area(self):
        """The window manager's work area on the current desktop: x, y, w, h."""
        areas, desktop = self.root_property("_NET_WORKAREA"), self.root_property("_NET_CURRENT_DESKTOP")
        i = 4 * (desktop[0] if desktop else 0)
        return tuple(areas[i:i + 4]) if areas and len(areas) >= i + 4 else None

    def add_panel(self, rows):
        """A panel along the bottom edge; the window manager's own (icewm's taskbar) may lie there too."""
        self.panel = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "dock_panel.py"), str(rows)],
                                      env=self.env, start_new_session=True)
        wait_for(f"the work area to leave out the panel's {rows} rows",
                 lambda: self.work_area()[3] <= min(self.base_area[3], self.screen[1] - rows)
                 and self.work_area() != self.base_area)

    def remove_panel(self):
        os.killpg(self.panel.pid, signal.SIGKILL)
        self.panel.wait()
        self.panel = None
        wait_for("the work area to take in the screen again", lambda: self.work_area() == self.base_area)

    def _launch(self, game, sound_file, env):
        """Starts the game with its sound recorded by SDL's disk driver."""
        self.audio = DiskAudio(sound_file or os.path.join(self.workdir, "audio.raw"))
        env = dict(env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.audio.path)
        # A terminal as standard output, so trace lines arrive as they are written.
        master, slave = pty.openpty()
        self.stderr_path = os.path.join(self.workdir, "stderr.txt")
        self.game = subprocess.Popen([game], stdout=slave, stderr=open(self.stderr_path, "w"), stdin=subprocess.DEVNULL,
                                     env=env, cwd=self.workdir, start_new_session=True)
        os.close(slave)
        threading.Thread(target=self._read_lines, args=(master,), daemon=True).start()

    def _start_game(self, game, sound_file):
        env = dict(self.env)
        env.pop("SDL_VIDEODRIVER", None)
        if self.desktop and not self.late_wm:
            self.placements = PlacementLog(self.display)
        self._launch(game, sound_file, env)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.game.pid)],
                               env=self.env, capture_output=True, text=True, timeout=DEADLINE)
        check(found.returncode == 0 and found.stdout.split(), f"no window of the game: {self.stderr()}")
        self.wid = int(found.stdout.split()[0])
        self.window = self.x.create_resource_object("window", self.wid)
        geometry = self.window.get_geometry()
        if not self.desktop:
            expected = window_size_for(*self.screen)
            check((geometry.width, geometry.height) == expected,
                  f"window is {geometry.width}x{geometry.height}, not {expected[0]}x{expected[1]}")
        self.take_window_size(geometry.width, geometry.height)

    def take_window_size(self, width, height):
        """Reads the window as the game shows the frame in a window of this size."""
        self.view = FrameView(width, height)
        global TOLERANCE
        TOLERANCE = 0 if self.view.one_to_one else 3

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

    def _grab(self, drawable, width, height, view):
        data = drawable.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF).data
        rgb = bytearray(width * height * 3)
        if self.depth == 24:
            rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
        else:  # 30 bits: 10 a channel, red highest; each keeps its top 8
            pixels = array.array("I", data)
            for channel, shift in enumerate((22, 12, 2)):
                rgb[channel::3] = bytes([(p >> shift) & 0xFF for p in pixels])
        return Shot(width, height, rgb, view)

    def shot(self):
        """The game window, read at frame positions."""
        check(self.game.poll() is None, f"the game ended early: {self.stderr()}")
        if self.weston_mode:
            shot = self.screen_shot()
            shot.view = self.view
            return shot
        geometry = self.window.get_geometry()
        check((geometry.width, geometry.height) == self.view.window,
              f"the window became {geometry.width}x{geometry.height}")
        return self._grab(self.window, geometry.width, geometry.height, self.view)

    def screen_shot(self):
        """The whole screen, as the player sees it, read at screen pixels."""
        return self._grab(self.x.screen().root, self.screen[0], self.screen[1], None)

    def seen(self):
        """The whole screen, as the player sees it, read at frame positions where the window shows them."""
        shot = self.screen_shot()
        shot.view = FrameView(*self.view.window, origin=self.window_origin())
        return shot

    def frame_window(self):
        """The window manager's frame round the game's window (the window itself with none): x, y, w, h on the screen."""
        root, window = self.x.screen().root, self.window
        while True:
            parent = window.query_tree().parent
            if parent == root:
                break
            window = parent
        g = window.get_geometry()
        at = window.translate_coords(root, 0, 0)
        return -at.x, -at.y, g.width, g.height

    def full_screen(self):
        state = self.window.get_full_property(self.x.intern_atom("_NET_WM_STATE"), X.AnyPropertyType)
        return state is not None and self.x.intern_atom("_NET_WM_STATE_FULLSCREEN") in state.value

    def window_origin(self):
        at = self.window.translate_coords(self.x.screen().root, 0, 0)
        return -at.x, -at.y

    def wait_shot(self, what, test, deadline=DEADLINE):
        return wait_for(what, lambda: (lambda s: s if test(s) else None)(self.shot()), deadline)

    # ---- a player's hands
    def point(self, x, y):
        """Moves the pointer over frame pixel (x, y). Weston follows the X pointer by its moves, which the
        screen's edges stop: through the corner first, it lands where it is sent."""
        if self.weston_mode:
            self.xdotool("mousemove", 0, 0)
            time.sleep(0.05)
            self.xdotool("mousemove", *self.view.to_window(x, y))
            return
        self.xdotool("mousemove", "--window", self.wid, *self.view.to_window(x, y))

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

    @contextlib.contextmanager
    def paused(self):
        """Stops the game's process for the block, as a long stall would; the X server queues what happens meanwhile."""
        os.kill(self.game.pid, signal.SIGSTOP)
        try:
            yield
            time.sleep(HOLD)
        finally:
            os.kill(self.game.pid, signal.SIGCONT)

    def close(self):
        """Closes the window as a window manager would and returns the exit status."""
        if self.weston_mode:  # as the session ends: SDL turns the signal into its quit event
            self.game.send_signal(signal.SIGTERM)
            try:
                status = self.game.wait(timeout=DEADLINE)
            except subprocess.TimeoutExpired:
                raise JourneyFailure("the game did not end on SIGTERM")
            self.stop()
            return status
        ask_to_close(self.x, self.window)
        try:
            status = self.game.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise JourneyFailure("the game did not end when its window was closed")
        self.stop()  # its display ends with it, so a journey of many games holds one X server at a time
        return status

    def stop(self):
        if self.placements is not None:
            self.placements.stop()
            self.placements = None
        for proc in (self.game, self.panel, self.wm, self.weston, self.xvfb):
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
    inset = 0 if s.view.one_to_one else 2  # a shrunk button's edge blends with the dimmed meadow
    corners = ((860 + inset, 300 + inset), (1059 - inset, 300 + inset), (860 + inset, 349 - inset),
               (1059 - inset, 349 - inset), (870, 325))
    return dimmed(s.px(1800, 150)) and dimmed(s.px(100, 900)) and all(is_white(s.px(x, y)) for x, y in corners)


def play_shown(s):
    return is_sky(s.px(1800, 150)) and is_sky(s.px(100, 900)) and is_sky(s.px(960, 200))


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
    # Shrunk, the player's few skin pixels blend with the outline next to them.
    tolerance = 0 if s.view.one_to_one else 30
    xs = [x for y in range(480, 600) for x in range(WINDOW_W) if all(abs(a - b) <= tolerance for a, b in zip(s.px(x, y), skin))]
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
    check_whole_frame_on_screen(game)
    check_window_class(game)
    if not s.view.one_to_one:
        return check_icon(game)
    for x in range(860, 1060):
        check(is_white(s.px(x, 300)) and is_white(s.px(x, 349)), f"button edge missing at x {x}")
        check(not is_white(s.px(x, 299)) and not is_white(s.px(x, 350)), f"white outside the button at x {x}")
    for y in range(300, 350):
        check(is_white(s.px(860, y)) and is_white(s.px(1059, y)), f"button edge missing at y {y}")
        check(not is_white(s.px(859, y)) and not is_white(s.px(1060, y)), f"white outside the button at y {y}")
    lines = wait_for("60 frame counter lines", lambda: (lambda l: l if len(l) >= 60 else None)(game.stdout_lines()))
    check(lines == [str(n) for n in range(len(lines))],
          f"trace is not the frame counter from 0: {lines[:10]}")
    check_icon(game)
    if args.update_docs:
        s.save(os.path.join(args.docs, "screenshot-menu.png"))


def window_icon(game):
    return game.window.get_full_property(game.x.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)


def check_icon(game):
    icon = window_icon(game)
    check(icon is not None and list(icon.value[:2]) == [64, 64], "the window has no 64x64 icon")


DESKTOP_ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                             "org.glimmet.glimmet.desktop")


def check_window_class(game):
    check_class_of_window(game.wid, game.env, "window")


def check_class_of_window(wid, env, what):
    """The desktop matches a window to its launcher by the class in WM_CLASS, as xprop shows it."""
    if "GLIMMET_WINDOWS_EXE" in os.environ:
        return  # under wine the class is wine's, and Windows has no desktop entry
    need_tools("xprop:x11-utils")
    with open(DESKTOP_ENTRY, encoding="utf-8") as entry:
        wanted = [line.split("=", 1)[1].strip() for line in entry if line.startswith("StartupWMClass=")]
    check(len(wanted) == 1, f"{DESKTOP_ENTRY} has no StartupWMClass")
    shown = subprocess.run(["xprop", "-id", str(wid), "WM_CLASS"], env=env, capture_output=True,
                           text=True, check=False).stdout.strip()
    check(shown.endswith(f', "{wanted[0]}"'), f"the {what}'s {shown!r}, the desktop entry's StartupWMClass {wanted[0]}")


def ask_to_close(x, window):
    """What a window manager sends when the player closes a window: WM_DELETE_WINDOW."""
    protocols = x.intern_atom("WM_PROTOCOLS")
    delete = x.intern_atom("WM_DELETE_WINDOW")
    message = protocol.event.ClientMessage(window=window, client_type=protocols,
                                           data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    x.flush()


def check_whole_frame_on_screen(game):
    """What the player sees of the screen shows every edge of the frame, the hot bar among them."""
    ox, oy = game.window_origin()
    spots = ((0, 0), (1919, 0), (0, 1079), (1919, 1079), (805, 1060), (1115, 1060), (1800, 150))
    for x, y in spots:
        wx, wy = game.view.to_window(x, y)
        check(0 <= ox + wx < game.screen[0] and 0 <= oy + wy < game.screen[1], f"frame pixel ({x}, {y}) is off the screen")

    def covered():  # the bee may fly past between the two shots
        shown, seen = game.shot(), game.screen_shot()
        return [(x, y) for x, y in spots
                if seen.px(ox + game.view.to_window(x, y)[0], oy + game.view.to_window(x, y)[1]) != shown.px(x, y)]

    wait_for("every edge of the frame on the screen", lambda: not covered(), deadline=3)


def journey_start_game(game, args):
    s = start_game(game)
    for i in (0, 1):
        check(coloured_in_slot(s, i) > 100, f"hot-bar slot {i} shows no item")
    for i in range(2, 10):
        x0, x1, y0, y1 = slot_box(i)
        check(s.count(x0, x1, y0, y1, is_grey) == 25 * 25, f"hot-bar slot {i} is not empty grey")
    check(is_sky(s.px(860, 300)) and is_sky(s.px(1059, 349)), "the button is still drawn")
    lines_then = len(game.stdout_lines())
    time.sleep(0.3)
    check(len(game.stdout_lines()) == lines_then, "the closed main menu still writes frame counters")


def player_seen(game):
    """The player's x in the first shot that shows its face: the bee hovering round it may hide it for a moment."""
    return wait_for("the player's face in the meadow", lambda: player_x(game.shot()))


def journey_walking(game, args):
    start_game(game)
    x_before = player_seen(game)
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
            if abs(x - 960) < 200 or (x, y) in seen or is_sky(s.px(x, y)):
                continue
            stack, box = [(x, y)], [x, x, y, y]
            seen.add((x, y))
            while stack:
                cx, cy = stack.pop()
                box = [min(box[0], cx), max(box[1], cx), min(box[2], cy), max(box[3], cy)]
                for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                    if 0 <= nx < WINDOW_W and y0 - 20 <= ny < y1 + 20 and (nx, ny) not in seen and not is_sky(s.px(nx, ny)):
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
                if all(is_sky(s.px(px, py)) for px, py in ring):
                    best, best_margin = box, margin
                    break
    return best


def largest_blob(s, box):
    """Pixels in the largest connected patch of non-sky colour inside the inclusive box."""
    x0, x1, y0, y1 = box
    seen, largest = set(), 0
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if (x, y) in seen or is_sky(s.px(x, y)):
                continue
            stack, size = [(x, y)], 0
            seen.add((x, y))
            while stack:
                cx, cy = stack.pop()
                size += 1
                for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                    if x0 <= nx <= x1 and y0 <= ny <= y1 and (nx, ny) not in seen and not is_sky(s.px(nx, ny)):
                        seen.add((nx, ny))
                        stack.append((nx, ny))
            largest = max(largest, size)
    return largest


def journey_chopping(game, args):
    s = start_game(game)
    game.point(100, 900)  # the cursor preview is drawn at the pointer; keep it off the trees
    s = game.wait_shot("the meadow", lambda s: is_sky(s.px(960, 200)))
    box = find_lone_tree(s)
    check(box is not None, "no tree standing alone in the meadow")
    x0, x1, y0, y1 = box
    tree_pixels = s.count(x0, x1, y0, y1, lambda p: not is_sky(p))
    check(coloured_in_slot(s, 2) == 0, "slot 2 shows an item before any tree fell")
    centre = ((x0 + x1) // 2, (y0 + y1) // 2)
    first_hit = game.audio.size()
    check(game.audio.loudest(0, first_hit) < SILENT, "sound before the first hit")
    for _ in range(9):
        game.press(1, *centre)
        time.sleep(HOLD)
    # The last chop lands during a slow frame: the pointer has left the tree before the game reads the click.
    with game.paused():
        game.press(1, *centre)
        game.point(100, 900)
    # Leaves of the trees nearby drift through the box: the tree is gone when no patch there is a twentieth of it.
    s = game.wait_shot("the tree to fall and logs in slot 2",
                       lambda s: largest_blob(s, box) < tree_pixels // 20 and coloured_in_slot(s, 2) > 100)
    wait_for("the axe sound", lambda: game.audio.loudest(first_hit) >= 1000)


def plank_image(assets, item):
    _, _, rows = read_png(os.path.join(assets, item + ".png"))
    return [[rows[j * len(rows) // 64][i * len(rows[0]) // 64][:3] for i in range(64)] for j in range(64)]


def block_shown(s, corner, image):
    gx, gy = corner
    if s.view.one_to_one:
        return all(s.px(gx + i, gy + j) == image[j][i] for j in range(64) for i in range(64))
    # Shrunk, the grain of the wood blurs: the block's inside has the image's mean colour.
    inside = [(i, j) for j in range(4, 60, 2) for i in range(4, 60, 2)]
    shown = [sum(s.px(gx + i, gy + j)[c] for i, j in inside) / len(inside) for c in range(3)]
    wanted = [sum(image[j][i][c] for i, j in inside) / len(inside) for c in range(3)]
    return all(abs(a - b) <= 6 for a, b in zip(shown, wanted))


def journey_building(game, args):
    start_game(game)
    bottom, top = plank_image(args.assets, "plank-bottom"), plank_image(args.assets, "plank-top")
    first, second = (301, 801), (537, 755)
    corners = [((p[0] - 2) // 16 * 16, (p[1] - 2) // 16 * 16) for p in (first, second)]
    check(corners == [(288, 784), (528, 752)], f"corners {corners}")
    game.point(1700, 950)
    s = game.wait_shot("the meadow", lambda s: is_sky(s.px(960, 200)))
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


def journey_fullscreen(game, args):
    """F11 and back. With no window manager (Xvfb) SDL covers the screen in black and
    leaves the window as it is: the player must still see the whole frame, live, at
    every step, and F11 again gives back the window where it was."""
    game.wait_shot("the main menu", main_menu_shown)
    before = (game.window_origin(), game.view.window)
    game.key("F11")
    time.sleep(0.3)
    check_whole_frame_on_screen(game)
    game.press(1, 960, 325)
    game.wait_shot("the meadow after Start Game in full screen", play_shown)
    game.key("F11")
    time.sleep(0.3)
    check_whole_frame_on_screen(game)
    g = game.window.get_geometry()
    check((game.window_origin(), (g.width, g.height)) == before,
          f"back from full screen the window is {g.width}x{g.height} at {game.window_origin()}, not as before: {before}")
    game.key("Escape")
    game.wait_shot("the main menu after Escape, back in the window", main_menu_shown)


def journey_quick_clicks(game, args):
    """Press and release with no pause, as fast hands or a touchpad tap do: within one frame."""
    game.wait_shot("the main menu", main_menu_shown)
    game.point(960, 325)
    game.xdotool("mousedown", 1, "mouseup", 1)
    game.wait_shot("the meadow after a quick click on Start Game", play_shown)
    bottom = plank_image(args.assets, "plank-bottom")
    game.point(301, 801)
    game.xdotool("mousedown", 3, "mouseup", 3)
    # The block goes where the pointer is when the frame runs: stay until it is placed.
    wait_for("its placement trace", lambda: any(l.startswith("{'([288, 784],)': ") for l in game.stdout_lines()))
    game.point(1700, 950)
    game.wait_shot("the block of a quick right click", lambda s: block_shown(s, (288, 784), bottom))


def journey_no_sound(game, args):
    """No audio device: one warning line, then the game plays (silently)."""
    lines = game.stderr().splitlines()
    check(len(lines) == 1 and lines[0].startswith("no sound: ") and "SDL_AUDIODRIVER" in lines[0],
          f"standard error: {game.stderr()!r}")
    start_game(game)
    x_before = player_seen(game)
    game.key("d", hold=1.0)
    game.wait_shot("the player to the right", lambda s: (player_x(s) or 0) > x_before + 200)
    check(game.stderr().splitlines() == lines, f"more on standard error: {game.stderr()!r}")


journey_no_sound.start_options = {"sound_file": "/nonexistent/dir/audio.raw"}


def copy_game(args, workdir, ignore=None):
    """The game beside a copy of its assets, in workdir/bin; returns the game's path."""
    home = os.path.join(workdir, "bin")
    shutil.copytree(args.assets, os.path.join(home, "assets"), ignore=ignore)
    return shutil.copy(args.game, home)


def copy_without_icon(args, workdir):
    """The game beside a copy of its assets that has no window icon."""
    return copy_game(args, workdir, shutil.ignore_patterns("icon"))


def check_only_audio_notes(game):
    """Nothing on standard error but the disk audio driver's own notes."""
    check(all(l.startswith("CRITICAL: ") for l in game.stderr().splitlines()), f"standard error: {game.stderr()!r}")


def journey_missing_icon(game, args):
    check(window_icon(game) is None, "an icon without an icon file")
    start_game(game)
    check_only_audio_notes(game)


journey_missing_icon.setup = copy_without_icon


LARGE_ICON, ICON_BLOCK = 2048, 8  # shrunk to 256 x 256, each block gives one pixel


def large_icon_colour(i, j):
    """The colour of block (i, j) of the large icon."""
    return i, j, 255 - i


def copy_with_large_icon(args, workdir):
    """The game beside a copy of its assets whose icon is 2048 x 2048, of 8 x 8 blocks of one colour each."""
    game = copy_game(args, workdir)
    blocks = LARGE_ICON // ICON_BLOCK
    rgb = b"".join(b"".join(bytes(large_icon_colour(i, j)) * ICON_BLOCK for i in range(blocks)) * ICON_BLOCK
                   for j in range(blocks))
    write_png(os.path.join(workdir, "bin", "assets", "icon", "glimmet.png"), LARGE_ICON, LARGE_ICON, rgb)
    return game


def journey_large_icon(game, args):
    """An icon too large for X (a 2048 x 2048 one ends start-up with BadLength) is shrunk, nearest-neighbour."""
    icon = window_icon(game)
    side = LARGE_ICON // ICON_BLOCK
    check(icon is not None and list(icon.value[:2]) == [side, side], f"the window has no {side}x{side} icon")
    argb = icon.value[2:]
    wrong = [(i, j) for j in range(side) for i in range(side)
             if argb[j * side + i] & 0xFFFFFFFF != 0xFF000000 | int.from_bytes(bytes(large_icon_colour(i, j)), "big")]
    check(not wrong, f"{len(wrong)} icon pixels are not their block's colour, the first at {wrong[:1]}")
    start_game(game)
    check_only_audio_notes(game)


journey_large_icon.setup = copy_with_large_icon


def journey_deep_colour(game, args):
    """A 30-bit screen, where SDL's own X framebuffer has no pixel format for the window: the picture shows all the
    same. Kept from the framebuffer that does show it, the game ends with one line rather than in a black window."""
    # True colours, not merely white enough: SDL 3 shows a 10-bit surface's sRGB pale (white as 148). The veil is
    # SDL's blend, which SDL 3 divides by 255 where SDL 2 shifts by 8: a level higher at most.
    menu = game.wait_shot("the main menu", main_menu_shown)
    for what, at, colour, levels in (("the button", (870, 325), (255, 255, 255), 0),
                                     ("the veiled sky", (1800, 150), (0, 29, 28), 1)):
        seen = menu.px(*at)
        check(all(0 <= a - b <= levels for a, b in zip(seen, colour)), f"{what} shows {seen}, not {colour}")
    game.press(1, 960, 325)
    meadow = game.wait_shot("the undimmed meadow after Start Game", play_shown)
    check(meadow.px(1800, 150) == SKY, f"the sky shows {meadow.px(1800, 150)}")
    check_only_audio_notes(game)
    import failure_box_e2e  # its line shows in a box too, which a player closes
    # The own box cannot have a surface either, so it is SDL's.
    status, _ = failure_box_e2e.run_closing_box(game, game.workdir, {"SDL_FRAMEBUFFER_ACCELERATION": "0"},
                                                "SDL_FRAMEBUFFER_ACCELERATION=1", args.game, own=False)
    check(status == 1, f"without the texture framebuffer: status {status}")


journey_deep_colour.depth = 30


# ---------------------------------------------------------------- on a desktop

def placement(game):
    g = game.window.get_geometry()
    return game.full_screen(), game.frame_window(), (g.width, g.height)


def misplaced(game, full, placed):
    """What is wrong with where the window lies: full screen covers the screen; a framed
    window lies inside the work area, centred, as the largest 16:9 window that fits (1:1
    where the frame fits). None when nothing is."""
    in_full_screen, frame, (w, h) = placed
    if in_full_screen != full:
        return "the window " + ("not in full screen" if full else "still in full screen")
    if full:
        return None if frame == (0, 0, *game.screen) and (w, h) == game.screen else \
            f"full screen is {frame}, the window {w}x{h}"
    area = game.work_area()
    ax, ay, aw, ah = area
    fx, fy, fw, fh = frame
    if not (fw > w and fh > h):
        return f"no frame round the window: {frame}"
    if not (ax <= fx and ay <= fy and fx + fw <= ax + aw and fy + fh <= ay + ah):
        return f"the framed window {frame} is not inside the work area {area}"
    if abs((fx - ax) - (ax + aw - fx - fw)) > 1 or abs((fy - ay) - (ay + ah - fy - fh)) > 1:
        return f"the framed window {frame} is not centred in the work area {area}"
    if abs(w * WINDOW_H - h * WINDOW_W) > WINDOW_W:
        return f"the window {w}x{h} is not 16:9"
    if not ((w, h) == (WINDOW_W, WINDOW_H) or fw == aw or fh >= ah - 1):
        return f"the window {w}x{h} is not the largest that fits the work area {area}"
    return None


def check_placed(game, full):
    """Waits for the window to lie where it should and to hold still there; reads it at its size."""
    problem = ["not looked at yet"]

    def still():
        before = placement(game)
        problem[0] = misplaced(game, full, before)
        time.sleep(0.2)
        return before if problem[0] is None and before == placement(game) else None

    try:
        _, _, size = wait_for("the window's place", still)
    except JourneyFailure:
        raise JourneyFailure(problem[0])
    game.take_window_size(*size)


def check_placed_once(game):
    """From its map on, the window was moved at most once and sized at most once: fitted in one go, with the
    window manager's borders known, rather than fitted and then fitted again as they arrive."""
    # Going to full screen at the end is no placement: the window is fitted first so that F11 gives it back.
    places = [p for p in game.placements.of(game.wid) if p != (0, 0, *game.screen)]
    moves = sum(1 for a, b in zip(places, places[1:]) if a[:2] != b[:2])
    sizes = sum(1 for a, b in zip(places, places[1:]) if a[2:] != b[2:])
    check(moves <= 1 and sizes <= 1, f"the window was placed more than once at start-up: {places}")


def menu_seen(s):
    corners_dimmed = all(dimmed(s.px(x, y)) and s.px(x, y)[1] > 20 for x, y in ((0, 0), (1919, 0), (0, 1079), (1919, 1079)))
    return main_menu_shown(s) and corners_dimmed


def play_seen(s):
    hot_bar = all(coloured_in_slot(s, i) > 100 for i in (0, 1)) and all(
        s.count(*slot_box(i), is_grey) == 25 * 25 for i in range(2, 10))
    return play_shown(s) and all(is_sky(s.px(x, y)) for x, y in ((0, 0), (1919, 0), (0, 1079), (1919, 1079))) and hot_bar


def bars_black(game, s):
    """The window's pixels beside the frame's area are black."""
    v = s.view
    left, top = game.window_origin()
    right, bottom = left + v.window[0], top + v.window[1]
    bars = [(x, y) for y in range(top, bottom, 7) for x in range(left, right, 3)
            if not (v.x <= x < v.x + v.w and v.y <= y < v.y + v.h)]
    return all(s.rgb[3 * (y * s.width + x):3 * (y * s.width + x) + 3] == b"\0\0\0" for x, y in bars)


def check_seen(game, what, scene, name):
    """From screenshots: the whole frame on the screen, as the scene shows it, and black bars beside it."""
    left, top = game.window_origin()
    check(left >= 0 and top >= 0 and left + game.view.window[0] <= game.screen[0]
          and top + game.view.window[1] <= game.screen[1], f"{what}: the window runs off the screen")
    s = wait_for(f"{what}: the whole frame on the screen", lambda: (lambda s: s if scene(s) else None)(game.seen()))
    check(bars_black(game, s), f"{what}: the bars beside the frame are not black")
    shots = os.environ.get("GLIMMET_E2E_SHOTS")
    if shots:
        s.save(os.path.join(shots, f"desktop-{game.screen[0]}x{game.screen[1]}-panel{game.panel_rows}-{name}.png"))


def journey_desktop(game, args):
    """The game on a desktop: under openbox's title bar and borders, perhaps above a panel."""
    # A title bar can never fit above a 1:1 window on a screen of the frame's size: it opens in full screen.
    full = game.screen[0] >= WINDOW_W and game.screen[1] >= WINDOW_H
    check_placed(game, full)
    if game.placements is not None:
        check_placed_once(game)
    check_seen(game, "the main menu", menu_seen, "menu")
    start_game(game)
    game.point(1700, 950)
    check_seen(game, "the meadow after Start Game", play_seen, "play")
    bottom = plank_image(args.assets, "plank-bottom")
    # Mid-cell: in a shrunk window a window pixel spans more than one frame pixel, and 801, a pixel from
    # the cell's edge, may come back as 802, the next cell.
    game.press(3, 301, 793)
    game.point(1700, 950)

    def with_block(s):
        return play_seen(s) and block_shown(s, (288, 784), bottom)

    check_seen(game, "the block placed under the pointer", with_block, "block")
    # A panel taken away under the window, or added while it is in full screen: the
    # window fits the new work area, at once or when it leaves full screen.
    panel_changed = False
    for step in ("F11", "F11-back"):
        if not panel_changed and (game.panel is not None) != full:
            if game.panel:
                game.remove_panel()
            else:
                game.add_panel(40)
            panel_changed = True
            check_placed(game, full)
            game.point(1700, 950)
            check_seen(game, "after the panel changed", with_block, step + "-panel-changed")
        full = not full
        game.key("F11")
        check_placed(game, full)
        game.point(1700, 950)
        check_seen(game, f"after {step}", with_block, step)


def journey_round_trips(game, args):
    """Twenty times into full screen and back, in play: each time, once settled, the framed window inside the
    work area and centred, or full screen covering the screen, and the whole frame shown."""
    full = game.screen[0] >= WINDOW_W and game.screen[1] >= WINDOW_H
    check_placed(game, full)
    start_game(game)
    for trip in range(1, 21):
        for _ in range(2):
            full = not full
            game.key("F11")
            check_placed(game, full)
            game.point(1700, 950)
            check_seen(game, f"round trip {trip}, {'in full screen' if full else 'back in the window'}", play_seen,
                       f"trip{trip}-{'full' if full else 'window'}")


def journey_resized(game, args):
    """The window manager sizes the window itself, as a tiling one does: the frame is letterboxed whole in the
    window it got, and a block lands under the pointer."""
    check_placed(game, False)
    start_game(game)
    bottom = plank_image(args.assets, "plank-bottom")
    for (w, h), spot in (((1000, 700), (301, 793)), ((1300, 500), (537, 762))):  # mid-cell, as on the desktop
        game.xdotool("windowsize", game.wid, w, h)
        wait_for(f"the window manager to make the window {w}x{h}",
                 lambda: (lambda g: (g.width, g.height) == (w, h))(game.window.get_geometry()))
        time.sleep(0.6)  # settled, and still the size the window manager chose
        g = game.window.get_geometry()
        check((g.width, g.height) == (w, h), f"the game made the window {g.width}x{g.height} again")
        game.take_window_size(w, h)
        game.point(1700, 950)
        check_seen(game, f"the meadow in a {w}x{h} window", play_seen, f"resized-{w}x{h}")
        game.press(3, *spot)
        game.point(1700, 950)
        corner = ((spot[0] - 2) // 16 * 16, (spot[1] - 2) // 16 * 16)
        check_seen(game, f"the block placed under the pointer in a {w}x{h} window",
                   lambda s: play_seen(s) and block_shown(s, corner, bottom), f"resized-{w}x{h}-block")


def journey_crisp(game, args):
    """A 4K screen: the 1:1 window, then full screen at exactly 2x, where every frame pixel is a 2 x 2 block."""
    check_placed(game, False)
    check(game.view.one_to_one, f"the window is {game.view.window}, not 1:1")
    start_game(game)
    game.key("F11")
    check_placed(game, True)
    game.point(1700, 950)
    check_seen(game, "the meadow in full screen", play_seen, "full")
    s = game.screen_shot()
    blurred = [(x, y) for y in range(2 * 470, 2 * 610, 2) for x in range(0, game.screen[0], 2)
               if not s.rgb[3 * (y * s.width + x):3 * (y * s.width + x) + 6]
               == s.rgb[3 * ((y + 1) * s.width + x):3 * ((y + 1) * s.width + x) + 6]
               or s.rgb[3 * (y * s.width + x):3 * (y * s.width + x) + 3]
               != s.rgb[3 * (y * s.width + x) + 3:3 * (y * s.width + x) + 6]]
    check(not blurred, f"{len(blurred)} 2x2 blocks across the meadow are not one colour, the first at {blurred[:1]}")
    check(sum(1 for y in range(940, 1220, 2) for x in range(0, game.screen[0], 2)
              if s.rgb[3 * (y * s.width + x):3 * (y * s.width + x) + 3] != bytes(SKY)) > 1000,
          "no trees or player across the meadow to be crisp")


def journey_weston(game, args):
    """The game on weston: the whole frame on its output, in full screen, the hot bar included; a click on
    Start Game starts it; a block lands under the pointer."""
    game.point(1700, 950)  # weston draws its pointer on the screen: away from the corners looked at
    game.wait_shot("the main menu, whole", menu_seen)
    check_only_audio_notes(game)
    game.press(1, 960, 325)
    game.point(1700, 950)
    game.wait_shot("the meadow after Start Game, the hot bar whole", play_seen)
    bottom = plank_image(args.assets, "plank-bottom")
    game.press(3, 301, 801)
    game.point(1700, 950)
    s = game.wait_shot("the block placed under the pointer",
                       lambda s: play_seen(s) and block_shown(s, (288, 784), bottom))
    shots = os.environ.get("GLIMMET_E2E_SHOTS")
    if shots:
        s.save(os.path.join(shots, f"weston-{args.weston}-x{args.scale}-block.png"))


def journey_bare_frame(game, args):
    """The bare frame: its window, captioned with its own source file, stays empty."""
    name = game.window.get_wm_name()
    check(name == "src/frame/game.cpp", f"caption {name!r}")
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
    "fullscreen": journey_fullscreen,
    "quick-clicks": journey_quick_clicks,
    "no-sound": journey_no_sound,
    "missing-icon": journey_missing_icon,
    "large-icon": journey_large_icon,
    "deep-colour": journey_deep_colour,
    "desktop": journey_desktop,
    "round-trips": journey_round_trips,
    "resized": journey_resized,
    "crisp": journey_crisp,
    "weston": journey_weston,
}


def no_display(args):
    """No display at all: one clear line and status 1, before any window or sound."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    ran = subprocess.run([args.game], env=env, capture_output=True, text=True, timeout=DEADLINE)
    lines = ran.stderr.splitlines()
    if ran.returncode != 1 or len(lines) != 1 or not lines[0].startswith("no display: ") \
            or not lines[0].endswith("set DISPLAY or WAYLAND_DISPLAY") or ran.stdout:
        print(f"FAIL no-display: status {ran.returncode}, stderr {ran.stderr!r}, stdout {ran.stdout[:40]!r}",
              file=sys.stderr)
        return 1
    print("ok no-display")
    return 0


def game_journey_args(journeys):
    """The command line of the journeys that need only the game, its assets and the journey's name."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("journey", choices=sorted(journeys))
    args = parser.parse_args()
    args.game, args.assets = map(os.path.abspath, (args.game, args.assets))
    return args


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--docs", required=True)
    parser.add_argument("--screen", default="1920x1080", help="the Xvfb screen's size, WxH")
    parser.add_argument("--desktop", action="store_true", help="run a window manager (openbox)")
    parser.add_argument("--panel", type=int, default=0, help="a panel of this many rows along the bottom edge")
    parser.add_argument("--late-wm", action="store_true", help="start the window manager after the game's window")
    parser.add_argument("--wm", default="openbox", choices=("openbox", "icewm"), help="the window manager")
    parser.add_argument("--weston", choices=("native", "xwayland"), help="play on weston: natively or through XWayland")
    parser.add_argument("--scale", type=int, default=1, help="weston's output scale")
    parser.add_argument("journey", choices=sorted([*JOURNEYS, "no-display"]))
    args = parser.parse_args()
    args.game, args.assets, args.docs = map(os.path.abspath, (args.game, args.assets, args.docs))
    # The README shows the game 1:1, so only the full-size screen rewrites the screenshots.
    args.update_docs = os.environ.get("GLIMMET_UPDATE_DOCS") == "1" and args.screen == "1920x1080"
    if args.journey == "no-display":
        return no_display(args)
    with tempfile.TemporaryDirectory(prefix=f"glimmet-e2e-{args.journey}-") as workdir:
        journey = JOURNEYS[args.journey]
        game = Session(workdir, tuple(int(n) for n in args.screen.split("x")), getattr(journey, "depth", 24),
                       args.desktop or args.late_wm, args.panel, args.late_wm, args.wm, args.weston, args.scale)
        try:
            setup = getattr(journey, "setup", None)
            game.start(setup(args, workdir) if setup else args.game, **getattr(journey, "start_options", {}))
            journey(game, args)
            status = game.close()
            check(status == 0, f"exit status {status}: {game.stderr()}")
        except JourneyFailure as failure:
            tag = f"{args.journey}-{args.screen}" + (f"-{args.wm}" if args.desktop else "") + (
                f"-weston-{args.weston}-x{args.scale}" if args.weston else "")
            if game.x is not None and game.game is not None and game.game.poll() is None:
                try:
                    if game.desktop:  # where the window lies on the desktop
                        screen = os.path.join(tempfile.gettempdir(),
                                              f"glimmet-e2e-{tag}-panel{args.panel}-screen-failure.png")
                        game.screen_shot().save(screen)
                        print(f"the screen at failure: {screen}", file=sys.stderr)
                    game.shot().save(os.path.join(workdir, "failure.png"))
                    kept = os.path.join(tempfile.gettempdir(), f"glimmet-e2e-{tag}-failure.png")
                    shutil.copy(os.path.join(workdir, "failure.png"), kept)
                    print(f"screenshot at failure: {kept}", file=sys.stderr)
                except Exception:
                    pass
            print("last trace lines:", game.stdout_lines()[-5:], file=sys.stderr)
            print(f"FAIL {args.journey}: {failure}", file=sys.stderr)
            return 1
        finally:
            game.stop()
    print(f"ok {args.journey} on {args.screen}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
