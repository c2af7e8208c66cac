#!/usr/bin/env python3
"""The sample receipt: a double-size header, aligned columns, emphasised,
underlined and inverted lines, a line in the alternate colour, a code page
switch, a Code128 barcode, a QR Code, and a cut."""
import sys

from linemode import (align, barcode, code_page, colour, colour_mode, cut, emphasis,
                      feed_lines, initialize, inverted, magnify, qrcode, tabs, text, underline,
                      write, CODE128, HT, LF, QR_LEVEL_M, QR_MODEL_2)

ITEMS = [("Coffee", 2, "3.20"), ("Croissant", 1, "2.10"), ("Orange juice", 1, "3.60")]


def receipt():
    out = initialize()
    out += align(1) + magnify(2, 2) + text("VESKORA MARKET")
    out += magnify(1, 1) + text("12 Harbour Road") + text("Tel 555 0100")
    out += align(0) + text("-" * 48)
    # Item at the left, quantity and price at tab stops, total right-aligned
    # with spaces: three aligned columns.
    out += tabs(26, 34)
    out += b"Item" + HT + b"Qty" + HT + b"Price" + LF
    for name, quantity, price in ITEMS:
        out += name.encode() + HT + b"%d" % quantity + HT + b"%8s" % price.encode() + LF
    out += text("-" * 48)
    out += emphasis(True) + text("TOTAL" + "11.10".rjust(43)) + emphasis(False)
    out += underline(True) + text("Paid by card") + underline(False)
    out += align(1) + inverted(True) + text(" THANK YOU ") + inverted(False)
    # Two colours: black and red in one line.
    out += colour_mode(1) + b"Points: " + colour(True) + b"+120" + colour(False) + LF
    out += colour_mode(0)
    # The same word in two code pages: e acute is 0x82 in 437 and 0xE9 in 1252.
    out += code_page(1) + b"Caf\x82 437  \xc4\xc4\xb4\xc3\xc4\xc4" + LF
    out += code_page(32) + b"Caf\xe9 1252" + LF
    out += code_page(0)
    # The receipt number as a Code128 barcode with its text under it, and a
    # QR Code. QR Codes start as Model 1, which phone and scanner readers do
    # not read, so the symbol asks for Model 2.
    out += align(1) + barcode(CODE128, 2, 2, 64, b"2026-0042") + LF
    out += qrcode(b"VESKORA MARKET receipt 2026-0042 total 11.10", QR_MODEL_2, QR_LEVEL_M, 4)
    out += align(0)
    out += feed_lines(2) + cut()
    return out


if __name__ == "__main__":
    write(receipt(), sys.argv)
