#!/usr/bin/python3
"""Journeys of a kept world (glimmet --world) in the real game under Xvfb.

Usage: world_e2e.py --game BIN --assets DIR JOURNEY
Every journey keeps its worlds in its own scratch folder, with XDG_DATA_HOME and
HOME pointed there, so no player's world is touched.
"""

import json
import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glimmet_e2e as e2e  # noqa: E402
from glimmet_e2e import JourneyFailure, check, wait_for  # noqa: E402

PLAYER_BOX = 150  # around the player, where the bee hovers and the walking frame differs
FIRST, SECOND = (301, 801), (537, 755)  # block corners (288, 784) and (528, 752)
REST = (1700, 950)  # where the pointer waits, its cursor on open ground


def x_servers_of_this_process():
    """The Xvfb processes this journey started that still run, as the system sees them."""
    count = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as f:
                stat = f.read()
        except OSError:
            continue  # ended meanwhile
        name, fields = stat[stat.index("(") + 1:stat.rindex(")")], stat[stat.rindex(")") + 2:].split()
        count += name == "Xvfb" and fields[0] != "Z" and int(fields[1]) == os.getpid()
    return count


class Games:
    """Every game a journey starts, each in its own X display, all stopped at the end."""

    def __init__(self, args, workdir):
        self.args, self.workdir, self.started = args, workdir, []

    def start(self, *options, session=None):
        # An ended game's X server ends with it: a journey of many games holds no pile of them.
        servers, running = x_servers_of_this_process(), sum(g.game.poll() is None for g in self.started)
        check(servers == running, f"{servers} X servers run for {running} running games")
        home = os.path.join(self.workdir, f"game-{len(self.started)}")
        os.makedirs(home)
        # A script that becomes the game, so the session's pid and window are the game's own.
        script = os.path.join(home, "glimmet.sh")
        with open(script, "w") as f:
            f.write("#!/bin/sh\nexec " + " ".join(shlex.quote(word) for word in [self.args.game, *options]) + "\n")
        os.chmod(script, 0o755)
        game = (session or e2e.Session)(home)
        self.started.append(game)
        game.start(script)
        return game

    def stop(self):
        for game in self.started:
            game.stop()


def run_alone(args, *options, env=None):
    return subprocess.run([args.game, *options], capture_output=True, text=True, timeout=e2e.DEADLINE, env=env)


def stderr_lines(game):
    # SDL's disk audio driver notes itself on standard error: those are not the game's.
    return [line for line in game.stderr().splitlines() if not line.startswith("CRITICAL: ")]


def closed_cleanly(game):
    status = game.close()
    check(status == 0, f"exit status {status}: {game.stderr()}")


def place(game, at):
    game.press(3, *at)
    game.point(*REST)


def wheel_forward(game):
    game.xdotool("click", 4)


def trace_with(game, *keys):
    """The latest placement trace that names every key."""
    return wait_for(f"a placement trace with {keys}", lambda: next(
        (l for l in reversed(game.stdout_lines()) if l.startswith("{'") and all(k in l for k in keys)), None))


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def settled(game, shots=3, gap=0.2):
    """The meadow as it stands still: per pixel its colour when the same in every shot, else None."""
    taken = []
    for _ in range(shots):
        taken.append(game.shot())
        time.sleep(gap)
    first = taken[0]
    width, height, rgb = first.width, first.height, first.rgb
    stride = width * 3
    pixels = {}
    for y in range(height):
        rows = [bytes(s.rgb[y * stride:(y + 1) * stride]) for s in taken]
        if all(row == rows[0] for row in rows):
            continue  # the whole row stands still: nothing to note
        for x in range(width):
            i = 3 * x
            if any(row[i:i + 3] != rows[0][i:i + 3] for row in rows):
                pixels[(x, y)] = None
    return rgb, width, height, pixels


def compare_meadows(before, after, player):
    """Pixels that stand still in both runs must be equal, apart from the player and the bee."""
    rgb_a, width, height, moving_a = before
    rgb_b, _, _, moving_b = after
    px, py = player
    differ, compared = [], 0
    for y in range(height):
        row_a, row_b = rgb_a[y * width * 3:(y + 1) * width * 3], rgb_b[y * width * 3:(y + 1) * width * 3]
        near_row = abs(y - py) <= PLAYER_BOX
        if row_a == row_b and not near_row:
            compared += width
            continue
        for x in range(width):
            if near_row and abs(x - px) <= PLAYER_BOX:
                continue
            if (x, y) in moving_a or (x, y) in moving_b:
                continue
            compared += 1
            i = 3 * x
            if row_a[i:i + 3] != row_b[i:i + 3]:
                differ.append((x, y))
    shown = width * height - (2 * PLAYER_BOX + 1) ** 2
    check(compared > 0.98 * shown, f"only {compared} of {shown} pixels stood still to be compared")
    # Leaves are not kept: one shaken off a tree that the axe grazed may lie still in
    # the first run only. Anything larger than a leaf that differs is a fault.
    patches = patches_of(differ)
    check(all(len(patch) <= LEAF_PIXELS for patch in patches) and len(patches) <= 10,
          f"{len(differ)} pixels differ after the restart, in patches of {sorted(map(len, patches))[-5:]} pixels, "
          f"first {differ[:8]}")
    return compared


