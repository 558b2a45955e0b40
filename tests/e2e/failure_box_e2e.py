#!/usr/bin/python3
"""A start-up failure that a player started from the desktop's menu can see: under Xvfb
the game shows its one line in a message box as well as on standard error, waits for the
box to be closed, then ends with status 1, leaving the world as it was.

The box is a window of the game's own, with the game's window class, its text and an OK
button; each journey closes it another way (Return, a click on OK, the window's close).
Without the game's font it is SDL's message box, closed with Return.

Usage: failure_box_e2e.py --game BIN --assets DIR JOURNEY
With GLIMMET_E2E_SHOTS=DIR each journey writes its box's screenshot there.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glimmet_e2e as e2e  # noqa: E402
import Xlib.error  # noqa: E402
from glimmet_e2e import JourneyFailure, check, wait_for  # noqa: E402

TITLE = "Glimmet"
BOX_COLUMNS = 72  # where the box breaks a long line between words
CUT_WORLD = b'{"format": "glimmet-world", "version": 1,'


def broken_between_words(line):
    """As the game breaks its line for the box: between words, a longer word cut across rows."""
    rows, row = [], ""
    pieces = [word[at:at + BOX_COLUMNS] for word in line.split(" ") for at in range(0, len(word), BOX_COLUMNS)]
    for piece in pieces:
        if row and len(row) + 1 + len(piece) > BOX_COLUMNS:
            rows.append(row)
            row = piece
        else:
            row = f"{row} {piece}" if row else piece
    return rows + [row]


def find_box(session):
    """The mapped top-level window whose name is the box's title."""
    name_atom, utf8 = session.x.intern_atom("_NET_WM_NAME"), session.x.intern_atom("UTF8_STRING")
    for window in session.x.screen().root.query_tree().children:
        try:
            name = window.get_full_property(name_atom, utf8)
            if name is not None and name.value == TITLE.encode() and window.get_attributes().map_state == 2:
                return window
        except Xlib.error.BadWindow:  # the game's own window, gone while we looked
            pass
    return None


