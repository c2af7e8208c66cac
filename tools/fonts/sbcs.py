"""The single-byte fonts A (12 x 24) and B (9 x 24): each Unicode character
drawn from the first source font that has it, box-drawing and block glyphs
made to fill the whole cell, and the few glyphs no source has drawn here."""

import copy

import bdf
from cells import BASELINE, Cell, place, place_fitted
from codepages import is_block_graphic

HEIGHT = 24
MISC = "/usr/share/fonts/X11/misc/"

ARABIC = [(0x0600, 0x06FF), (0xFB50, 0xFDFF), (0xFE70, 0xFEFF)]


def is_control(u):
    return u < 0x20 or 0x7F <= u <= 0x9F


def jisx0201_to_unicode(code):
    if 0xA1 <= code <= 0xDF:
        return 0xFF61 + code - 0xA1
    return None


def tis620_to_unicode(code):
    if 0xA1 <= code <= 0xFB:
        return 0x0E01 + code - 0xA1
    return None


class Source:
    """One source font: its glyphs by Unicode character, which characters it
    may supply, and a column offset that centres narrower fonts."""

    def __init__(self, name, path, width, to_unicode=None, ranges=None):
        self.name = name
        self.path = path
        self.font = bdf.Font(path)
        self.ranges = ranges
        self.glyphs = {}
        for code, glyph in self.font.glyphs.items():
            u = to_unicode(code) if to_unicode else code
            if u is not None and glyph.advance <= width:
                self.glyphs[u] = glyph
        advance = max((g.advance for g in self.glyphs.values()), default=width)
        self.left = max(0, (width - advance) // 2)

    def restricted(self, ranges):
        """The same font, supplying only the characters of `ranges`."""
        view = copy.copy(self)
        view.ranges = ranges
        return view

    def has(self, u):
        if u not in self.glyphs:
            return False
        return self.ranges is None or any(lo <= u <= hi for lo, hi in self.ranges)


class SingleByteFont:
    """Font A or B. glyph(u) gives (Cell, source name) or None."""

    def __init__(self, name, width, sources, box_centre_row=None):
        self.name = name
        self.width = width
        self.sources = sources
        self.box_centre_row = box_centre_row
        self.clipped = []

    def _placed(self, source, u):
        g = source.glyphs[u]
        top = BASELINE - (g.yoff + g.height)
        cell, clipped = place_fitted(g, self.width, HEIGHT, top, source.left)
        if clipped:
            self.clipped.append((u, source.name, clipped))
        return cell

    def _box(self, source, u):
        """A box glyph of the first source, made to fill all 24 rows."""
        g = source.glyphs[u]
        cell_height = source.font.ascent + source.font.descent
        if cell_height >= HEIGHT:
            # A source cell of full height: its cell top is row 0.
            cell, _ = place(g, self.width, HEIGHT, source.font.ascent - (g.yoff + g.height),
                            source.left)
            return cell
        return stretch_box(g, source, self.width, self.box_centre_row)

    def glyph(self, u):
        if is_control(u):
            return None
        primary = self.sources[0]
        if is_block_graphic(u):
            if primary.has(u):
                return self._box(primary, u), primary.name
            drawn = self.drawn(u)
            return (drawn, "drawn") if drawn else None
        for source in self.sources:
            if source.has(u):
                return self._placed(source, u), source.name
        drawn = self.drawn(u)
        return (drawn, "drawn") if drawn else None

    def drawn(self, u):
        """Glyphs that no source has, built from the font's own glyphs."""
        if 0x2596 <= u <= 0x259F:
            return self._quadrant(u)
        if u == 0x023C:
            return self._c_with_stroke()
        return None

    def _quadrant(self, u):
        parts = {0x2596: "LL", 0x2597: "LR", 0x2598: "UL", 0x2599: "UL LL LR",
                 0x259A: "UL LR", 0x259B: "UL UR LL", 0x259C: "UL UR LR", 0x259D: "UR",
                 0x259E: "UR LL", 0x259F: "UR LL LR"}[u]
        upper = self.glyph(0x2580)[0].rows_set()
        lower = self.glyph(0x2584)[0].rows_set()
        left = self.glyph(0x258C)[0].columns_set()
        right = self.glyph(0x2590)[0].columns_set()
        cell = Cell(self.width, HEIGHT)
        for part in parts.split():
            rows = upper if part[0] == "U" else lower
            cols = left if part[1] == "L" else right
            for y in rows:
                for x in cols:
                    cell.set(x, y)
        return cell

    def _c_with_stroke(self):
        """U+023C: the letter c crossed by a stroke from its lower left to
        above its upper right."""
        c = self.glyph(ord("c"))[0].copy()
        (top, bottom), (left, right) = c.ink_rows(), c.ink_columns()
        draw_line(c, left + 1, bottom + 1, right, top - 2)
        return c


def draw_line(cell, x0, y0, x1, y1):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        cell.set(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps))


