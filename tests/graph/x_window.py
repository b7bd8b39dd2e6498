#!/usr/bin/env python3
"""What the window tests need of X beyond xdotool, with only the standard library and libX11.

close WINDOW
    asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
colours SHOT.xwd X1 Y1 X2 Y2 WIDTH HEIGHT
    prints the colours (rrggbb, sorted, one a line) shown in the rectangle X1,Y1 - X2,Y2 of a
    WIDTH x HEIGHT picture that the window shows 4:3 and letterboxed (an xwd screenshot).
same WINDOW PICTURE.png SECONDS
    waits until the window shows the picture pixel for pixel (each pixel taken in the middle
    of its place in the window), taking screenshots with xwd; after SECONDS it says how many
    pixels differ and where the first is, and fails.
"""
import ctypes
import struct
import subprocess
import sys
import time
import zlib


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


class Shot:
    """An xwd screenshot of the window: its size, and where the 4:3 picture lies in it."""

    def __init__(self, data):
        header = struct.unpack(">25I", data[:100])
        size, self.width, self.height = header[0], header[4], header[5]
        self.byte_order, self.bpp, self.line, ncolours = header[7], header[11], header[12], header[19]
        self.pixels = data[size + ncolours * 12:]
        w, h = self.width, self.height
        self.pw, self.ph = (w, w * 3 / 4) if w * 3 <= h * 4 else (h * 4 / 3, h)
        self.left, self.top = (w - self.pw) / 2, (h - self.ph) / 2

    def colour(self, wx, wy):
        at = wy * self.line + wx * self.bpp // 8
        value = int.from_bytes(self.pixels[at:at + 4], "little" if self.byte_order == 0 else "big")
        return value & 0xFFFFFF


def colours(shot_file, x1, y1, x2, y2, w, h):
    shot = Shot(open(shot_file, "rb").read())
    seen = set()
    for wy in range(int(shot.top + y1 * shot.ph / h) + 1, int(shot.top + (y2 + 1) * shot.ph / h) - 1):
        for wx in range(int(shot.left + x1 * shot.pw / w) + 1, int(shot.left + (x2 + 1) * shot.pw / w) - 1):
            seen.add("%06x" % shot.colour(wx, wy))
    print("\n".join(sorted(seen)))


def png_pixels(path):
    """Width, height and the rows of 0xRRGGBB values of an 8-bit RGB PNG without interlace."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("%s is no PNG" % path)
    at, compressed = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if (depth, colour_type, interlace) != (8, 2, 0):
                sys.exit("%s is not 8-bit RGB" % path)
        elif kind == b"IDAT":
            compressed += chunk
    raw = zlib.decompress(compressed)
    stride, rows, previous, at = width * 3, [], bytearray(width * 3), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = previous[i]
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                c = previous[i - 3] if i >= 3 else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([line[x] << 16 | line[x + 1] << 8 | line[x + 2] for x in range(0, stride, 3)])
        previous = line
    return width, height, rows


def same(window, picture, seconds):
    width, height, rows = png_pixels(picture)
    end = time.monotonic() + float(seconds)
    while True:
        shot = Shot(subprocess.run(["xwd", "-id", window, "-silent"], capture_output=True, check=True).stdout)
        xs = [int(shot.left + (x + 0.5) * shot.pw / width) for x in range(width)]
        differ, first = 0, None
        for y in range(height):
            wy = int(shot.top + (y + 0.5) * shot.ph / height)
            for x, wx in enumerate(xs):
                if shot.colour(wx, wy) != rows[y][x]:
                    differ += 1
                    first = first or (x, y, shot.colour(wx, wy), rows[y][x])
        if differ == 0:
            return
        if time.monotonic() > end:
            x, y, shown, drawn = first
            sys.exit("%d of %d pixels differ; the first at (%d, %d): the window shows %06x, the picture %06x"
                     % (differ, width * height, x, y, shown, drawn))
        time.sleep(0.1)


if __name__ == "__main__":
    if sys.argv[1:2] == ["close"]:
        close(int(sys.argv[2]))
    elif sys.argv[1:2] == ["colours"]:
        colours(sys.argv[2], *map(int, sys.argv[3:9]))
    elif sys.argv[1:2] == ["same"]:
        same(*sys.argv[2:5])
    else:
        sys.exit(__doc__)
