#!/usr/bin/python3
"""The kept world when the session ends from outside, in the real game under Xvfb.

Usage: kept_world_e2e.py --game BIN --assets DIR JOURNEY
signals: SIGHUP, SIGTERM and SIGINT with a change not yet saved: saved, status 0;
  with every save failing (strace), status 1 and the unsaved line.
display-lost: the X server killed (a logout) and the window's client killed
  (xdotool windowkill): the change saved, status 1, one line of the game's.
compositor-lost: weston killed under the game: saved, status 1, one line.
closed-output: standard output a pipe closed from the start: play goes on and
  quitting saves.
other-backup: the backup of another world beside a missing world, set aside
  while strace fails its rename, then the folder flush after it.
unknown-mode: each error of a stat of the world, injected in a save.
"""

import functools
import json
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glimmet_e2e as e2e  # noqa: E402
import save_faults as faults  # noqa: E402
import world_e2e as worlds  # noqa: E402
from glimmet_e2e import check, wait_for  # noqa: E402


def saved_world(path):
    with open(path, "rb") as f:
        return json.loads(f.read())


def play_to_a_pending_change(games, world, **start):
    """A block placed, kept at once; then the selection moved, kept only by the next save."""
    game = games.start("--world", world, **start)
    e2e.start_game(game)
    worlds.place(game, worlds.FIRST)
    wait_for("the block saved", lambda: os.path.exists(world) and saved_world(world)["blocks"])
    worlds.wheel_forward(game)
    time.sleep(0.3)
    check(saved_world(world)["selected"] == 0, "the selection was saved before the signal")
    return game


def journey_signals(args, games, workdir):
    for number, name in ((signal.SIGHUP, "SIGHUP"), (signal.SIGTERM, "SIGTERM"), (signal.SIGINT, "SIGINT")):
        world = os.path.join(workdir, "data", f"{name}.json")
        game = play_to_a_pending_change(games, world)
        game.game.send_signal(number)
        status = game.game.wait(timeout=e2e.DEADLINE)
        game.stop()  # its X server ends with it
        kept = saved_world(world)
        check(status == 0 and worlds.stderr_lines(game) == [], f"{name}: status {status}, {game.stderr()!r}")
        check(kept["selected"] == 1 and len(kept["blocks"]) == 1, f"{name}: the world kept {kept['selected']}")
        print(f"{name}: saved, status 0")
    # Every save fails from now on: the signal ends the game with the unsaved line.
    folder = os.path.join(workdir, "data")
    world = os.path.join(folder, "failing.json")
    game = play_to_a_pending_change(games, world)
    files = faults.Files(folder)
    files.names = {world + ".tmp": "tmp", world: "world"}
    tracer = faults.attach(game, files, os.path.join(workdir, "strace.txt"), ("-e", "inject=openat:error=EROFS"))
    time.sleep(2.3)
    worlds.wheel_forward(game)  # saved at once, and refused
    time.sleep(0.5)
    game.game.send_signal(signal.SIGHUP)
    status = game.game.wait(timeout=e2e.DEADLINE)
    game.stop()  # its X server ends with it
    tracer.wait(timeout=e2e.DEADLINE)
    lines = worlds.stderr_lines(game)
    check(status == 1 and len(lines) == 2 and lines[1].startswith("glimmet: quitting with the world unsaved: "),
          f"SIGHUP, saves failing: status {status}, {lines!r}")
    print(f"SIGHUP with saves failing: status 1, {lines[1]!r}")


def journey_display_lost(args, games, workdir):
    for how in ("X server killed", "windowkill"):
        world = os.path.join(workdir, "data", f"{how.split()[0]}.json")
        game = play_to_a_pending_change(games, world)
        if how == "windowkill":
            game.xdotool("windowkill", game.wid)
        else:
            os.killpg(game.xvfb.pid, signal.SIGKILL)
        status = game.game.wait(timeout=e2e.DEADLINE)
        game.stop()  # its X server ends with it
        lines = worlds.stderr_lines(game)
        ours = [line for line in lines if line.startswith("glimmet: ")]
        kept = saved_world(world)
        check(status == 1 and ours == [f"glimmet: the connection to the display was lost; the world is saved to "
                                       f"'{world}'"], f"{how}: status {status}, {lines!r}")
        check(kept["selected"] == 1, f"{how}: the last change was lost")
        print(f"{how}: status 1, {ours[0]!r}")


def journey_compositor_lost(args, games, workdir):
    """The Wayland compositor killed under the game: its world saved, status 1, one line."""
    world = os.path.join(workdir, "data", "world.json")
    game = games.start("--world", world, session=functools.partial(e2e.Session, weston="native"))
    wait_for("the new meadow written", lambda: os.path.exists(world))
    time.sleep(1)
    os.killpg(game.weston.pid, signal.SIGKILL)
    status = game.game.wait(timeout=e2e.DEADLINE)
    game.stop()  # its X server ends with it
    lines = worlds.stderr_lines(game)
    check(status == 1 and lines == [f"glimmet: the connection to the display was lost; the world is saved to "
                                    f"'{world}'"], f"status {status}, {lines!r}")
    check(saved_world(world)["format"] == "glimmet-world", "the world was not kept")
    print(f"weston killed: status 1, {lines[0]!r}")


