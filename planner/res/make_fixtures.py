#!/usr/bin/env python3
"""Draws the planner's stand-in pictures: the splash bitmap and the program icon.

They hold the places of the real pictures until the placeholder media are drawn; run this
script again after changing it (the outputs are committed so the build needs no Python).
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def bmp8(width, height, palette, pixel):
    """An 8-bit bottom-up BMP; pixel(x, y) gives the palette index, y counted from the top."""
    row = (width + 3) & ~3
    bits = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytes(pixel(x, y) for x in range(width))
        bits += line + bytes(row - width)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(bits), 2835, 2835, len(palette), 0)
    return header + info + pal + bytes(bits)


def splash():
    width, height = 400, 300
    # 0..191: a blue-violet gradient, 192: white, 193: yellow, 194: dark blue
    palette = [(40 + i // 3, 30 + i // 4, 110 + i * 2 // 3) for i in range(192)]
    palette += [(255, 255, 255), (250, 210, 60), (20, 20, 70)]
    palette += [(0, 0, 0)] * (256 - len(palette))
    cx, cy, r = width * 0.5, height * 0.42, 70

    def pixel(x, y):
        if x < 6 or y < 6 or x >= width - 6 or y >= height - 6:
            return 192
        d = math.hypot(x - cx, y - cy)
        if d < r:
            return 193 if d < r - 6 else 194
        if height * 0.75 < y < height * 0.75 + 10 and width * 0.2 < x < width * 0.8:
            return 192
        return min(191, (x + y) * 192 // (width + height))

    return bmp8(width, height, palette, pixel)


def icon_image(size):
    """A 32-bit DIB for an ICO entry: a yellow disc on dark blue, with its (empty) AND mask."""
    pixels = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
            if d < size * 0.38:
                pixels += bytes((60, 210, 250, 255))
            else:
                pixels += bytes((70, 20, 20, 255))
    mask = bytes(((size + 31) // 32) * 4 * size)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return info + bytes(pixels) + mask


def ico(sizes):
    images = [icon_image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    return out + b"".join(images)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    write("bitmaps/splash.bmp", splash())
    write("icons/Plov.ico", ico([32, 16]))