LEAF_PIXELS = 36  # a 4 x 4 leaf turned to any angle


def patches_of(points):
    """The 8-connected patches of a set of pixels."""
    left, patches = set(points), []
    while left:
        stack, patch = [left.pop()], []
        while stack:
            x, y = stack.pop()
            patch.append((x, y))
            for near in ((x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                if near in left:
                    left.remove(near)
                    stack.append(near)
        patches.append(patch)
    return patches


def play_then_quit(games, world):
    """Chops a tree down, places two blocks, moves the selection, walks; gives what the meadow showed."""
    game = games.start("--world", world)
    e2e.start_game(game)
    game.point(*REST)
    s = game.wait_shot("the meadow", lambda s: e2e.is_sky(s.px(960, 200)))
    box = e2e.find_lone_tree(s)
    check(box is not None, "no tree standing alone in the meadow")
    x0, x1, y0, y1 = box
    tree_pixels = s.count(x0, x1, y0, y1, lambda p: not e2e.is_sky(p))
    centre = ((x0 + x1) // 2, (y0 + y1) // 2)
    for _ in range(10):
        game.press(1, *centre)
        time.sleep(e2e.HOLD)
    game.point(*REST)
    # Logs in the slot say the tree fell; the leaves it shed may lie where it stood,
    # so the place it held is judged by how much of it shows sky again, not by any
    # patch left there.
    tree = [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if not e2e.is_sky(s.px(x, y))]
    game.wait_shot("the tree to fall and logs in slot 2",
                   lambda s: e2e.coloured_in_slot(s, 2) > 100
                   and sum(1 for p in tree if not e2e.is_sky(s.px(*p))) < len(tree) // 10, deadline=20)
    place(game, FIRST)
    trace_with(game, "'([288, 784],)'")
    wheel_forward(game)
    place(game, SECOND)
    trace_with(game, "'([288, 784],)'", "'([528, 752],)'")
    wheel_forward(game)  # slot 2, the logs
    x_before = e2e.player_seen(game)
    game.key("d", hold=0.6)
    game.wait_shot("the player to walk right", lambda s: (e2e.player_x(s) or 0) > x_before + 50)
    time.sleep(0.3)
    player = (round(e2e.player_seen(game)), 540)
    meadow = settled(game)
    closed_cleanly(game)
    check(stderr_lines(game) == [], f"standard error: {game.stderr()!r}")
    return meadow, player, box, tree_pixels


def journey_round_trip(args, games, workdir):
    world = os.path.join(workdir, "data", "meadows", "mine.json")
    meadow, player, box, tree_pixels = play_then_quit(games, world)
    kept = json.loads(read_bytes(world))
    check(kept.get("format") == "glimmet-world" and kept.get("version") == 1, f"the file's head: {str(kept)[:80]}")

    game = games.start("--world", world)
    s = e2e.start_game(game)
    game.point(*REST)
    s = game.wait_shot("the restored meadow", lambda s: e2e.is_sky(s.px(960, 200)))
    # The player may now stand where the tree fell, the bee beside them: the pixels
    # compared below cover the place elsewhere.
    x0, x1, y0, y1 = box
    if x1 < player[0] - PLAYER_BOX or x0 > player[0] + PLAYER_BOX:
        check(e2e.largest_blob(s, box) < tree_pixels // 20, "the felled tree stands again")
    check(e2e.coloured_in_slot(s, 2) > 100, "no logs in slot 2")
    check(abs(e2e.player_seen(game) - player[0]) < 3, "the player is not where they stood")
    time.sleep(0.3)
    compared = compare_meadows(meadow, settled(game), player)
    # The selection is slot 2 (logs); one more block lists the two loaded ones first.
    game.xdotool("click", 5)
    game.xdotool("click", 5)  # back to slot 0, plank-bottom
    place(game, (901, 901))
    line = trace_with(game, "'([896, 896],)'")
    check(line.index("'([288, 784],)'") < line.index("'([528, 752],)'") < line.index("'([896, 896],)'"),
          f"the loaded blocks are not listed first: {line!r}")
    check(line.count("Block(") == 3, f"blocks in the trace: {line!r}")
    closed_cleanly(game)
    print(f"{compared} still pixels equal after the restart")


def journey_crash(args, games, workdir):
    """kill -9 after a change and its save, then a quit right after two changes: both kept."""
    world = os.path.join(workdir, "data", "world.json")
    game = games.start("--world", world)
    e2e.start_game(game)
    place(game, FIRST)
    trace_with(game, "'([288, 784],)'")
    time.sleep(2.5)  # more than two seconds of play: the change has been saved
    os.killpg(game.game.pid, signal.SIGKILL)
    game.game.wait()
    game.stop()

    game = games.start("--world", world)
    e2e.start_game(game)
    bottom = e2e.plank_image(args.assets, "plank-bottom")
    game.point(*REST)
    game.wait_shot("the block placed before the kill", lambda s: e2e.block_shown(s, (288, 784), bottom))
    # Two blocks back to back and the window closed at once: the second is within
    # two seconds of the last save, so only the save on quit keeps it.
    place(game, SECOND)
    place(game, (901, 901))
    trace_with(game, "'([528, 752],)'", "'([896, 896],)'")
    closed_cleanly(game)

    game = games.start("--world", world)
    e2e.start_game(game)
    game.point(*REST)
    game.wait_shot("the blocks placed before quitting",
                   lambda s: all(e2e.block_shown(s, corner, bottom) for corner in ((288, 784), (528, 752), (896, 896))))
    closed_cleanly(game)


def mounted_tmpfs(path, size="64k"):
    """Mounts a small tmpfs on path; gives why not when the machine does not allow it."""
    os.makedirs(path, exist_ok=True)
    done = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", path], capture_output=True, text=True)
    return None if done.returncode == 0 else (done.stderr.strip() or f"mount gave status {done.returncode}")


def fill_up(path):
    """Takes what is left of a file system, down to the last byte."""
    fd = os.open(path, os.O_WRONLY | os.O_CREAT, 0o644)
    try:
        for chunk in (65536, 4096, 1):
            try:
                while True:
                    os.write(fd, b"\0" * chunk)
            except OSError:
                pass
    finally:
        os.close(fd)


def unmount(path):
    subprocess.run(["umount", "-l", path], capture_output=True)


def keep_one_block(games, world):
    """A first run that keeps one block, then quits."""
    game = games.start("--world", world)
    e2e.start_game(game)
    place(game, FIRST)
    trace_with(game, "'([288, 784],)'")
    closed_cleanly(game)


def play_on_unwritable(args, games, world, why):
    """The world loads, play goes on, one warning line names the file; the file stays as it was."""
    before = read_bytes(world)
    game = games.start("--world", world)
    e2e.start_game(game)
    place(game, SECOND)
    trace_with(game, "'([528, 752],)'")
    warning = wait_for("a warning on standard error", lambda: stderr_lines(game))
    check(len(warning) == 1 and world in warning[0], f"{why}: the warning {warning!r}")
    time.sleep(2.3)
    place(game, (901, 901))  # saved again, and refused again, silently
    trace_with(game, "'([896, 896],)'")
    time.sleep(2.3)
    game.key("d", hold=0.3)
    time.sleep(0.5)
    check(stderr_lines(game) == warning, f"{why}: more warnings {stderr_lines(game)!r}")
    s = game.shot()
    check(e2e.block_shown(s, (896, 896), e2e.plank_image(args.assets, "plank-bottom")), f"{why}: play stopped")
    status = game.close()
    lines = stderr_lines(game)
    check(status == 1 and len(lines) == 2 and world in lines[1],
          f"{why}: quitting unsaved gave status {status} and {lines!r}")
    check(read_bytes(world) == before, f"{why}: the kept file changed")
    print(f"{why}: {lines[0]!r}, then {lines[1]!r}")


def journey_unwritable(args, games, workdir):
    folder = os.path.join(workdir, "small")
    why = mounted_tmpfs(folder)
    if why:
        print(f"SKIP read-only and full folder: cannot mount a tmpfs here ({why})")
        return
    try:
        world = os.path.join(folder, "world.json")
        keep_one_block(games, world)
        remount = subprocess.run(["mount", "-o", "remount,ro", folder], capture_output=True, text=True)
        check(remount.returncode == 0, f"remount read-only: {remount.stderr}")
        play_on_unwritable(args, games, world, "read-only folder")
        subprocess.run(["mount", "-o", "remount,rw", folder], check=True)
        fill_up(os.path.join(folder, "filler"))
        play_on_unwritable(args, games, world, "full folder")
    finally:
        games.stop()
        unmount(folder)


def journey_lock(args, games, workdir):
    world = os.path.join(workdir, "data", "world.json")
    first = games.start("--world", world)
    first.wait_shot("the main menu", e2e.main_menu_shown)
    written = wait_for("the new meadow written", lambda: os.path.exists(world) and read_bytes(world))
    # Headless, so that no message box waits for a player (failure_box_e2e.py closes that box).
    second = run_alone(args, "--world", world, env=dict(first.env, SDL_VIDEODRIVER="dummy"))
    lines = second.stderr.splitlines()
    check(second.returncode == 1 and len(lines) == 1 and world in lines[0],
          f"a second game on the same world: status {second.returncode}, {second.stderr!r}")
    check(read_bytes(world) == written, "the refused game wrote the world")
    other = games.start("--world", os.path.join(workdir, "data", "other.json"))
    e2e.start_game(other)
    closed_cleanly(other)
    e2e.start_game(first)
    closed_cleanly(first)
    print(f"refused: {lines[0]!r}")


def journey_command_line(args, games, workdir):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["XDG_DATA_HOME"] = os.path.join(workdir, "xdg")
    help_run = run_alone(args, "--help", env=env)
    check(help_run.returncode == 0 and "--world" in help_run.stdout and "W A S D" in help_run.stdout
          and os.path.join(workdir, "xdg", "glimmet", "world.json") in help_run.stdout and not help_run.stderr,
          f"--help: {help_run.returncode} {help_run.stdout[:200]!r} {help_run.stderr!r}")
    version = run_alone(args, "--version", env=env)
    check(version.returncode == 0 and re.match(r"glimmet \d+\.\d+\.\d+\nCopyright \(c\) \d{4} ", version.stdout)
          and "MIT" in version.stdout,
          f"--version: {version.stdout!r}")
    for wrong in (["--bogus"], ["--world="], ["meadow.json"], ["--world", "a.json", "b.json"], ["--", "--world"]):
        ran = run_alone(args, *wrong, env=env)
        lines = ran.stderr.splitlines()
        check(ran.returncode == 2 and len(lines) == 1 and lines[0].endswith("try 'glimmet --help'") and not ran.stdout,
              f"{wrong}: status {ran.returncode}, {ran.stderr!r}")
    check(not os.path.exists(os.path.join(workdir, "xdg")), "the command line wrote something")
    # A path that names a folder is refused in one line before anything is made.
    for folder in ("/", ".", os.path.join(workdir, "meadows") + "/", workdir, "new\nline/"):
        ran = run_alone(args, f"--world={folder}", env=env)
        lines = ran.stderr.splitlines()
        check(ran.returncode == 1 and len(lines) == 1 and "is a folder, not a file" in lines[0],
              f"--world={folder!r}: status {ran.returncode}, {ran.stderr!r}")
    check(not os.path.exists("/.lock") and not os.path.exists(os.path.join(workdir, "meadows"))
          and not os.path.exists(os.path.join(workdir, ".lock")), "a folder's path made a lock or a folder")
    # Plain glimmet keeps nothing: it plays, builds and quits without writing a file.
    plain = games.start()
    e2e.start_game(plain)
    place(plain, FIRST)
    trace_with(plain, "'([288, 784],)'")
    time.sleep(2.3)
    closed_cleanly(plain)
    written = [os.path.join(d, f) for d, _, files in os.walk(os.path.join(workdir, "data")) for f in files]
    check(written == [], f"plain glimmet wrote {written}")


JOURNEYS = {
    "round-trip": journey_round_trip,
    "crash": journey_crash,
    "unwritable": journey_unwritable,
    "lock": journey_lock,
    "command-line": journey_command_line,
}


def main(journeys=None, name="world-e2e"):
    """Runs one journey on worlds of its own, in a home and a data folder of its own."""
    journeys = journeys or JOURNEYS
    args = e2e.game_journey_args(journeys)
    with tempfile.TemporaryDirectory(prefix=f"glimmet-{name}-{args.journey}-") as workdir:
        os.environ["XDG_DATA_HOME"] = os.path.join(workdir, "data")
        os.environ["HOME"] = workdir
        games = Games(args, workdir)
        try:
            journeys[args.journey](args, games, workdir)
        except JourneyFailure as failure:
            for game in games.started:
                if game.game is not None and game.game.poll() is None:
                    try:
                        kept = os.path.join(tempfile.gettempdir(), f"glimmet-{name}-{args.journey}-failure.png")
                        game.shot().save(kept)
                        print(f"screenshot at failure: {kept}", file=sys.stderr)
                    except Exception:
                        pass
            print(f"FAIL {args.journey}: {failure}", file=sys.stderr)
            return 1
        finally:
            games.stop()
    print(f"ok {args.journey}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
