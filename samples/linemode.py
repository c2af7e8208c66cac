"""Line-mode printer commands as bytes, for the sample generators."""

ESC, GS = b"\x1b", b"\x1d"
LF = b"\n"
HT = b"\t"


def initialize():
    return ESC + b"@"


def align(where):
    """ESC GS a: 0 left, 1 centre, 2 right."""
    return ESC + GS + b"a" + bytes([where])


def magnify(height, width):
    """ESC i: height and width magnification, 1 to 6."""
    return ESC + b"i" + bytes([height - 1, width - 1])


def emphasis(on):
    return ESC + (b"E" if on else b"F")


def underline(on):
    return ESC + b"-" + bytes([1 if on else 0])


def inverted(on):
    return ESC + (b"4" if on else b"5")


def colour_mode(mode):
    """ESC RS C: 0 single colour, 1 two colours."""
    return ESC + b"\x1e" + b"C" + bytes([mode])


def colour(alternate):
    """ESC RS c: black, or the alternate colour (in a two-colour mode)."""
    return ESC + b"\x1e" + b"c" + bytes([1 if alternate else 0])


def tabs(*columns):
    """ESC D: horizontal tabs at these character columns."""
    return ESC + b"D" + bytes(columns) + b"\x00"


def code_page(number):
    """ESC GS t: the code page by number (1 is 437, 32 is 1252)."""
    return ESC + GS + b"t" + bytes([number])


def feed_lines(count):
    return ESC + b"a" + bytes([count])


def cut(mode=b"3"):
    """ESC d: '3' feeds to the cutter and cuts partially."""
    return ESC + b"d" + mode


def text(line):
    return line.encode("ascii") + LF


def write(data, argv):
    """Writes data to the file named by -o PATH, or to standard output."""
    import sys
    if len(argv) == 3 and argv[1] == "-o":
        with open(argv[2], "wb") as out:
            out.write(data)
    elif len(argv) == 1:
        sys.stdout.buffer.write(data)
    else:
        sys.exit("usage: %s [-o OUTPUT]" % argv[0])


UPC_E, UPC_A, EAN_8, EAN_13, CODE39, ITF, CODE128, CODE93, NW_7 = range(9)


def barcode(symbology, hri, width, height, data):
    """ESC b: a one-dimensional barcode; symbology 0-8 (the constants above),
    hri 1-4 (2 and 4 show the text, 1 and 2 print the line at once), width
    1-9, height 1-255 dots. The data ends at RS (0x1E), so it cannot hold
    that byte; Code128 and Code93 take other control bytes escaped as
    '%' '@'-'_', and Code128 its function characters as '%1'-'%4'."""
    if not (0 <= symbology <= 8 and 1 <= hri <= 4 and 1 <= width <= 9 and 1 <= height <= 255):
        raise ValueError("barcode parameters out of range")
    if b"\x1e" in data:
        raise ValueError("barcode data cannot hold RS (0x1E)")
    return ESC + b"b" + bytes([symbology, hri, width, height]) + data + b"\x1e"


def _setting(command, value, low, high, what):
    """A command ending in one parameter byte that must lie in low-high."""
    if not low <= value <= high:
        raise ValueError("%s must be %d-%d" % (what, low, high))
    return command + bytes([value])


def _two_bytes(n):
    """A length as the commands take it: low byte, then high byte."""
    if not 0 <= n <= 0xFFFF:
        raise ValueError("length %d does not fit two bytes" % n)
    return bytes([n & 0xFF, n >> 8])


QR_MODEL_1, QR_MODEL_2 = 1, 2
QR_LEVEL_L, QR_LEVEL_M, QR_LEVEL_Q, QR_LEVEL_H = 0, 1, 2, 3


def qr_model(model):
    """ESC GS y S 0: the QR Code model, 1 or 2. The printer starts with
    Model 1, which common phone and scanner readers do not read: select
    Model 2 for codes meant to be scanned. The model, level and cell size
    stay as set for the emulator's life (ESC @ does not reset them)."""
    return _setting(ESC + GS + b"yS0", model, QR_MODEL_1, QR_MODEL_2, "QR Code model")


