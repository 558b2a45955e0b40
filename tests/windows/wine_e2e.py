#!/usr/bin/python3
"""Journeys of the Windows game (glimmet.exe) under wine in Xvfb, as a Windows player plays.

Usage: wine_e2e.py --game LAUNCHER --assets DIR JOURNEY
LAUNCHER starts glimmet.exe (or game.exe) under wine (tests/windows/wine_glimmet.sh). The
menu, play, walking, building and the bare frame are the Linux journeys, their pixels
checked as there. The kept world
is the default one, %APPDATA%\\Glimmet\\world.json in the wine prefix: the journey that
keeps it starts with none there and leaves none.
"""

import argparse
import getpass
import json
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import failure_box_e2e as boxes  # noqa: E402
import glimmet_e2e as e2e  # noqa: E402
import world_e2e as worlds  # noqa: E402
from glimmet_e2e import JourneyFailure, check  # noqa: E402


def appdata_folder():
    """%APPDATA%\\Glimmet as the wine prefix holds it."""
    prefix = os.environ.get("WINEPREFIX")
    check(prefix, "WINEPREFIX is not set: scripts/stage_windows.sh sets it to the project's own prefix")
    return os.path.join(prefix, "drive_c", "users", getpass.getuser(), "AppData", "Roaming", "Glimmet")


def refused_with_box(workdir, session, named, *command):
    """Runs a game that cannot start and reads its box as Windows shows it: the line that standard
    error holds, in as many rows as Windows breaks it into; closes it with Return. On the session's
    screen, or on one of its own without. Gives the exit status and the line."""
    player = boxes.Player(workdir, {}, session)
    try:
        player.start(*command)
        box = e2e.wait_for("the message box", lambda: boxes.find_box(player.session))
        check(player.game.poll() is None, "the game ended without waiting for its box to be closed")
        lines = player.stderr_lines()
        check(len(lines) == 1 and named in lines[0], f"standard error: {lines!r}")
        g = box.get_geometry()
        rows = boxes.text_rows(player.session._grab(box, g.width, g.height, None))
        # Windows breaks the line to the box's width: at least one row per 80 characters.
        check(len(rows) >= len(lines[0]) // 80,
              f"the box shows {len(rows)} rows of text for {len(lines[0])} characters")
        return player.close_box(box, lines), lines[0]
    finally:
        player.stop()


def journey_kept_world(args, workdir):
    """Blocks placed and kept across a restart in %APPDATA%; a second game refused with its box;
    the window closed with exit status 0; a damaged world refused with its box and left byte for byte."""
    folder = appdata_folder()
    world = os.path.join(folder, "world.json")
    shutil.rmtree(folder, ignore_errors=True)
    games = worlds.Games(args, workdir)
    try:
        game = games.start("--world")
        e2e.start_game(game)
        game.point(*worlds.REST)
        worlds.place(game, worlds.FIRST)
        worlds.trace_with(game, "'([288, 784],)'")
        worlds.wheel_forward(game)
        worlds.place(game, worlds.SECOND)
        worlds.trace_with(game, "'([288, 784],)'", "'([528, 752],)'")
        player = (round(e2e.player_seen(game)), 540)
        meadow = worlds.settled(game)
        worlds.closed_cleanly(game)
        kept = json.loads(worlds.read_bytes(world))
        blocks = [(b["x"], b["y"]) for b in kept.get("blocks", [])]
        check(blocks == [(288, 784), (528, 752)], f"the kept blocks: {blocks}")

        again = games.start("--world")
        e2e.start_game(again)
        again.point(*worlds.REST)
        again.wait_shot("the restored meadow", lambda s: e2e.is_sky(s.px(960, 200)))
        compared = worlds.compare_meadows(meadow, worlds.settled(again), player)

        status, line = refused_with_box(workdir, again, "is already open in another game", args.game, "--world")
        check(status == 1, f"the second game's exit status {status}")
        check('"C:\\users\\' in line and line.endswith('world.json" is already open in another game'),
              f"the second game's line: {line}")
        worlds.closed_cleanly(again)
    finally:
        games.stop()

    with open(world, "wb") as f:
        f.write(boxes.CUT_WORLD)
    status, line = refused_with_box(workdir, None, "is refused", args.game, "--world")
    check(status == 1, f"the damaged world's exit status {status}")
    check(worlds.read_bytes(world) == boxes.CUT_WORLD, "the refused world was changed")
    check("start a new meadow, move the file away: move \"C:\\users\\" in line, f"the refusal's advice: {line}")
    shutil.rmtree(folder, ignore_errors=True)
    print(f"{compared} still pixels equal after the restart")


def windows_check_icon(game):
    """Windows hands X the window's icon at its own icon size (32 x 32 under wine), scaled from
    SDL's 64 x 64: it must be ours, of the shape of the 32-pixel icon we ship. (Its colours are
    not compared: wine darkens some of its edge pixels as it scales.)"""
    icon = e2e.window_icon(game)
    check(icon is not None and len(icon.value) > 2, "the window has no icon")
    size = icon.value[0]
    check(icon.value[1] == size and size in (32, 64), f"the window's icon is {icon.value[0]}x{icon.value[1]}")
    _, _, rows = e2e.read_png(os.path.join(HERE, "..", "..", "packaging", "icons", f"glimmet-{size}.png"))
    argb = icon.value[2:2 + size * size]
    ours = [rows[y][x] for y in range(size) for x in range(size)]
    shape = sum(1 for mine, shown in zip(ours, argb) if (mine[3] >= 128) == ((shown >> 24) >= 128))
    check(shape > 0.9 * size * size, f"only {shape} of the icon's {size * size} pixels have the game's icon's shape")


JOURNEYS = {"kept-world": journey_kept_world}
# The Linux suite's journeys that hold as they are on Windows, the icon's size aside.
SHARED_JOURNEYS = ("start", "start-game", "walking", "building", "bare-frame")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("journey", choices=sorted(JOURNEYS) + list(SHARED_JOURNEYS))
    args = parser.parse_args()
    if args.journey in SHARED_JOURNEYS:
        e2e.check_icon = windows_check_icon
        sys.argv = [sys.argv[0], "--game", os.path.abspath(args.game), "--assets", args.assets,
                    "--docs", tempfile.gettempdir(), "--screen", "1920x1080", args.journey]
        return e2e.main()
    args.game = os.path.abspath(args.game)  # each game starts in a scratch folder of its own
    workdir = tempfile.mkdtemp(prefix=f"glimmet-wine-{args.journey}-")
    try:
        JOURNEYS[args.journey](args, workdir)
    except JourneyFailure as failure:
        print(f"FAIL {args.journey}: {failure}")
        return 1
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    print(f"PASS {args.journey}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
