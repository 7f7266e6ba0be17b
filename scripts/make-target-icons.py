#!/usr/bin/env python3
"""Draws the target icon's pictures (32 x 32, 32 bits with alpha) and writes
them as the resource files src/win/ui/res/MyCur.cur (the cursor while
dragging, hot spot in the middle), MyCur1.ico (the empty frame left in the
icon box while dragging) and MyCur2.ico (the aim, shown after the drop and at
rest). Run it again after changing the drawing; the files are committed."""
import math
import os
import struct

SIZE = 32
CENTRE = 15.5
RED = (0xD0, 0x20, 0x20)
BLUE = (0x20, 0x50, 0xC0)
GREY = (0x80, 0x80, 0x80)


def ring(x, y, radius, width):
    return abs(math.hypot(x - CENTRE, y - CENTRE) - radius) <= width / 2


def aim(x, y):
    if ring(x, y, 12, 2.2):
        return BLUE
    if ring(x, y, 6, 1.6):
        return RED
    if (x in (15, 16) and (y < 12 or y > 19)) or (y in (15, 16) and (x < 12 or x > 19)):
        return BLUE
    return None


def empty_frame(x, y):
    return GREY if ring(x, y, 12, 1.4) else None


def cross(x, y):
    if x in (15, 16) and y != 15 and y != 16:
        return RED
    if y in (15, 16) and x != 15 and x != 16:
        return RED
    return BLUE if ring(x, y, 9, 1.4) else None


def image(draw):
    """BITMAPINFOHEADER, bottom-up BGRA rows, then the AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b""
    mask = b""
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            colour = draw(x, y)
            if colour is None:
                pixels += b"\0\0\0\0"
                bits |= 1 << (31 - x)
            else:
                pixels += bytes((colour[2], colour[1], colour[0], 255))
        mask += struct.pack(">I", bits)
    return header + pixels + mask


def write(path, kind, draw, hotspot=(0, 0)):
    data = image(draw)
    planes, bits = (1, 32) if kind == 1 else hotspot
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, planes, bits, len(data), 6 + 16)
    with open(path, "wb") as out:
        out.write(struct.pack("<HHH", 0, kind, 1) + entry + data)


folder = os.path.join(os.path.dirname(__file__), "..", "src", "win", "ui", "res")
write(os.path.join(folder, "MyCur.cur"), 2, cross, hotspot=(15, 15))
write(os.path.join(folder, "MyCur1.ico"), 1, empty_frame)
write(os.path.join(folder, "MyCur2.ico"), 1, aim)
