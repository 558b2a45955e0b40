#!/usr/bin/python3
"""A desktop panel along the bottom edge of the screen, as a taskbar is: a dock window
that reserves its rows (_NET_WM_STRUT_PARTIAL), so the window manager's work area
leaves them out. Runs until it is killed.

Usage: dock_panel.py HEIGHT   (on $DISPLAY)
"""

import sys

from Xlib import X, Xatom, Xutil, display as xdisplay

PANEL_COLOUR = (255, 0, 255)  # a colour the game never shows


def main():
    height = int(sys.argv[1])
    x = xdisplay.Display()
    screen = x.screen()
    width, screen_h = screen.width_in_pixels, screen.height_in_pixels
    colour = screen.default_colormap.alloc_color(*(c * 257 for c in PANEL_COLOUR)).pixel
    panel = screen.root.create_window(0, screen_h - height, width, height, 0, screen.root_depth,
                                      background_pixel=colour, event_mask=X.ExposureMask)
    panel.set_wm_name("glimmet test panel")
    # Where it asks to be, as a panel does: else the window manager places it as it likes.
    panel.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.PPosition | Xutil.PMinSize | Xutil.PMaxSize,
                              x=0, y=screen_h - height, min_width=width, min_height=height,
                              max_width=width, max_height=height)
    atom = x.intern_atom
    panel.change_property(atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32, [atom("_NET_WM_WINDOW_TYPE_DOCK")])
    # left, right, top, bottom, then the start and end of each edge's span.
    panel.change_property(atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32,
                          [0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1])
    panel.change_property(atom("_NET_WM_STRUT"), Xatom.CARDINAL, 32, [0, 0, 0, height])
    panel.map()
    x.flush()
    while True:
        x.next_event()


if __name__ == "__main__":
    main()
