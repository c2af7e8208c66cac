#!/usr/bin/env python3
"""A receipt as receipt libraries of applications send it: a printer
initialise, a status request, a 576 x 120 logo as raster bit images, 30 lines
of text in two code pages, a QR-like block as column bit images, and a cut."""
import random
import sys

from linemode import (align, code_page, cut, feed_lines, initialize, text, write, ESC, LF)

EOT = b"\x04"


def line_spacing_24():
    """ESC 0: 24-dot line feed amount, so bit-image bands touch."""
    return ESC + b"0"


def raster_band(rows):
    """ESC k: 24 rows of n bytes each, one dot per bit."""
    width = len(rows[0])
    return ESC + b"k" + bytes([width & 0xFF, width >> 8]) + b"".join(rows) + LF


def column_band(columns):
    """ESC X: columns of three bytes, top to bottom."""
    count = len(columns)
    return ESC + b"X" + bytes([count & 0xFF, count >> 8]) + b"".join(columns) + LF


def logo(rng):
    """576 x 120: five bands of 24 rows of 72 bytes, a frame and a pattern."""
    out = b""
    for band in range(5):
        rows = []
        for row in range(24):
            y = band * 24 + row
            if y < 4 or y >= 116:
                rows.append(b"\xff" * 72)
            else:
                middle = bytes(rng.choice((0x00, 0x0F, 0xF0, 0xFF, 0x3C)) for _ in range(70))
                rows.append(b"\xc0" + middle + b"\x03")
        out += raster_band(rows)
    return out


def qr_block(rng):
    """A 168 x 168 block of 6-dot modules in seven column bands."""
    modules = [[rng.random() < 0.5 for _ in range(28)] for _ in range(28)]
    out = b""
    for band in range(7):
        columns = []
        for x in range(168):
            bits = 0
            for row in range(24):
                y = band * 24 + row
                bits = (bits << 1) | modules[y // 6][x // 6]
            columns.append(bits.to_bytes(3, "big"))
        out += column_band(columns)
    return out


def receipt():
    rng = random.Random(24)
    out = initialize() + EOT
    out += line_spacing_24() + align(1) + logo(rng) + ESC + b"2" + align(0)
    for i in range(15):
        out += text("Item %02d %-28s %9s" % (i + 1, "Article number %d" % (4711 + i),
                                             "%d.%02d" % (i + 1, (i * 37) % 100)))
    out += code_page(32)
    for i in range(15):
        out += b"Caf\xe9 cr\xe8me br\xfbl\xe9e %02d  \xa3 %d.%02d" % (i + 1, i + 2, i * 7 % 100) + LF
    out += code_page(0) + align(1) + line_spacing_24() + qr_block(rng) + ESC + b"2" + align(0)
    out += feed_lines(3) + cut()
    return out


if __name__ == "__main__":
    write(receipt(), sys.argv)
