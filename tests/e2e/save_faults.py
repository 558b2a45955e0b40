#!/usr/bin/python3
"""A crash and an I/O error at each system call of a save, in the real game.

Usage: save_faults.py --game BIN --assets DIR JOURNEY
each-step: a recorded save gives its system calls and their order; then for each
  open, write, fsync, close, link and rename of that save, strace kills the game
  there (SIGKILL), and in another run fails the call (EIO). After each run the
  next start must load the world before the save or the one saved, the backup
  must be whole, and the game's lines must tell what happened.
kill-at-quit: the largest world that loads (every cell built on) is killed in
  the middle of the save made on quitting.
"""

import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glimmet_e2e as e2e  # noqa: E402
import world_e2e as worlds  # noqa: E402
from glimmet_e2e import JourneyFailure, check, wait_for  # noqa: E402

TRACED = "openat,write,fsync,close,link,rename"
# A save's steps in order; the folder is synced after each rename.
ORDER = ["openat tmp", "write tmp", "fsync tmp", "close tmp", "link world bak.tmp", "rename tmp world",
         "openat folder", "fsync folder", "close folder", "rename bak.tmp bak", "openat folder", "fsync folder",
         "close folder"]


class Files:
    def __init__(self, folder):
        self.folder = folder
        self.world = os.path.join(folder, "world.json")
        self.names = {self.world + ".tmp": "tmp", self.world: "world", self.world + ".bak.tmp": "bak.tmp",
                      self.world + ".bak": "bak", folder: "folder"}

    def paths(self):
        return [arg for path in self.names for arg in ("-P", path)]

    def reset(self, world, backup):
        for name in os.listdir(self.folder):
            os.remove(os.path.join(self.folder, name))
        for path, text in ((self.world, world), (self.world + ".bak", backup)):
            with open(path, "wb") as f:
                f.write(text)


def world_text(blocks, x=960.0, selected=0, every_cell=False):
    trees = [{"x": i * 64, "y": 378 + i * 5, "scale": 42 + i, "image": f"{1 + i % 3}.png", "flip": i % 2,
              "health": 100} for i in range(30)]
    if every_cell:
        blocks = [(bx, by) for by in range(-16, 1073, 16) for bx in range(-16, 1905, 16)]
    return json.dumps({"format": "glimmet-world", "version": 1, "player": {"x": x, "y": 540.0}, "selected": selected,
                       "inventory": [{"item": "plank-bottom", "count": 1}, {"item": "plank-top", "count": 1}],
                       "trees": trees, "blocks": [{"x": bx, "y": by, "item": "plank-top"} for bx, by in blocks]},
                      indent=1).encode()


def blocks_of(text):
    return [(b["x"], b["y"]) for b in json.loads(text)["blocks"]]


