#!/usr/bin/python3
"""Plays the real game under sway, headless, as a player would: natively on Wayland or through
sway's XWayland.

Usage: sway_e2e.py --game BIN --assets DIR [--screen WxH] [--second WxH] [--bar] [--xwayland]
                   [--round-trips N]
sway runs on wlroots' headless backend with its pixman renderer; it refuses to run as root,
so as root sway, the game and every tool run as the unprivileged user nobody, in a folder and
runtime folder of their own. The player's hands are wtype (keys; through XWayland xdotool) and a virtual pointer
(wayland_pointer.py); the eyes are grim's screenshots and sway's tree, which says where the
window lies. --second adds an output right of the first and focuses it, --bar runs a swaybar.
The game opens on the focused output; each F11 round trip goes from full screen into the tile
sway gives it, or back, and the picture must show whole, letterboxed, each time; at the end
Start Game is clicked and a block placed under the pointer. In the tile another window
(weston-flower) opens beside the game and closes again: the picture follows each size.
"""

import argparse
import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

import glimmet_e2e
from glimmet_e2e import (DEADLINE, HOLD, WINDOW_H, WINDOW_W, FrameView, JourneyFailure, Shot, block_shown, check,
                         menu_seen, plank_image, play_seen, wait_for)

TOOLS = ("sway", "swaymsg", "grim", "wtype", "weston-flower")
XWAYLAND_TOOLS = ("xdotool",)


