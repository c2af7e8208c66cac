"""Glyph cells: a glyph as a list of rows, each row an int whose most
significant of `width` bits is dot 0, plus placing font glyphs into cells."""

BASELINE = 20  # rows 0-19 above the baseline, the rest below


class Cell:
    def __init__(self, width, height, rows=None):
        self.width = width
        self.height = height
        self.rows = list(rows) if rows is not None else [0] * height

    def copy(self):
        return Cell(self.width, self.height, self.rows)

    def get(self, x, y):
        return (self.rows[y] >> (self.width - 1 - x)) & 1

    def set(self, x, y, value=1):
        if 0 <= x < self.width and 0 <= y < self.height:
            bit = 1 << (self.width - 1 - x)
            self.rows[y] = (self.rows[y] | bit) if value else (self.rows[y] & ~bit)

    def is_blank(self):
        return not any(self.rows)

    def ink_rows(self):
        rows = [y for y, r in enumerate(self.rows) if r]
        return (rows[0], rows[-1]) if rows else None

    def ink_columns(self):
        mask = 0
        for r in self.rows:
            mask |= r
        cols = [x for x in range(self.width) if (mask >> (self.width - 1 - x)) & 1]
        return (cols[0], cols[-1]) if cols else None

    def columns_set(self):
        mask = 0
        for r in self.rows:
            mask |= r
        return {x for x in range(self.width) if (mask >> (self.width - 1 - x)) & 1}

    def rows_set(self):
        return {y for y, r in enumerate(self.rows) if r}

    def to_bytes(self, bytes_per_row):
        out = bytearray()
        for r in self.rows:
            v = r << (bytes_per_row * 8 - self.width)
            out += v.to_bytes(bytes_per_row, "big")
        return bytes(out)

    def text(self):
        return "\n".join("".join("#" if self.get(x, y) else "." for x in range(self.width))
                         for y in range(self.height))


def place(glyph, width, height, top, left=0):
    """Draws a font glyph into a new cell with its bounding box top row at
    `top` and its origin at column `left`; returns the cell and the number of
    dots that fell outside it."""
    cell = Cell(width, height)
    clipped = 0
    full = (1 << width) - 1
    x0 = left + glyph.xoff  # cell column of the box's first column
    for i, bits in enumerate(glyph.rows):
        if not bits:
            continue
        shift = width - x0 - glyph.width  # left shift that puts box column 0 at x0
        row = bits << shift if shift >= 0 else bits >> -shift
        lost = bin(bits).count("1") - bin(row & full).count("1")
        y = top + i
        if 0 <= y < height:
            cell.rows[y] = row & full
            clipped += lost
        else:
            clipped += bin(bits).count("1")
    return cell, clipped


def _ink(glyph):
    ys = [i for i, r in enumerate(glyph.rows) if r]
    mask = 0
    for r in glyph.rows:
        mask |= r
    xs = [j for j in range(glyph.width) if (mask >> (glyph.width - 1 - j)) & 1]
    return ys, xs


def place_fitted(glyph, width, height, top, left=0):
    """Like place, but moves the glyph the fewest rows and columns needed to
    keep all its dots inside the cell (as far as it fits)."""
    ys, xs = _ink(glyph)
    if not ys:
        return Cell(width, height), 0
    if top + ys[-1] >= height:
        top -= top + ys[-1] - height + 1
    if top + ys[0] < 0:
        top -= top + ys[0]
    if left + glyph.xoff + xs[-1] >= width:
        left -= left + glyph.xoff + xs[-1] - width + 1
    if left + glyph.xoff + xs[0] < 0:
        left -= left + glyph.xoff + xs[0]
    return place(glyph, width, height, top, left)