class ClosedOutput(e2e.Session):
    """The game with standard output a pipe no one reads, closed before it starts."""

    def _launch(self, game, sound_file, env):
        self.audio = e2e.DiskAudio(sound_file or os.path.join(self.workdir, "audio.raw"))
        env = dict(env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.audio.path)
        read_end, write_end = os.pipe()
        os.close(read_end)
        self.stderr_path = os.path.join(self.workdir, "stderr.txt")
        self.game = subprocess.Popen([game], stdout=write_end, stderr=open(self.stderr_path, "w"),
                                     stdin=subprocess.DEVNULL, env=env, cwd=self.workdir, start_new_session=True)
        os.close(write_end)


def journey_closed_output(args, games, workdir):
    world = os.path.join(workdir, "data", "world.json")
    game = play_to_a_pending_change(games, world, session=ClosedOutput)
    time.sleep(2.3)  # trace lines written meanwhile, and dropped
    check(game.game.poll() is None, f"the game ended: status {game.game.returncode}, {game.stderr()!r}")
    worlds.place(game, worlds.SECOND)
    status = game.close()
    kept = saved_world(world)
    check(status == 0 and worlds.stderr_lines(game) == [], f"status {status}, {game.stderr()!r}")
    check(kept["selected"] == 1 and len(kept["blocks"]) == 2, f"the world kept {kept}")
    print("closed standard output: played on, saved, status 0")


def journey_other_backup(args, games, workdir):
    """The folder as moving a refused world away leaves it: no world, another world's backup."""
    folder = os.path.join(workdir, "data")
    os.makedirs(folder)
    files = faults.Files(folder)
    other = faults.world_text([(96, 96), (112, 96)], x=100.0)
    for fault, said in (("rename:error=EIO:when=1", None),
                        ("fsync:error=EIO:when=1", ", though the folder could not be flushed yet: Input/output error")):
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        with open(files.world + ".bak", "wb") as f:
            f.write(other)
        game = games.start("--world", files.world)
        e2e.start_game(game)  # the new meadow is written, without a backup
        wait_for("the new meadow written", lambda: os.path.exists(files.world))
        log = os.path.join(workdir, f"strace-{len(games.started)}.txt")
        tracer = faults.attach(game, files, log, ("-e", f"inject={fault}"))
        worlds.place(game, worlds.FIRST)
        time.sleep(2.5)
        worlds.place(game, worlds.SECOND)
        time.sleep(2.5)
        worlds.wheel_forward(game)
        time.sleep(0.5)
        status = game.close()
        tracer.wait(timeout=e2e.DEADLINE)
        lines = worlds.stderr_lines(game)
        kept = [n for n in os.listdir(folder) if open(os.path.join(folder, n), "rb").read() == other]
        check(len(kept) == 1 and kept[0].startswith("world.json.bak."), f"{fault}: the other world is in {kept}")
        aside = os.path.join(folder, kept[0])
        note = (f"glimmet: the backup '{files.world}.bak' was of another world than this one, so it is kept as "
                f"'{aside}'" + (said or ""))
        check(status == 0 and note in lines, f"{fault}: status {status}, lines {lines!r}")
        if said is None:
            check(lines[0].startswith(f"glimmet: could not save the world to '{files.world}': Input/output error"),
                  f"{fault}: the failed set-aside told as {lines!r}")
        else:
            # Set aside, then the folder flushed before the save's own steps.
            steps = [s.replace(aside, "aside") for s in faults.steps_of(log, files)]
            start = steps.index("rename bak aside")
            check(steps[start:start + 5] == ["rename bak aside", "openat folder", "fsync folder", "close folder",
                                             "openat tmp"], f"the set-aside's steps {steps[start:start + 5]}")
        print(f"{fault}: {lines!r}")


def journey_unknown_mode(args, games, workdir):
    """Each error a stat of the world can give, injected in the save: said, and nothing written."""
    folder = os.path.join(workdir, "data")
    os.makedirs(folder)
    files = faults.Files(folder)
    before, older = faults.world_text([(96, 96)]), faults.world_text([])
    for error in ("EACCES", "EIO", "ELOOP", "ENAMETOOLONG", "ENOMEM", "ENOTDIR", "EOVERFLOW", "EFAULT"):
        files.reset(before, older)
        os.chmod(files.world, 0o600)
        game = games.start("--world", files.world)
        e2e.start_game(game)
        tracer = subprocess.Popen(["strace", "-f", "-qq", "-o", os.devnull, "-e", "trace=stat,newfstatat,statx",
                                   "-e", f"inject=stat,newfstatat,statx:error={error}", "-P", files.world,
                                   "-p", str(game.game.pid)], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(1)  # attached to every thread
        worlds.place(game, worlds.FIRST)
        time.sleep(0.5)
        tracer.terminate()
        tracer.wait(timeout=e2e.DEADLINE)
        lines = worlds.stderr_lines(game)
        check(len(lines) == 1 and lines[0].startswith(
            f"glimmet: could not save the world to '{files.world}': cannot learn the world's mode and state: "),
            f"{error}: {lines!r}")
        check(open(files.world, "rb").read() == before and open(files.world + ".bak", "rb").read() == older,
              f"{error}: the world or its backup changed")
        check(os.stat(files.world).st_mode & 0o777 == 0o600, f"{error}: the mode changed")
        status = game.close()  # the stat answers again: quitting saves it
        check(status == 0 and os.stat(files.world).st_mode & 0o777 == 0o600, f"{error}: status {status} at quit")
        print(f"{error}: {lines[0]!r}")


JOURNEYS = {
    "unknown-mode": journey_unknown_mode,
    "signals": journey_signals,
    "display-lost": journey_display_lost,
    "compositor-lost": journey_compositor_lost,
    "closed-output": journey_closed_output,
    "other-backup": journey_other_backup,
}

if __name__ == "__main__":
    sys.exit(worlds.main(JOURNEYS, "kept-world"))
