#!/usr/bin/python3
"""A virtual pointer on a wlroots compositor, for journeys where no X server carries input.

Usage: wayland_pointer.py, with WAYLAND_DISPLAY (and XDG_RUNTIME_DIR) set; reads lines
on standard input:
    move X Y W H     the pointer to (X, Y) of the W x H box that holds every output
    press BUTTON     1 left, 2 middle, 3 right
    release BUTTON
and answers each with "ok" once the compositor has handled it. Debian ships no client
of wlroots' virtual-pointer protocol, so this one speaks the Wayland wire protocol
itself; while it runs the seat has a pointer, which clients need to see one.
"""

import os
import socket
import struct
import sys
import time

BUTTONS = {1: 0x110, 2: 0x112, 3: 0x111}  # the kernel's BTN_LEFT, BTN_MIDDLE, BTN_RIGHT
MANAGER = "zwlr_virtual_pointer_manager_v1"


class Connection:
    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.next_id = 2  # 1 is the display
        self.pending = b""

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, args=b""):
        self.sock.sendall(struct.pack("=II", obj, (8 + len(args)) << 16 | opcode) + args)

    def events(self):
        """Reads what has arrived: (object, opcode, body) each."""
        self.pending += self.sock.recv(65536)
        while len(self.pending) >= 8:
            obj, word = struct.unpack("=II", self.pending[:8])
            size = word >> 16
            if len(self.pending) < size:
                break
            yield obj, word & 0xFFFF, self.pending[8:size]
            self.pending = self.pending[size:]

    def roundtrip(self, on_event=lambda obj, opcode, body: None):
        """Sends wl_display.sync and reads until its callback is done; every other event goes to on_event."""
        callback = self.new_id()
        self.send(1, 0, struct.pack("=I", callback))
        while True:
            for obj, opcode, body in self.events():
                if obj == callback:
                    return
                if obj == 1 and opcode == 0:  # wl_display.error
                    sys.exit(f"wayland_pointer: protocol error {body!r}")
                on_event(obj, opcode, body)


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


def parse_global(body):
    name, length = struct.unpack("=II", body[:8])
    interface = body[8:8 + length - 1].decode()
    (version,) = struct.unpack("=I", body[8 + (length + 3) // 4 * 4:][:4])
    return name, interface, version


def main():
    wl = Connection()
    registry = wl.new_id()
    wl.send(1, 1, struct.pack("=I", registry))  # wl_display.get_registry
    found = {}

    def on_global(obj, opcode, body):
        if obj == registry and opcode == 0:
            name, interface, _ = parse_global(body)
            found[interface] = name

    wl.roundtrip(on_global)
    if MANAGER not in found:
        sys.exit(f"wayland_pointer: the compositor has no {MANAGER}")
    manager = wl.new_id()
    wl.send(registry, 0, struct.pack("=I", found[MANAGER]) + string(MANAGER) + struct.pack("=II", 1, manager))
    pointer = wl.new_id()
    wl.send(manager, 0, struct.pack("=II", 0, pointer))  # create_virtual_pointer on the default seat
    wl.roundtrip()
    start = time.monotonic()
    for line in sys.stdin:
        words = line.split()
        stamp = int((time.monotonic() - start) * 1000)
        if words[0] == "move":
            x, y, w, h = map(int, words[1:])
            wl.send(pointer, 1, struct.pack("=IIIII", stamp, x, y, w, h))  # motion_absolute
        else:
            wl.send(pointer, 2, struct.pack("=III", stamp, BUTTONS[int(words[1])], 1 if words[0] == "press" else 0))
        wl.send(pointer, 4)  # frame
        wl.roundtrip()
        print("ok", flush=True)


if __name__ == "__main__":
    main()
