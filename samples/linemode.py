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


def barcode(symbology, hri, width, height, data):
    """ESC b: a one-dimensional barcode; symbology 0-8, hri 1-4 (2 and 4 show
    the text, 1 and 2 print the line at once), width 1-9, height in dots."""
    return ESC + b"b" + bytes([symbology, hri, width, height]) + data + b"\x1e"


def pdf417(data):
    """ESC GS x D and ESC GS x P: a PDF417 symbol of data (1-1024 bytes) with
    the current settings."""
    return ESC + GS + b"xD" + bytes([len(data) & 0xFF, len(data) >> 8]) + data + ESC + GS + b"xP"


def pdf417_settings(level, module, row_height):
    """ESC GS x S 1, S 2 and S 3: error-correction level, module width and row
    height in module widths."""
    return (ESC + GS + b"xS1" + bytes([level]) + ESC + GS + b"xS2" + bytes([module]) +
            ESC + GS + b"xS3" + bytes([row_height]))
