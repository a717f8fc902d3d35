#!/usr/bin/env python3
"""Draws the video-clip dialog's television set (tv_set.bmp beside this script).

The picture fills the dialog (about 375 x 297 pixels at the dialog's font); its screen is
where the clips play, 320 x 240 pixels from (27, 27). Run again after changing it; the output
is committed so the build needs no Python.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 375, 297
SCREEN = (27, 27, 347, 267)  # left, top, right, bottom (exclusive)


def bmp24(width, height, pixel):
    """A 24-bit bottom-up BMP; pixel(x, y) gives (r, g, b), y counted from the top."""
    row = (width * 3 + 3) & ~3
    bits = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        bits += line + bytes(row - width * 3)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(bits), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    return header + info + bytes(bits)


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c)


WOOD = (122, 74, 38)
BEZEL = (46, 46, 50)
GLASS = (28, 40, 36)
KNOB = (196, 186, 160)


def pixel(x, y):
    left, top, right, bottom = SCREEN
    # Cabinet: wood grain, darker towards the rim.
    rim = min(x, y, WIDTH - 1 - x, HEIGHT - 1 - y)
    if rim < 3:
        return shade(WOOD, 0.45)
    grain = 0.9 + 0.08 * math.sin(y * 0.35 + math.sin(x * 0.05) * 3)
    wood = shade(WOOD, grain)
    # Bezel around the screen.
    if left - 8 <= x < right + 8 and top - 8 <= y < bottom + 8:
        if left <= x < right and top <= y < bottom:
            # The dark glass, a little lighter in its middle.
            cx, cy = (left + right) / 2, (top + bottom) / 2
            d = math.hypot((x - cx) / (right - left), (y - cy) / (bottom - top))
            return shade(GLASS, 1.3 - d * 0.8)
        inner = min(x - (left - 8), y - (top - 8), right + 7 - x, bottom + 7 - y)
        return shade(BEZEL, 0.7 + 0.1 * inner)
    # Two knobs on the strip below the screen.
    for kx in (WIDTH - 60, WIDTH - 32):
        d = math.hypot(x - kx, y - (bottom + 17))
        if d < 8:
            return shade(KNOB, 1.0 - d / 20)
        if d < 9.5:
            return shade(KNOB, 0.4)
    # Speaker slots on the left of that strip.
    if bottom + 12 <= y < bottom + 24 and 40 <= x < 200 and (x // 4) % 2 == 0:
        return shade(WOOD, 0.5)
    return wood


if __name__ == "__main__":
    with open(os.path.join(HERE, "tv_set.bmp"), "wb") as f:
        f.write(bmp24(WIDTH, HEIGHT, pixel))
