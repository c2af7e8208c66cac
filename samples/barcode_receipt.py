#!/usr/bin/env python3
"""A receipt with one barcode of each symbology, the text under each shown,
between lines of text, and a cut."""
import sys

from linemode import align, barcode, cut, feed_lines, initialize, text, write

SYMBOLS = [
    (0, b"04210000526"),     # UPC-E
    (1, b"01234567890"),     # UPC-A
    (2, b"1234567"),         # JAN/EAN-8
    (3, b"490123456789"),    # JAN/EAN-13
    (4, b"VESKORA-39"),      # Code39
    (5, b"0012345678"),      # ITF
    (6, b"No 2026-0042"),   # Code128
    (7, b"Code93 ok"),       # Code93
    (8, b"A40156B"),         # NW-7
]


def receipt():
    out = initialize() + align(1) + text("VESKORA MARKET") + align(0)
    for symbology, data in SYMBOLS:
        out += text("-" * 48)
        out += barcode(symbology, 2, 2, 64, data)
    out += text("-" * 48) + feed_lines(2) + cut()
    return out


if __name__ == "__main__":
    write(receipt(), sys.argv)
