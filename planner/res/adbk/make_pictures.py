#!/usr/bin/env python3
"""Draws the pictures that the contact editor's and the address-book page's templates carry.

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


def blend(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def framed(width, height, top, bottom, inner):
    """A vertical gradient with a dark frame, inner(x, y) drawing on top (None keeps the ground)."""

    def pixel(x, y):
        if x < 2 or y < 2 or x >= width - 2 or y >= height - 2:
            return (40, 44, 60)
        c = inner(x, y)
        return c if c else blend(top, bottom, y / max(1, height - 1))

    return bmp24(width, height, pixel)


def card(width, height):
    """A file card with ruled lines and a tab: the contact editor's corner."""

    def inner(x, y):
        if width * 0.15 < x < width * 0.85 and height * 0.25 < y < height * 0.85:
            if int(y - height * 0.25) % 9 == 8:
                return (120, 150, 200)
            return (250, 248, 235)
        if width * 0.2 < x < width * 0.45 and height * 0.15 < y <= height * 0.25:
            return (250, 220, 120)
        return None

    return framed(width, height, (90, 120, 170), (50, 70, 120), inner)


def handset(width, height):
    """A telephone handset: two ear pieces joined by an arc."""

    def inner(x, y):
        u, v = x / width, y / height
        if 0.2 < u < 0.8 and 0.2 < v < 0.32:
            return (30, 30, 30)
        if (0.2 < u < 0.35 or 0.65 < u < 0.8) and 0.3 < v < 0.6:
            return (30, 30, 30)
        if 0.3 < u < 0.7 and 0.65 < v < 0.85:
            return (200, 60, 50)
        return None

    return framed(width, height, (170, 200, 220), (110, 140, 170), inner)


def house(width, height):
    """A house under a roof: the address part."""

    def inner(x, y):
        u, v = x / width, y / height
        if v > 0.45 and 0.3 < u < 0.7 and v < 0.9:
            if 0.45 < u < 0.55 and v > 0.65:
                return (90, 60, 30)
            return (230, 220, 190)
        if 0.1 < v <= 0.45 and abs(u - 0.5) < (v - 0.1) * 0.7:
            return (170, 50, 40)
        return None

    return framed(width, height, (150, 200, 240), (90, 160, 90), inner)


def keypad(width, height):
    """Twelve keys in four rows: the phone numbers."""

    def inner(x, y):
        u, v = x / width, y / height
        if 0.3 < u < 0.7 and 0.1 < v < 0.9:
            cu, cv = (u - 0.3) / 0.4 * 3, (v - 0.1) / 0.8 * 4
            if 0.15 < cu % 1 < 0.85 and 0.15 < cv % 1 < 0.85:
                return (240, 240, 240)
            return (60, 60, 70)
        return None

    return framed(width, height, (200, 190, 150), (150, 130, 90), inner)


def envelope(width, height):
    """A letter with its flap: the notes and the e-mail address."""

    def inner(x, y):
        u, v = x / width, y / height
        if 0.15 < u < 0.85 and 0.25 < v < 0.8:
            if abs((v - 0.25) - abs(u - 0.5) * 0.8) < 0.025 * 2 and v < 0.55:
                return (120, 90, 60)
            return (245, 235, 210)
        return None

    return framed(width, height, (160, 150, 200), (100, 90, 150), inner)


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
    write("edit_card.bmp", card(120, 100))
    write("edit_handset.bmp", handset(78, 100))
    write("edit_house.bmp", house(300, 80))
    write("edit_keypad.bmp", keypad(300, 80))
    write("edit_envelope.bmp", envelope(300, 130))
    write("page_emblem.bmp", emblem(18, 36))