def attach(game, files, log, inject=()):
    """strace on every thread of the running game, from now on."""
    tracer = subprocess.Popen(["strace", "-f", "-qq", "-o", log, "-e", f"trace={TRACED}", *files.paths(), *inject,
                               "-p", str(game.game.pid)], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def traced():
        tasks = os.listdir(f"/proc/{game.game.pid}/task")
        return all(re.search(r"TracerPid:\s+[1-9]", open(f"/proc/{game.game.pid}/task/{t}/status").read())
                   for t in tasks)
    try:
        wait_for("strace attached to every thread", traced, deadline=5)
    except JourneyFailure:
        tracer.kill()
        raise JourneyFailure(f"strace cannot attach: {tracer.communicate()[1].decode()!r}")
    return tracer


def steps_of(log, files):
    """The traced calls as "name path…" with their fd's file named, in order."""
    fds, steps = {}, []
    for line in open(log):
        call = re.match(r"(?:\d+\s+)?(\w+)\((.*)\)\s+=\s+(-?\d+)", line)
        if not call:
            continue
        name, args, result = call.group(1), call.group(2), int(call.group(3))
        quoted = re.findall(r'"([^"]*)"', args)
        if name == "openat":
            path = quoted[0]
            fds[result] = files.names.get(path, path)
            steps.append(f"openat {fds[result]}")
        elif name in ("write", "fsync", "close"):
            fd = int(re.match(r"(\d+)", args).group(1))
            steps.append(f"{name} {fds.get(fd, fd)}")
        else:
            steps.append(" ".join([name] + [files.names.get(p, p) for p in quoted]))
    return steps


def next_start_loads(args, world):
    """The next game on the world loads it: it plays on instead of refusing it."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([args.game, "--world", world], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    try:
        game.wait(timeout=1.5)
        return f"status {game.returncode}: {game.stderr.read().decode()!r}"
    except subprocess.TimeoutExpired:
        game.send_signal(signal.SIGTERM)
        game.wait(timeout=10)
        return None


def one_save(args, games, files, inject):
    """Starts the game on the old world, places one block under strace and quits."""
    game = games.start("--world", files.world)
    e2e.start_game(game)
    log = os.path.join(files.folder, "..", f"strace-{len(games.started)}.txt")
    tracer = attach(game, files, log, inject)
    game.press(3, *worlds.FIRST)  # a block placed: kept at once
    killed = "SIGKILL" in " ".join(inject)
    if killed:
        wait_for("the game killed in its save", lambda: game.game.poll() is not None)
        status = game.game.returncode
        game.stop()
    else:
        worlds.trace_with(game, "'([288, 784],)'")
        time.sleep(0.5)  # the save off the frame's thread
        status = game.close()
    tracer.wait(timeout=e2e.DEADLINE)
    return status, worlds.stderr_lines(game), log


def journey_each_step(args, games, workdir):
    folder = os.path.join(workdir, "data")
    os.makedirs(folder)
    files = Files(folder)
    before, older = world_text([(96, 96)]), world_text([])
    files.reset(before, older)
    status, lines, log = one_save(args, games, files, ())
    check(status == 0 and lines == [], f"a plain save: status {status}, {lines!r}")
    steps = steps_of(log, files)
    check(steps == ORDER, f"the save's system calls:\n  {steps}\nnot\n  {ORDER}")
    saved = open(files.world, "rb").read()
    check(blocks_of(saved) == [(96, 96), (288, 784)], f"the saved blocks {blocks_of(saved)}")
    in_place = ORDER.index("rename tmp world")
    seen = {}
    for i, step in enumerate(ORDER):
        name = step.split()[0]
        seen[name] = seen.get(name, 0) + 1
        for fault in ("signal=SIGKILL", "error=EIO"):
            files.reset(before, older)
            status, lines, _ = one_save(args, games, files, ("-e", f"inject={name}:{fault}:when={seen[name]}"))
            what = f"{fault} at {step} (the {seen[name]}. {name})"
            refused = next_start_loads(args, files.world)
            check(refused is None, f"{what}: the next start refused the world: {refused}")
            world = open(files.world, "rb").read()
            backup = open(files.world + ".bak", "rb").read()
            left = sorted(set(os.listdir(folder)) - {"world.json", "world.json.bak", "world.json.lock"})
            check(left == [], f"{what}: left {left}")
            renewed = ORDER.index("rename bak.tmp bak")
            if fault == "signal=SIGKILL":
                # Killed on entering the call: what it would do is not done.
                check(world == (saved if i > in_place else before), f"{what}: the world holds {blocks_of(world)}")
                # Killed between the renames, the old world under the backup's temporary name became the backup.
                backup_wanted = before if i > in_place else older
            elif step == "close folder":
                # Closing a folder opened only to sync it can lose nothing: the save goes on.
                check(world == saved, f"{what}: the world holds {blocks_of(world)}")
                backup_wanted = before
            else:
                # A failed step ends the save. One before the new file is in place fails the save, which
                # quitting tries again, whole; one after it leaves the backup unrenewed, and says so.
                check(world == saved, f"{what}: the world holds {blocks_of(world)}")
                backup_wanted = before if i > renewed or i <= in_place else older
            check(backup == backup_wanted,
                  f"{what}: the backup holds {blocks_of(backup)}, not {blocks_of(backup_wanted)}")
            if fault == "signal=SIGKILL":
                check(status not in (0, 1) and lines == [], f"{what}: status {status}, lines {lines!r}")
            elif step == "close folder":
                check(status == 0 and lines == [], f"{what}: status {status}, lines {lines!r}")
            elif i <= in_place:
                check(status == 0 and len(lines) == 1 and lines[0].startswith(
                    f"glimmet: could not save the world to '{files.world}': Input/output error (playing on"),
                    f"{what}: status {status}, lines {lines!r}")
            else:
                said = (f"glimmet: the world is saved to '{files.world}' and its backup renewed, but " if i > renewed
                        else f"glimmet: the world is saved to '{files.world}', but ")
                # The line names the step that failed: a flush is not a renewal.
                said += ("the backup could not be renewed" if step == "rename bak.tmp bak"
                         else "the folder could not be flushed") + ": Input/output error"
                check(status == 0 and len(lines) == 1 and lines[0].startswith(said),
                      f"{what}: status {status}, lines {lines!r}")
            print(f"{what}: status {status}, {lines[:1]!r}")


def journey_kill_at_quit(args, games, workdir):
    """kill -9 at each step of the quit save of the largest world that loads."""
    folder = os.path.join(workdir, "data")
    os.makedirs(folder)
    files = Files(folder)
    fullest = world_text([], every_cell=True)
    for name, when in (("write", 2), ("fsync", 4), ("rename", 3), ("rename", 4)):
        files.reset(fullest, fullest)
        game = games.start("--world", files.world)
        game.wait_shot("the main menu", e2e.main_menu_shown)
        game.press(1, 960, 325)  # Start Game; the meadow is all blocks, no sky to see
        time.sleep(0.5)
        tracer = attach(game, files, os.path.join(workdir, "quit.txt"),
                        ("-e", f"inject={name}:signal=SIGKILL:when={when}"))
        worlds.wheel_forward(game)  # kept at once: the first save
        time.sleep(0.5)
        worlds.wheel_forward(game)  # within two seconds: kept only by the save on quitting
        time.sleep(0.2)
        status = game.close()
        check(status == -signal.SIGKILL, f"killed at the {when}. {name}: status {status}: {game.stderr()!r}")
        tracer.wait(timeout=e2e.DEADLINE)
        refused = next_start_loads(args, files.world)
        check(refused is None, f"killed at {name} {when}: the next start refused the world: {refused}")
        for path in (files.world, files.world + ".bak"):
            kept = json.loads(open(path, "rb").read())
            check(len(kept["blocks"]) == 8349 and kept["selected"] in (0, 1, 2), f"{path}: {kept['selected']}")
        print(f"killed at the {when}. {name}: world selected "
              f"{json.loads(open(files.world, 'rb').read())['selected']}")


JOURNEYS = {"each-step": journey_each_step, "kill-at-quit": journey_kill_at_quit}


def main():
    e2e.need_tools("strace:strace")
    return worlds.main(JOURNEYS, "save-faults")


if __name__ == "__main__":
    sys.exit(main())