def qr_level(level):
    """ESC GS y S 1: the error-correction level, 0-3 for L, M, Q, H."""
    return _setting(ESC + GS + b"yS1", level, QR_LEVEL_L, QR_LEVEL_H, "QR Code level")


def qr_cell_size(dots):
    """ESC GS y S 2: dots per module, 1-8 (3 at power-on)."""
    return _setting(ESC + GS + b"yS2", dots, 1, 8, "QR Code cell size in dots")


def qr_data(data):
    """ESC GS y D 1: the symbol's data (at most 7089 bytes), its modes chosen
    by the printer."""
    return ESC + GS + b"yD1" + b"\x00" + _two_bytes(len(data)) + data


QR_NUMERIC, QR_ALPHANUMERIC, QR_BYTES, QR_KANJI = 1, 2, 3, 4


def qr_data_blocks(blocks):
    """ESC GS y D 2: the data as (mode, bytes) blocks, mode 1 numeric,
    2 alphanumeric, 3 8-bit bytes, 4 Kanji (Shift JIS pairs); 1-255 blocks."""
    if not 1 <= len(blocks) <= 255:
        raise ValueError("a QR Code takes 1-255 data blocks")
    out = ESC + GS + b"yD2" + bytes([len(blocks)])
    for mode, data in blocks:
        if not 1 <= mode <= 4:
            raise ValueError("QR Code block mode must be 1-4")
        out += bytes([mode]) + _two_bytes(len(data)) + data
    return out


def qr_print():
    """ESC GS y P: prints the symbol of the last data on a line of its own
    (a pending line is printed first)."""
    return ESC + GS + b"yP"


def qrcode(data, model=QR_MODEL_2, level=QR_LEVEL_M, cell=3):
    """A QR Code of the data, Model 2 unless asked otherwise."""
    return qr_model(model) + qr_level(level) + qr_cell_size(cell) + qr_data(data) + qr_print()


def pdf417_aspect(rows_to, columns_to):
    """ESC GS x S 0 0: size by aspect limits, each 1-99."""
    if not (1 <= rows_to <= 99 and 1 <= columns_to <= 99):
        raise ValueError("PDF417 aspect limits must be 1-99")
    return ESC + GS + b"xS0" + bytes([0, rows_to, columns_to])


def pdf417_fixed_size(rows, columns):
    """ESC GS x S 0 1: rows (0 or 3-90) and data columns (0 or 1-30), not
    both 0, fewer than 929 cells; 0 lets the encoder choose that one."""
    if not ((rows == 0 or 3 <= rows <= 90) and 0 <= columns <= 30 and (rows or columns)
            and rows * columns < 929):
        raise ValueError("PDF417 size must be rows 0 or 3-90, columns 0-30, not both 0")
    return ESC + GS + b"xS0" + bytes([1, rows, columns])


def pdf417_level(level):
    """ESC GS x S 1: the error-correction level, 0-8."""
    return _setting(ESC + GS + b"xS1", level, 0, 8, "PDF417 level")


def pdf417_module_width(dots):
    """ESC GS x S 2: module width, 1-10 dots."""
    return _setting(ESC + GS + b"xS2", dots, 1, 10, "PDF417 module width in dots")


def pdf417_row_height(modules):
    """ESC GS x S 3: row height, 1-10 module widths."""
    return _setting(ESC + GS + b"xS3", modules, 1, 10, "PDF417 row height in module widths")


def pdf417_data(data):
    """ESC GS x D: the symbol's data, 1-1024 bytes."""
    if not 1 <= len(data) <= 1024:
        raise ValueError("PDF417 data must be 1-1024 bytes")
    return ESC + GS + b"xD" + _two_bytes(len(data)) + data


def pdf417_print():
    """ESC GS x P: prints the symbol on a line of its own (a pending line is
    printed first)."""
    return ESC + GS + b"xP"


def pdf417(data, level=1, module=2, row_height=3):
    """A PDF417 symbol of the data; the settings last until ESC @."""
    return (pdf417_level(level) + pdf417_module_width(module) + pdf417_row_height(row_height)
            + pdf417_data(data) + pdf417_print())
