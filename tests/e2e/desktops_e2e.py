#!/usr/bin/python3
"""Plays the real game under desktops that decide the window's size themselves, in Xvfb.

Usage: desktops_e2e.py --game BIN --assets DIR --screen WxH DESKTOP
DESKTOP is one of:
  i3          a tiling window manager with a minimal configuration written here: the window gets its tile;
  matchbox    sizes every window itself, to the screen less its title bar;
  maximised   openbox, the window maximised through wmctrl and back;
  herbstluftwm  frames windows and publishes no work area, above a panel of the journey's own;
  awesome     publishes no work area either: its own bar along the top, the journey's panel below;
  race        openbox started at the same moment as the game, twenty times: the window maps and SIGTERM ends it;
  deaf-wm     a window manager that takes the screen and never answers: the game still ends on SIGTERM.
Whatever size the desktop gives, the whole frame is letterboxed into it with black bars, a click lands on
the frame pixel under the pointer, and F11 goes to full screen and back.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glimmet_e2e as e2e  # noqa: E402
from glimmet_e2e import JourneyFailure, check, wait_for  # noqa: E402

I3_CONFIG = "# The least i3 needs: no bar, no keys; every window gets a tile.\nfont pango:monospace 8\n"


class Desktop(e2e.Session):
    """A session whose window manager is one of the desktops above."""

    def __init__(self, workdir, screen, name):
        super().__init__(workdir, screen, desktop=True, wm=name)
        self.name = name

    def start(self, game, sound_file=None):
        tools = {"i3": "i3", "matchbox": "matchbox-window-manager", "maximised": "wmctrl",
                 "herbstluftwm": "herbstluftwm", "awesome": "awesome", "race": "openbox"}
        for tool in ("Xvfb", "xdotool", tools[self.name]):
            if shutil.which(tool) is None:
                raise JourneyFailure(f"{tool} is missing (Debian packages i3-wm, matchbox-window-manager, wmctrl, "
                                     "herbstluftwm, openbox)")
        self._start_x()
        self._start_window_manager()
        self._start_game(game, sound_file)

    def _start_window_manager(self):
        env = dict(self.env, HOME=self.workdir)
        if self.name == "i3":
            config = os.path.join(self.workdir, "i3.config")
            with open(config, "w") as f:
                f.write(I3_CONFIG)
            command = ["i3", "-c", config]
        elif self.name == "matchbox":
            command = ["matchbox-window-manager"]
        elif self.name == "awesome":
            command = ["awesome"]  # its default configuration: a bar along the top
        elif self.name == "herbstluftwm":
            command = ["herbstluftwm"]  # its own default autostart: title bars, borders, gaps
        else:
            command = ["openbox", "--sm-disable"]
        self.wm = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, cwd=self.workdir,
                                   stderr=open(os.path.join(self.workdir, "wm.log"), "w"), start_new_session=True)
        wait_for(f"{self.name} to manage the screen", lambda: self.root_property("_NET_SUPPORTING_WM_CHECK")
                 or self.name == "matchbox" and self.root_property("_MB_THEME_NAME") is not None
                 or self.name == "i3" and self.root_property("I3_SOCKET_PATH"))
        time.sleep(0.3)
        if self.name in ("herbstluftwm", "awesome"):
            self.add_panel(16)

    def add_panel(self, rows):
        """A dock of the journey's own along the bottom edge; herbstluftwm keeps its rows free of windows."""
        self.panel = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "dock_panel.py"),
                                       str(rows)], env=self.env, start_new_session=True)
        self.panel_rows = rows
        time.sleep(0.5)

    def wait_settled(self):
        """Waits for the window to hold still at the size and place the desktop gave it; reads it at that size."""
        def place():
            g = self.window.get_geometry()
            return (g.width, g.height), self.window_origin(), self.full_screen()

        def still():
            before = place()
            time.sleep(0.6)
            return before if before == place() else None

        size, _, _ = wait_for("the window to hold still", still)
        self.take_window_size(*size)
        return size


def check_play(game, what, name):
    """The whole frame on the screen, letterboxed, the block under the pointer still there."""
    bottom = e2e.plank_image(game.assets, "plank-bottom")
    game.point(1700, 950)
    e2e.check_seen(game, what, lambda s: e2e.play_seen(s) and e2e.block_shown(s, (288, 784), bottom),
                   f"{game.name}-{name}")


def check_framed_on_screen(game):
    """The window manager's frame, its borders included, lies wholly on the screen and clear of the panel
    (full screen, as on a 1080p screen, covers both)."""
    if game.full_screen():
        return
    fx, fy, fw, fh = game.frame_window()
    bottom = game.screen[1] - game.panel_rows
    check(fx >= 0 and fy >= 0 and fx + fw <= game.screen[0] and fy + fh <= bottom,
          f"the framed window {(fx, fy, fw, fh)} is not on the screen above the panel")