def stretch_box(glyph, source, width, centre_row):
    """Places a box glyph of a short source cell so that its horizontal
    centre line lands on `centre_row`, then continues it to the top and the
    bottom of the cell by repeating its edge rows (with the vertical period
    of the glyph, so shades keep their pattern)."""
    src_cell_height = source.font.ascent + source.font.descent
    src, _ = place(glyph, width, src_cell_height, source.font.ascent - (glyph.yoff + glyph.height),
                   source.left)
    shift = centre_row - source_box_centre(source, width)
    cell = Cell(width, HEIGHT)
    for y in range(src_cell_height):
        if 0 <= y + shift < HEIGHT:
            cell.rows[y + shift] = src.rows[y]
    first, last = shift, shift + src_cell_height - 1
    period_top = _period(src.rows)
    period_bottom = _period(list(reversed(src.rows)))
    for y in range(first - 1, -1, -1):
        cell.rows[y] = cell.rows[y + period_top]
    for y in range(last + 1, HEIGHT):
        cell.rows[y] = cell.rows[y - period_bottom]
    return cell


def _period(rows):
    """The smallest p (1-4) with which the edge rows repeat."""
    for p in range(1, 5):
        if all(rows[i] == rows[i + p] for i in range(min(4, len(rows) - p))):
            return p
    return 1


def source_box_centre(source, width):
    """The row of the horizontal stroke of U+253C in the source's own cell."""
    g = source.glyphs[0x253C]
    src, _ = place(g, width, source.font.ascent + source.font.descent,
                   source.font.ascent - (g.yoff + g.height), source.left)
    full = (1 << width) - 1
    return [y for y, r in enumerate(src.rows) if r == full][0]


def font_a():
    fixed = Source("misc-fixed 10x20", MISC + "10x20.pcf.gz", 12)
    sources = [
        Source("Terminus 12x24", MISC + "ter-u24n_unicode.pcf.gz", 12),
        Source("Sony 12x24rk", MISC + "12x24rk.pcf.gz", 12, jisx0201_to_unicode),
        Source("thai24", MISC + "thai24.pcf.gz", 12, tis620_to_unicode),
        fixed.restricted(ARABIC),
        Source("efont h24", MISC + "h24.pcf.gz", 12),
        fixed,  # the last resort for the few characters efont lacks
    ]
    return SingleByteFont("A", 12, sources)


def font_b(centre_row):
    sources = [
        Source("misc-fixed 9x18", MISC + "9x18.pcf.gz", 9),
        Source("misc-fixed 9x15", MISC + "9x15.pcf.gz", 9, ranges=ARABIC),
    ]
    return SingleByteFont("B", 9, sources, box_centre_row=centre_row)


def zeros(font):
    """The plain zero (for 0x30) and the slashed zero of a font."""
    zero = font.glyph(ord("0"))[0]
    (top, bottom), (left, right) = zero.ink_rows(), zero.ink_columns()
    # A source zero with a stroke inside: the sides are the rows where both
    # outer columns are set; clearing between them leaves the plain zero.
    plain = zero.copy()
    for y in range(top, bottom + 1):
        if plain.get(left, y) and plain.get(right, y):
            for x in range(left + 1, right):
                plain.set(x, y, 0)
    if plain.rows != zero.rows:
        if plain.rows == font.glyph(ord("O"))[0].rows:
            plain = narrowed(plain)
        return plain, zero
    slashed = zero.copy()
    draw_line(slashed, right - 1, top + 2, left + 1, bottom - 2)
    return plain, slashed


def narrowed(cell):
    """The glyph one column narrower on each side: every dot left of the
    centre column moves right by one, every dot right of it left by one. An
    O becomes the narrower, more pointed oval of a zero."""
    (left, right) = cell.ink_columns()
    centre = (left + right) // 2
    out = Cell(cell.width, cell.height)
    for y in range(cell.height):
        for x in range(cell.width):
            if cell.get(x, y):
                out.set(x + 1 if x < centre else x - 1 if x > centre else x, y)
    return out
