#!/usr/bin/env python3
"""A receipt of 200 item lines, for measuring the pipeline."""
import sys

from linemode import align, cut, emphasis, initialize, magnify, tabs, text, write, HT, LF


def long_receipt(lines=200):
    out = initialize() + align(1) + magnify(2, 2) + text("VESKORA MARKET") + magnify(1, 1)
    out += align(0) + tabs(30, 38)
    for i in range(lines):
        price = "%d.%02d" % (1 + i % 9, (i * 37) % 100)
        out += b"Item %03d" % (i + 1) + HT + b"%d" % (1 + i % 3) + HT + b"%7s" % price.encode() + LF
    out += emphasis(True) + text("TOTAL" + "999.99".rjust(43)) + emphasis(False)
    out += cut()
    return out


if __name__ == "__main__":
    write(long_receipt(), sys.argv)
