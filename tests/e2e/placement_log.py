"""Where each new top-level window lies on the screen, as the window manager moves it: a log kept from
before the game starts, so that a window placed twice at start-up, a jump the player sees, is told from one
placed once."""

import threading
import time

from Xlib import X, display as xdisplay


class PlacementLog:
    def __init__(self, display_name):
        self.x = xdisplay.Display(display_name)
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()
        self.places = {}  # window id -> [(x, y, w, h)], from its map on, each change once
        self.lock = threading.Lock()
        self.running = True
        self.thread = threading.Thread(target=self._watch, daemon=True)
        self.thread.start()

    def _watch(self):
        while self.running:
            while self.x.pending_events():
                event = self.x.next_event()
                window = getattr(event, "window", None)
                if window is None:
                    continue
                if event.type == X.CreateNotify and event.parent == self.root:
                    window.change_attributes(event_mask=X.StructureNotifyMask)
                if event.type in (X.MapNotify, X.ConfigureNotify, X.ReparentNotify):
                    self._note(window)
            time.sleep(0.001)

    def _note(self, window):
        """Where the window lies now, if it is shown: a loaded machine may bring the log its events late."""
        try:
            if window.get_attributes().map_state != X.IsViewable:
                return
            size = window.get_geometry()
            corner = window.translate_coords(self.root, 0, 0)
        except Exception:  # gone meanwhile
            return
        place = (-corner.x, -corner.y, size.width, size.height)
        with self.lock:
            seen = self.places.setdefault(window.id, [])
            if not seen or seen[-1] != place:
                seen.append(place)

    def of(self, wid):
        """The places the window has had since it was shown, each change once; none where the log saw it
        change no more once shown."""
        with self.lock:
            return list(self.places.get(wid, []))

    def stop(self):
        self.running = False
        self.thread.join()
        self.x.close()
