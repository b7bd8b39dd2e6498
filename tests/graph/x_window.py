#!/usr/bin/env python3
"""What the window tests need of X beyond xdotool, with only the standard library and libX11.

close WINDOW
    asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
colours SHOT.xwd X1 Y1 X2 Y2 WIDTH HEIGHT
    prints the colours (rrggbb, sorted, one a line) shown in the rectangle X1,Y1 - X2,Y2 of a
    WIDTH x HEIGHT picture that the window shows 4:3 and letterboxed (an xwd screenshot).
"""
import ctypes
import struct
import sys


def close(window):
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    if not x.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
        sys.exit("the close was not sent")
    x.XFlush(display)
    x.XCloseDisplay(display)


def colours(shot, x1, y1, x2, y2, w, h):
    data = open(shot, "rb").read()
    header = struct.unpack(">25I", data[:100])
    size, width, height = header[0], header[4], header[5]
    byte_order, bpp, line, ncolours = header[7], header[11], header[12], header[19]
    pixels = data[size + ncolours * 12:]
    pw, ph = (width, width * 3 / 4) if width * 3 <= height * 4 else (height * 4 / 3, height)
    left, top = (width - pw) / 2, (height - ph) / 2
    seen = set()
    for wy in range(int(top + y1 * ph / h) + 1, int(top + (y2 + 1) * ph / h) - 1):
        for wx in range(int(left + x1 * pw / w) + 1, int(left + (x2 + 1) * pw / w) - 1):
            at = wy * line + wx * bpp // 8
            value = int.from_bytes(pixels[at:at + 4], "little" if byte_order == 0 else "big")
            seen.add("%06x" % (value & 0xFFFFFF))
    print("\n".join(sorted(seen)))


if __name__ == "__main__":
    if sys.argv[1:2] == ["close"]:
        close(int(sys.argv[2]))
    elif sys.argv[1:2] == ["colours"]:
        colours(sys.argv[2], *map(int, sys.argv[3:9]))
    else:
        sys.exit(__doc__)
