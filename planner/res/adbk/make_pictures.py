#!/usr/bin/env python3
"""Draws the spine emblem the address-book page's template carries (the contact editor's
pictures are drawn with the other placeholder media).

The outputs are committed so the build needs no Python; run this again after changing it.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def bmp24(width, height, pixel):
    """A 24-bit bottom-up BMP; pixel(x, y) gives (r, g, b), y counted from the top."""
    pad = (4 - width * 3 % 4) % 4
    bits = bytearray()
    for y in range(height - 1, -1, -1):
        for x in range(width):
            r, g, b = pixel(x, y)
            bits += bytes((b, g, r))
        bits += bytes(pad)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(bits), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    return header + info + bytes(bits)


def emblem(width, height):
    """The little ring clasp on the address book's spine."""

    def pixel(x, y):
        u, v = (x + 0.5) / width, (y + 0.5) / height
        d = ((u - 0.5) * 2) ** 2 + ((v - 0.5) * 2 * height / width * 0.5) ** 2
        if d < 0.35:
            return (230, 200, 90)
        if d < 0.8:
            return (150, 110, 40)
        return (70, 50, 30)

    return bmp24(width, height, pixel)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    write("page_emblem.bmp", emblem(18, 36))