def text_rows(shot):
    """Bands of rows holding the box's text: pixels of another colour than the box's ground
    in its left quarter, where every line of text starts and the centred OK button does not
    reach. Colours alone would not do: SDL draws the box in other colours on a 30-bit screen."""
    ground = shot.px(2, 2)
    bands, inside = [], False
    for y in range(2, shot.height - 2):
        inked = any(max(abs(a - b) for a, b in zip(shot.px(x, y), ground)) > 48 for x in range(2, shot.width // 4))
        if inked and not inside:
            bands.append(y)
        inside = inked
    return bands


def is_ink(p):
    return max(p) < 100


def is_button_face(p):
    return min(p) >= 250  # whiter than the box's ground


def ok_button(shot):
    """The OK button as the own box draws it: a white face, centred across the box, below the
    text, holding a dark label near its middle. Gives its x, y, w, h in the box, or None."""
    mid = shot.width // 2
    faces = [y for y in range(shot.height) if is_button_face(shot.px(mid, y))]
    if not faces:
        return None
    bottom = top = faces[-1]  # up from the lowest white, through the label, to the button's edge
    while top > 0 and (is_button_face(shot.px(mid, top - 1)) or is_ink(shot.px(mid, top - 1))):
        top -= 1
    if bottom - top < 20 or not is_button_face(shot.px(mid, top)):
        return None
    left = right = mid
    while left > 0 and is_button_face(shot.px(left - 1, top + 2)):
        left -= 1
    while right < shot.width - 1 and is_button_face(shot.px(right + 1, top + 2)):
        right += 1
    if abs(left - (shot.width - 1 - right)) > 2:
        return None
    ink = [(x, y) for y in range(top, bottom + 1) for x in range(left, right + 1) if is_ink(shot.px(x, y))]
    if len(ink) < 20:
        return None
    ink_x = sum(x for x, _ in ink) / len(ink)
    if abs(ink_x - mid) > 6:
        return None
    return left, top, right - left + 1, bottom - top + 1


class Player:
    """One Xvfb screen, the game started on it as the desktop's menu would, and the box it shows."""

    def __init__(self, workdir, env, session=None, name="box"):
        self.name = name  # of its screenshot
        self.own_session = session is None
        self.session = session or e2e.Session(workdir, (1366, 768))
        if self.own_session:
            self.session._start_x()
        self.env = dict(self.session.env, SDL_AUDIODRIVER="dummy", **env)
        self.env.pop("SDL_VIDEODRIVER", None)
        self.stderr_path = os.path.join(workdir, "failure-stderr.txt")
        self.game = None

    def start(self, game, *options):
        self.game = subprocess.Popen([game, *options], stdout=subprocess.DEVNULL, stderr=open(self.stderr_path, "w"),
                                     stdin=subprocess.DEVNULL, env=self.env, start_new_session=True)

    def stderr_lines(self):
        with open(self.stderr_path) as f:
            return f.read().splitlines()

    def read_and_close_box(self, named, closing="return", own=True):
        """Finds the box, checks it shows the line that standard error holds, and, for the own
        box, the game's window class and the OK button; closes it as a player would (Return,
        "click" on OK, or the window's "close") and gives the game's exit status and that line."""
        box = wait_for("the message box", lambda: find_box(self.session))
        check(self.game.poll() is None, "the game ended without waiting for its box to be closed")
        lines = self.stderr_lines()
        check(len(lines) == 1 and named in lines[0], f"standard error: {lines!r}")
        g = box.get_geometry()
        at = box.translate_coords(self.session.x.screen().root, 0, 0)
        x, y = -at.x, -at.y
        screen = self.session.screen
        check(x >= 0 and y >= 0 and x + g.width <= screen[0] and y + g.height <= screen[1],
              f"the box ({g.width}x{g.height} at {x}, {y}) does not fit the {screen[0]}x{screen[1]} screen")
        # The text, in as many rows as the line breaks into, once the box has drawn itself: mapped
        # is not yet painted, on a busy machine.
        expected = broken_between_words(lines[0])
        end = time.monotonic() + e2e.DEADLINE
        while True:
            shot = self.session._grab(box, g.width, g.height, None)
            rows = text_rows(shot)
            if len(rows) == len(expected) or time.monotonic() > end:
                break
            time.sleep(0.05)
        shots = os.environ.get("GLIMMET_E2E_SHOTS")
        if shots:
            shot.save(os.path.join(shots, f"failure-box-{self.name}.png"))
        check(len(rows) == len(expected), f"the box shows {len(rows)} rows of text, not {len(expected)}: {expected}")
        button = None
        if own:
            e2e.check_class_of_window(box.id, self.env, "failure box")
            inked = shot.count(2, shot.width // 4, rows[0], rows[-1] + 10, is_ink)
            check(inked >= 40 * len(expected), f"the box's text has {inked} dark pixels for {len(expected)} rows")
            button = ok_button(shot)
            check(button is not None, "the box shows no OK button centred below its text")
            check(button[1] > rows[-1], f"the OK button at {button} is not below the text's last row {rows[-1]}")
        return self.close_box(box, lines, closing, button), lines[0]

    def close_box(self, box, lines, closing="return", button=None):
        """Closes the box as a player would; gives the game's exit status once it ends."""
        g = box.get_geometry()
        at = box.translate_coords(self.session.x.screen().root, 0, 0)
        if closing == "click":
            x, y, w, h = button
            self.session.xdotool("mousemove", -at.x + x + w // 2, -at.y + y + h // 2)
            self.session.xdotool("click", 1)
        elif closing == "close":
            e2e.ask_to_close(self.session.x, box)
        else:
            # No window manager gives the box the focus: the player's click on it does.
            self.session.xdotool("mousemove", -at.x + g.width // 2, -at.y + g.height // 2)
            self.session.xdotool("windowfocus", "--sync", box.id)
            self.session.xdotool("key", "Return")
        try:
            status = self.game.wait(timeout=e2e.DEADLINE)
        except subprocess.TimeoutExpired:
            raise JourneyFailure("the game did not end once its box was closed")
        check(self.stderr_lines() == lines, f"standard error changed: {self.stderr_lines()!r}")
        return status

    def stop(self):
        if self.game is not None and self.game.poll() is None:
            os.killpg(self.game.pid, signal.SIGKILL)
            self.game.wait()
        if self.own_session:
            self.session.stop()


def run_closing_box(session, workdir, env, named, *command, own=True):
    """Runs a game that cannot start on the session's screen, closes its box and gives its
    exit status and its line: for journeys whose game fails on a real display."""
    player = Player(workdir, env, session)
    try:
        player.start(*command)
        return player.read_and_close_box(named, own=own)
    finally:
        player.stop()


def journey_damaged_world(args, workdir):
    world = os.path.join(workdir, "data", "glimmet", "world.json")
    os.makedirs(os.path.dirname(world))
    with open(world, "wb") as f:
        f.write(CUT_WORLD)
    player = Player(workdir, {"XDG_DATA_HOME": os.path.join(workdir, "data")}, name="damaged-world")
    try:
        player.start(args.game, "--world")
        status, line = player.read_and_close_box(world)
    finally:
        player.stop()
    check(status == 1, f"exit status {status}")
    with open(world, "rb") as f:
        check(f.read() == CUT_WORLD, "the refused world was changed")
    check(sorted(os.listdir(os.path.dirname(world))) == ["world.json", "world.json.lock"],
          f"the folder holds {sorted(os.listdir(os.path.dirname(world)))}")
    return line


def journey_world_in_use(args, workdir):
    world = os.path.join(workdir, "world.json")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    holder = subprocess.Popen([args.game, "--world", world], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              env=env, start_new_session=True)
    player = Player(workdir, {}, name="world-in-use")
    try:
        written = wait_for("the first game's world", lambda: os.path.exists(world) and open(world, "rb").read())
        player.start(args.game, "--world", world)
        status, line = player.read_and_close_box("already open", closing="click")
        check(open(world, "rb").read() == written, "the refused game wrote the world")
    finally:
        player.stop()
        os.killpg(holder.pid, signal.SIGKILL)
        holder.wait()
    check(status == 1, f"exit status {status}")
    return line


def run_game_lacking(args, workdir, pattern, **closing):
    """A copy of the game whose assets lack the files that match pattern: its box names the
    first of them; gives the line once the game has ended with status 1."""
    game = e2e.copy_game(args, workdir, shutil.ignore_patterns(pattern))
    player = Player(workdir, {}, name=f"lacking-{os.path.splitext(pattern)[0]}")
    try:
        player.start(game)
        status, line = player.read_and_close_box(pattern, **closing)
    finally:
        player.stop()
    check(status == 1, f"exit status {status}")
    return line


def journey_missing_asset(args, workdir):
    return run_game_lacking(args, workdir, "leaf.png", closing="close")


def journey_missing_font(args, workdir):
    """The failure is the game's font itself: the own box cannot draw its text, SDL's box shows the line."""
    return run_game_lacking(args, workdir, "DejaVuSans.ttf", own=False)


JOURNEYS = {
    "damaged-world": journey_damaged_world,
    "world-in-use": journey_world_in_use,
    "missing-asset": journey_missing_asset,
    "missing-font": journey_missing_font,
}


def main():
    args = e2e.game_journey_args(JOURNEYS)
    with tempfile.TemporaryDirectory(prefix=f"glimmet-failure-box-{args.journey}-") as workdir:
        try:
            line = JOURNEYS[args.journey](args, workdir)
        except JourneyFailure as failure:
            print(f"FAIL {args.journey}: {failure}", file=sys.stderr)
            return 1
    print(f"ok {args.journey}: {line!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