class Sway:
    def __init__(self, workdir, screen, second=None, bar=False, xwayland=False):
        self.workdir, self.screen, self.second, self.bar, self.xwayland = workdir, screen, second, bar, xwayland
        self.procs = []
        self.game = self.pointer = self.display = None
        if os.geteuid() == 0:
            user = pwd.getpwnam("nobody")
            self.as_user = ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups"]
            os.chown(workdir, user.pw_uid, user.pw_gid)
        else:
            self.as_user = []
        self.runtime = os.path.join(workdir, "runtime")
        os.mkdir(self.runtime, 0o700)
        if self.as_user:
            os.chown(self.runtime, user.pw_uid, user.pw_gid)
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": workdir, "XDG_RUNTIME_DIR": self.runtime,
                    "LANG": "C.UTF-8"}

    def run(self, *command, env=None, **options):
        return subprocess.run(self.as_user + list(command), env=env or self.env, capture_output=True,
                              timeout=DEADLINE, **options)

    def spawn(self, command, env, log, **options):
        proc = subprocess.Popen(self.as_user + command, env=env, stdout=subprocess.DEVNULL,
                                stderr=open(os.path.join(self.workdir, log), "w"), cwd=self.workdir,
                                start_new_session=True, **options)
        self.procs.append(proc)
        return proc

    def start(self):
        outputs = f"output HEADLESS-1 resolution {self.screen[0]}x{self.screen[1]} position 0 0\n"
        if self.second:
            outputs += f"output HEADLESS-2 resolution {self.second[0]}x{self.second[1]} position {self.screen[0]} 0\n"
        config = os.path.join(self.workdir, "config")
        with open(config, "w") as f:
            f.write(outputs + f"xwayland {'enable' if self.xwayland else 'disable'}\n"
                    + ("bar {\n  position top\n}\n" if self.bar else "")
                    + f"exec sh -c 'echo \"$DISPLAY\" > {self.workdir}/display'\n")
        os.chmod(config, 0o644)
        env = dict(self.env, WLR_BACKENDS="headless", WLR_RENDERER="pixman", WLR_LIBINPUT_NO_DEVICES="1",
                   WLR_HEADLESS_OUTPUTS="2" if self.second else "1")
        self.sway = self.spawn(["sway", "-c", config], env, "sway.log")

        def sockets():
            names = os.listdir(self.runtime)
            ipc = [n for n in names if n.startswith("sway-ipc.")]
            wayland = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
            return (ipc[0], wayland[0]) if ipc and wayland else None

        ipc, wayland = wait_for("sway's sockets", sockets)
        self.env.update(SWAYSOCK=os.path.join(self.runtime, ipc), WAYLAND_DISPLAY=wayland)
        if self.second:
            self.swaymsg("focus output HEADLESS-2")
        if self.bar:
            wait_for("swaybar to take its rows", lambda: any(w["rect"]["y"] > 0 for w in self.swaymsg("-t", "get_workspaces")))
        self.pointer = self.spawn([sys.executable, os.path.join(os.path.dirname(__file__), "wayland_pointer.py")],
                                  self.env, "pointer.log", stdin=subprocess.PIPE, text=True)

    def swaymsg(self, *args, raw=False):
        done = self.run("swaymsg", "-r", *args)
        check(done.returncode == 0, f"swaymsg {' '.join(args)}: {done.stderr.decode()}{done.stdout.decode()}")
        return done.stdout.decode() if raw else json.loads(done.stdout)

    def layout(self):
        """The box that holds every output: width, height."""
        outputs = self.swaymsg("-t", "get_outputs")
        return (max(o["rect"]["x"] + o["rect"]["width"] for o in outputs),
                max(o["rect"]["y"] + o["rect"]["height"] for o in outputs))

    def output_rect(self, name):
        found = [o["rect"] for o in self.swaymsg("-t", "get_outputs") if o["name"] == name]
        return found[0]["x"], found[0]["y"], found[0]["width"], found[0]["height"]

    def launch(self, game):
        env = dict(self.env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=os.path.join(self.workdir, "audio.raw"))
        if self.xwayland:
            try:
                display = wait_for("sway's XWayland display", lambda: os.path.exists(os.path.join(self.workdir, "display"))
                                   and self.log("display"))
            except JourneyFailure:
                raise JourneyFailure(f"sway started no XWayland: {self.log('sway.log')[-400:]}")
            self.display = display
            env.update(DISPLAY=display, SDL_VIDEODRIVER="x11")
        else:
            env.update(SDL_VIDEODRIVER="wayland")
        self.game = self.spawn([game], env, "stderr.txt")

    def stderr(self):
        return self.log("stderr.txt")

    def window(self):
        """The game's view in sway's tree: (x, y, w, h) of its inside on the layout, full screen, output's name."""
        def walk(node, output):
            if node.get("type") == "output":
                output = node["name"]
            if node.get("pid") == self.game.pid:
                r, w = node["rect"], node["window_rect"]
                return (r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"]), node["fullscreen_mode"] != 0, output
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = walk(child, output)
                if found:
                    return found
            return None

        check(self.game.poll() is None, f"the game ended early: {self.stderr()}")
        return walk(self.swaymsg("-t", "get_tree"), None)

    def screen_shot(self, view=None):
        done = self.run("grim", "-t", "ppm", "-")
        check(done.returncode == 0, f"grim: {done.stderr.decode()}")
        data = done.stdout
        magic, width, height, depth, rest = data.split(maxsplit=4)
        check(magic == b"P6" and depth == b"255", "grim wrote no 8-bit PPM")
        return Shot(int(width), int(height), bytearray(rest[:int(width) * int(height) * 3]), view)

    def seen(self, where):
        x, y, w, h = where
        return self.screen_shot(FrameView(w, h, origin=(x, y)))

    # ---- a player's hands
    def pointer_command(self, line):
        check(self.pointer.poll() is None, f"the virtual pointer ended: {self.log('pointer.log')}")
        self.pointer.stdin.write(line + "\n")
        self.pointer.stdin.flush()

    def log(self, name):
        with open(os.path.join(self.workdir, name)) as f:
            return f.read().strip()

    def move(self, x, y):
        """The pointer to layout pixel (x, y)."""
        self.pointer_command(f"move {x} {y} {' '.join(map(str, self.layout()))}")
        time.sleep(0.05)

    def click(self, button, where, x, y):
        """A click on frame pixel (x, y) of the window at `where`."""
        self.move(*FrameView(*where[2:], origin=where[:2]).to_window(x, y))
        time.sleep(0.1)
        for state in ("press", "release"):
            self.pointer_command(f"{state} {button}")
            time.sleep(HOLD)

    def key(self, name):
        if self.xwayland:
            # Each wtype brings a keymap of its own, which XWayland passes on to its clients; SDL 2 reads the
            # X key codes' places once, at start, so F11 at wtype's first code would reach the game as Escape
            # too. XTEST presses the key at the code XWayland's keymap had from the start, as a keyboard would.
            for state in ("keydown", "keyup"):
                done = self.run("xdotool", state, name, env=dict(self.env, DISPLAY=self.display))
                check(done.returncode == 0, f"xdotool: {done.stderr.decode()}")
                time.sleep(HOLD)
            return
        # A virtual keyboard appears for each wtype: the game sees it once it has had a moment.
        done = self.run("wtype", "-s", "300", "-P", name, "-s", str(int(HOLD * 1000)), "-p", name, "-s", "100")
        check(done.returncode == 0, f"wtype: {done.stderr.decode()}")

    def stop(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, 9)
                except ProcessLookupError:
                    pass
                proc.wait()


def bars_black(s, where):
    """The window's pixels beside the frame's area are black."""
    x, y, w, h = where
    v = s.view
    outside = [(i, j) for j in range(y, y + h, 7) for i in range(x, x + w, 3)
               if not (v.x <= i < v.x + v.w and v.y <= j < v.y + v.h)]
    return all(s.rgb[3 * (j * s.width + i):3 * (j * s.width + i) + 3] == b"\0\0\0" for i, j in outside)


def settled(sway, what, full_screen):
    """Where the window lies once sway has it full screen or tiled, as asked."""
    return wait_for(f"{what}: the window {'full screen' if full_screen else 'tiled'}",
                    lambda: (lambda w: w if w and w[1] == full_screen else None)(sway.window()))


def held_still(sway, still=1.0):
    """Where the window lies once it has not moved for `still` seconds: at start the game may go full
    screen a moment after sway first tiles it."""
    last, since = None, time.monotonic()
    end = since + DEADLINE
    while time.monotonic() < end:
        now = sway.window()
        if now != last:
            last, since = now, time.monotonic()
        elif now and time.monotonic() - since >= still:
            return now
        time.sleep(0.05)
    raise JourneyFailure(f"the game's window did not hold still: {last}")


def check_shown(sway, what, scene, where, name):
    """From screenshots: the whole frame letterboxed into the window, as the scene shows it, black bars beside."""
    sway.move(*park(where))
    # A shrunk picture blends neighbours at every edge; flat areas keep their colour within a step or two.
    glimmet_e2e.TOLERANCE = 0 if (where[2], where[3]) == (WINDOW_W, WINDOW_H) else 3
    s = wait_for(f"{what}: the whole frame in the {where[2]}x{where[3]} window at {where[:2]}",
                 lambda: (lambda s: s if scene(s) and bars_black(s, where) else None)(sway.seen(where)))
    shots = os.environ.get("GLIMMET_E2E_SHOTS")
    if shots:
        s.save(os.path.join(shots, f"sway-{name}.png"))
    return s


def park(where):
    """Away from every place a check looks at: sway draws its pointer into screenshots."""
    return FrameView(*where[2:], origin=where[:2]).to_window(1700, 950)


def check_split(sway, tile):
    """Another window opened beside the game halves its tile, and closed gives it back: the picture
    follows each configure. Returns where the window lies after."""
    other = sway.spawn(["weston-flower"], sway.env, "other.log")
    half = wait_for("the tile halved by another window",
                    lambda: (lambda w: w[0] if w and w[0][2] < tile[2] * 2 // 3 else None)(sway.window()))
    check_shown(sway, "beside another window", menu_seen, half, "half")
    other.kill()
    other.wait()
    whole = wait_for("the tile whole again", lambda: (lambda w: w[0] if w and w[0] == tile else None)(sway.window()))
    check_shown(sway, "the other window closed", menu_seen, whole, "tile-again")
    return whole


def journey(sway, args):
    """Natively the game opens in full screen (Wayland does not say what a window would have); through
    XWayland it may keep the tile sway gives it. Either way the picture shows whole, each F11 takes
    it from one to the other, and the last click and block land in the window it ends in."""
    focused = "HEADLESS-2" if args.second else "HEADLESS-1"
    where, full, output = held_still(sway)
    if not args.xwayland:
        where, full, output = settled(sway, "at start", True)
    check(output == focused, f"the window on {output}, not on the focused {focused}")
    if full:
        check(where == sway.output_rect(focused), f"full screen at {where}, not over {focused}")
    check_shown(sway, "at start", menu_seen, where, "start")
    for press in range(2 * args.round_trips + 1):  # and once more, to play on in the other state
        what = f"F11 {press + 1}"
        sway.key("F11")
        full = not full
        where, _, output = settled(sway, what, full)
        check(output == focused, f"{what}: the window on {output}, not on {focused}")
        if full:
            check(where == sway.output_rect(focused), f"{what}: full screen at {where}, not over {focused}")
        else:
            check(where[2] < sway.output_rect(focused)[2], f"{what}: the tile {where} is the whole output")
        check_shown(sway, what, menu_seen, where, "full" if full else "tile")
    # A half tile of a smaller output shrinks the picture past what the checks can read of its buttons.
    if not full and where[2] > WINDOW_W * 9 // 10:
        where = check_split(sway, where)
    # A click on Start Game starts it, a block lands under the pointer.
    sway.click(1, where, 960, 325)
    check_shown(sway, "after Start Game", play_seen, where, "play")
    bottom = plank_image(args.assets, "plank-bottom")
    sway.click(3, where, 301, 801)
    check_shown(sway, "the block placed under the pointer",
                lambda s: play_seen(s) and block_shown(s, (288, 784), bottom), where, "block")


def remove_stale_x_sockets():
    """As root, the sockets of XWayland's first 33 displays that no running X server holds: an X
    server killed leaves its socket, and a live one keeps its lock file beside it."""
    for display in range(33):
        lock = f"/tmp/.X{display}-lock"
        try:
            with open(lock) as f:
                os.kill(int(f.read().strip()), 0)
            continue  # a live server's
        except FileNotFoundError:
            pass
        except ProcessLookupError:
            os.unlink(lock)
        except (ValueError, OSError):
            continue  # unreadable: left alone
        try:
            os.unlink(f"/tmp/.X11-unix/X{display}")
        except FileNotFoundError:
            pass


def in_own_x_socket_folder():
    """As root, runs this journey again in a mount namespace of its own with an empty /tmp/.X11-unix,
    and ends with its status: sway's XWayland, as nobody, cannot take a display whose socket file
    another user left there, and it tries only the first 33."""
    if os.geteuid() != 0 or os.environ.get("GLIMMET_SWAY_OWN_X_SOCKETS") == "1":
        return
    # Where mounting is not allowed (a chroot, say) the journey goes on in the shared folder, rid
    # of the sockets that servers gone left in XWayland's way.
    private = ["unshare", "--mount", "--propagation", "private"]
    if subprocess.run([*private, "true"], stderr=subprocess.DEVNULL).returncode != 0:
        print("sway_e2e: no mount namespace of its own", file=sys.stderr)
        remove_stale_x_sockets()
        return
    script = ("mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix"
              " || echo 'sway_e2e: no /tmp/.X11-unix of its own' >&2; exec \"$@\"")
    done = subprocess.run([*private, "sh", "-c", script, "sh",
                           sys.executable, *sys.argv], env=dict(os.environ, GLIMMET_SWAY_OWN_X_SOCKETS="1"))
    sys.exit(done.returncode)


def main():
    in_own_x_socket_folder()
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--screen", default="1920x1080", help="the first output's size, WxH")
    parser.add_argument("--second", help="a second output's size, right of the first and focused")
    parser.add_argument("--bar", action="store_true", help="run a swaybar along the top")
    parser.add_argument("--xwayland", action="store_true", help="play through sway's XWayland")
    parser.add_argument("--round-trips", type=int, default=3, help="F11 round trips into the tile and back")
    args = parser.parse_args()
    args.game, args.assets = map(os.path.abspath, (args.game, args.assets))
    size = lambda text: tuple(int(n) for n in text.split("x"))  # noqa: E731
    args.screen, args.second = size(args.screen), args.second and size(args.second)
    tools = TOOLS + (XWAYLAND_TOOLS if args.xwayland else ())
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print(f"FAIL sway: {', '.join(missing)} missing (Debian packages sway, grim, wtype, weston, xdotool)",
              file=sys.stderr)
        return 1
    workdir = tempfile.mkdtemp(prefix="glimmet-sway-")
    sway = Sway(workdir, args.screen, args.second, args.bar, args.xwayland)
    tag = "xwayland" if args.xwayland else "native"
    try:
        sway.start()
        sway.launch(args.game)
        journey(sway, args)
    except JourneyFailure as failure:
        if sway.game is not None and sway.game.poll() is None:
            kept = os.path.join(tempfile.gettempdir(), f"glimmet-sway-{tag}-{os.getpid()}-failure.png")
            try:
                sway.screen_shot().save(kept)
                print(f"the screen at failure: {kept}", file=sys.stderr)
            except Exception:
                pass
        print(f"FAIL sway {tag}: {failure}", file=sys.stderr)
        return 1
    finally:
        sway.stop()
        shutil.rmtree(workdir, ignore_errors=True)
    print(f"ok sway {tag} on {args.screen[0]}x{args.screen[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