def play_and_round_trips(game, args):
    time.sleep(1.5)  # past the game's own look at where the window landed
    size = game.wait_settled()
    print(f"{game.name}: the window is {size[0]}x{size[1]} at {game.window_origin()}")
    e2e.check_seen(game, "the main menu", e2e.menu_seen, f"{game.name}-menu")
    e2e.start_game(game)
    game.press(3, 301, 793)  # a block, mid-cell, under the pointer
    check_play(game, "the block placed under the pointer", "block")
    if game.name in ("herbstluftwm", "awesome"):
        check_framed_on_screen(game)
    if game.name == "maximised":
        for change, name in (("add", "maximised"), ("remove", "restored")):
            subprocess.run(["wmctrl", "-i", "-r", hex(game.wid), "-b", f"{change},maximized_vert,maximized_horz"],
                           env=game.env, check=True, timeout=e2e.DEADLINE)
            shown = game.wait_settled()
            print(f"{name}: the window is {shown[0]}x{shown[1]}")
            check(name != "maximised" or shown[0] == game.screen[0], f"maximised, the window is {shown}")
            check_play(game, f"{name}", name)
    for trip in range(1, 4):
        for _ in range(2):
            state = "window" if game.full_screen() else "full"
            game.key("F11")
            shown = game.wait_settled()
            if trip == 1:
                print(f"F11, {state}: the window is {shown[0]}x{shown[1]} at {game.window_origin()}")
            check((state == "full") == game.full_screen(), f"round trip {trip}: not {state} after F11")
            check(state != "full" or shown == game.screen, f"round trip {trip}: full screen is {shown}")
            check_play(game, f"round trip {trip}, {state}", f"trip{trip}-{state}")
            if game.name in ("herbstluftwm", "awesome"):
                check_framed_on_screen(game)


def race(args):
    """Openbox started at the same moment as the game: within a second or two the window maps, and
    SIGTERM ends the game."""
    for attempt in range(1, 21):
        with tempfile.TemporaryDirectory(prefix="glimmet-e2e-race-") as workdir:
            game = Desktop(workdir, args.screen, "race")
            try:
                game._start_x()
                game.wm = subprocess.Popen(["openbox", "--sm-disable"], env=dict(game.env, HOME=workdir),
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=workdir,
                                           start_new_session=True)
                game._launch(args.game, None, dict(game.env))
                found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(game.game.pid)],
                                       env=game.env, capture_output=True, timeout=4)
                check(found.returncode == 0, f"attempt {attempt}: the window did not map")
                game.game.send_signal(signal.SIGTERM)
                try:
                    status = game.game.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    raise JourneyFailure(f"attempt {attempt}: the game did not end on SIGTERM")
                check(status == 0, f"attempt {attempt}: exit status {status}: {game.stderr()}")
            except subprocess.TimeoutExpired:
                raise JourneyFailure(f"attempt {attempt}: the window did not map within 4 s")
            finally:
                game.stop()


DEAF_WM = """
import sys, time
from Xlib import X, display
x = display.Display()
x.screen().root.change_attributes(event_mask=X.SubstructureRedirectMask)
x.sync()
print("redirecting", flush=True)
time.sleep(3600)
"""


def deaf_wm(args):
    """A window manager that holds the screen's redirect and never maps a window: the window cannot map, but the
    game does not hang waiting for it, and SIGTERM ends it."""
    with tempfile.TemporaryDirectory(prefix="glimmet-e2e-deaf-wm-") as workdir:
        game = Desktop(workdir, args.screen, "race")
        try:
            game._start_x()
            game.wm = subprocess.Popen([sys.executable, "-c", DEAF_WM], env=game.env, stdout=subprocess.PIPE,
                                       text=True, start_new_session=True)
            check(game.wm.stdout.readline().strip() == "redirecting", "the deaf window manager did not start")
            game._launch(args.game, None, dict(game.env))
            time.sleep(4)  # past the game's own wait for the map
            check(game.game.poll() is None, f"the game ended early: {game.stderr()}")
            game.game.send_signal(signal.SIGTERM)
            try:
                status = game.game.wait(timeout=3)
            except subprocess.TimeoutExpired:
                raise JourneyFailure("the game did not end on SIGTERM")
            check(status == 0, f"exit status {status}: {game.stderr()}")
        finally:
            game.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--screen", default="1920x1080")
    parser.add_argument("desktop", choices=("i3", "matchbox", "maximised", "herbstluftwm", "awesome", "race", "deaf-wm"))
    args = parser.parse_args()
    args.game, args.assets = map(os.path.abspath, (args.game, args.assets))
    args.screen = tuple(int(n) for n in args.screen.split("x"))
    try:
        if args.desktop == "race":
            race(args)
        elif args.desktop == "deaf-wm":
            deaf_wm(args)
        else:
            with tempfile.TemporaryDirectory(prefix=f"glimmet-e2e-{args.desktop}-") as workdir:
                game = Desktop(workdir, args.screen, args.desktop)
                game.assets = args.assets
                try:
                    game.start(args.game)
                    play_and_round_trips(game, args)
                    status = game.close()
                    check(status == 0, f"exit status {status}: {game.stderr()}")
                except JourneyFailure:
                    if game.x is not None and game.game is not None and game.game.poll() is None:
                        kept = os.path.join(tempfile.gettempdir(),
                                            f"glimmet-e2e-{args.desktop}-{args.screen[0]}x{args.screen[1]}-failure.png")
                        game.screen_shot().save(kept)
                        print(f"the screen at failure: {kept}", file=sys.stderr)
                    raise
                finally:
                    game.stop()
    except JourneyFailure as failure:
        print(f"FAIL {args.desktop}: {failure}", file=sys.stderr)
        return 1
    print(f"ok {args.desktop} on {args.screen[0]}x{args.screen[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
