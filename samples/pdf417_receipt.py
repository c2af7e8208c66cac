#!/usr/bin/env python3
"""A receipt with two PDF417 symbols between lines of text: the receipt's
lines as data with the default sizing, then a shorter ticket code with
level 3 and 3-dot modules; and a cut."""
import sys

from linemode import (align, cut, feed_lines, initialize, pdf417, pdf417_data, pdf417_print, text,
                      write)

LINES = ["VESKORA MARKET 12 Harbour Road", "Coffee 2 x 3.20", "Croissant 1 x 2.10",
         "Orange juice 1 x 3.60", "TOTAL 11.10 EUR paid by card", "Receipt 2026-0042 till 3"]


def receipt():
    out = initialize() + align(1) + text("VESKORA MARKET") + align(0)
    for line in LINES:
        out += text(line)
    out += text("-" * 48) + align(1)
    out += pdf417_data("\n".join(LINES).encode("ascii") * 2) + pdf417_print()
    out += text("-" * 48)
    out += pdf417(b"TICKET 2026-0042-0003", level=3, module=3, row_height=3)
    out += align(0) + text("-" * 48) + feed_lines(2) + cut()
    return out


if __name__ == "__main__":
    write(receipt(), sys.argv)
