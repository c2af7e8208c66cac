"""The 24 x 24 double-byte fonts: one glyph per cell of each table, in the
table's row and cell order, with the character each cell asks for."""

import freetype

import bdf
from cells import Cell, place, place_fitted
from codepages import jis_to_shift_jis

MISC = "/usr/share/fonts/X11/misc/"
GULIM = "/usr/share/fonts/X11/75dpi/gulim24.pcf.gz"
NOTO = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
BASELINE = 20
NOTO_BASELINE = 21  # the ideographic em box of the outline font: 0.88 em above
BLANK_FIRST = ("kcgCh10", "kcgTf10", "kcgKr10", "kcgJp10a")


def _decode(data, codec):
    try:
        s = data.decode(codec)
    except UnicodeDecodeError:
        return None
    return ord(s) if len(s) == 1 else None


class Table:
    """A double-byte table: name, bytes per glyph, and its cells as
    (label, asked, cell, source) where `asked` tells whether the character
    set defines the cell and `cell` is None for a blank glyph."""

    def __init__(self, name, size, glyph_bytes):
        self.name = name
        self.size = size
        self.glyph_bytes = glyph_bytes
        self.cells = []

    def data(self):
        out = bytearray()
        for i, (_, _, cell, _) in enumerate(self.cells):
            # The first glyph of a route's main table is its blank glyph.
            if cell is None or i == 0 and self.name in BLANK_FIRST:
                out += bytes(self.glyph_bytes)
            else:
                out += cell.to_bytes(self.glyph_bytes // 24)
        assert len(out) == self.size, (self.name, len(out), self.size)
        return bytes(out)


class CellFont:
    """A 24-dot bitmap font whose own cell is the 24 x 24 box."""

    def __init__(self, name, path, width=24):
        self.name = name
        self.font = bdf.Font(path)
        self.width = width

    def cell(self, code):
        g = self.font.glyphs.get(code)
        if g is None:
            return None
        cell, _ = place(g, self.width, 24, self.font.ascent - (g.yoff + g.height))
        return cell


class BaselineFont(CellFont):
    """A bitmap font with a taller box, placed by its baseline and moved in
    where it would stick out."""

    def cell(self, code):
        g = self.font.glyphs.get(code)
        if g is None:
            return None
        cell, _ = place_fitted(g, self.width, 24, BASELINE - (g.yoff + g.height))
        return cell


class OutlineFont:
    """An outline font rendered 1-bit at 24 pixels."""

    def __init__(self, name, path, family):
        self.name = name
        for index in range(32):
            face = freetype.Face(path, index)
            if face.family_name.decode() == family:
                break
        else:
            raise RuntimeError("no face " + family)
        face.set_pixel_sizes(24, 24)
        self.face = face

    def cell(self, u):
        face = self.face
        if not face.get_char_index(u):
            return None
        face.load_char(u, freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_MONO)
        bm = face.glyph.bitmap
        rows = []
        for y in range(bm.rows):
            line = bm.buffer[y * bm.pitch:(y + 1) * bm.pitch]
            rows.append(int.from_bytes(bytes(line), "big") >> (bm.pitch * 8 - bm.width))
        g = bdf.Glyph(bm.width, bm.rows, face.glyph.bitmap_left, 0, 24, rows)
        cell, _ = place_fitted(g, 24, 24, NOTO_BASELINE - face.glyph.bitmap_top)
        return cell


def _full_rows(table, rows, cells_of_row, lookup):
    """Fills a table of 94-cell rows: lookup(row, cell) -> (label, asked, cell, source)."""
    for row in rows:
        for cell in cells_of_row(row):
            table.cells.append(lookup(row, cell))


def tables():
    gb = CellFont("gb24st", MISC + "gb24st.pcf.gz")
    big5 = CellFont("taipei24", MISC + "taipei24.pcf.gz")
    ks = BaselineFont("Baekmuk gulim24", GULIM)
    jis = CellFont("jiskan24", MISC + "jiskan24.pcf.gz")
    sony = CellFont("Sony 12x24rk", MISC + "12x24rk.pcf.gz", width=12)
    noto = OutlineFont("Noto Sans CJK JP", NOTO, "Noto Sans CJK JP")
    out = []
    all94 = range(0x21, 0x7F)

    def euc(name, size, rows, font, codec):
        t = Table(name, size, 72)

        def lookup(row, cell):
            u = _decode(bytes([row | 0x80, cell | 0x80]), codec)
            label = "%02X%02X" % (row | 0x80, cell | 0x80)
            if u is None:
                return (label, False, None, None)
            c = font.cell((row << 8) | cell)
            return (label, True, c, font.name if c else None)
        _full_rows(t, rows, lambda r: all94, lookup)
        return t

    gb_rows = [0x21, 0x22, 0x23, 0x28, 0x29] + list(range(0x30, 0x78))
    out.append(euc("kcgCh10", 521136, gb_rows, gb, "gb2312"))

    t = Table("kcgTf10", 1003104, 72)
    trails = list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF))
    for lead in range(0xA1, 0xFA):
        for trail in trails:
            if lead == 0xF9 and trail > 0xD5:
                break
            code = (lead << 8) | trail
            c = big5.cell(code)
            asked = (_decode(bytes([lead, trail]), "big5") is not None
                      and not 0xC6A1 <= code <= 0xC8FE) or c is not None
            t.cells.append(("%04X" % code, asked, c, big5.name if c else None))
    out.append(t)

    ks_rows = list(range(0x21, 0x2D)) + list(range(0x30, 0x49))
    out.append(euc("kcgKr10", 250416, ks_rows, ks, "euc_kr"))

    def jis_unicode(row, cell):
        lead, trail = jis_to_shift_jis(row, cell)
        return _decode(bytes([lead, trail]), "cp932")

    # Where the bitmap font has each character: cells that repeat a character
    # of another row (the special and extension rows) take that glyph.
    jis_code_of = {}
    for code in sorted(jis.font.glyphs):
        u = jis_unicode(code >> 8, code & 0xFF)
        if u is not None:
            jis_code_of.setdefault(u, code)

    def jis_lookup(row, cell):
        u = jis_unicode(row, cell)
        label = "%02X%02X" % (row, cell)
        if u is None:
            return (label, False, None, None)
        for code in ((row << 8) | cell, jis_code_of.get(u)):
            c = jis.cell(code) if code is not None and code < 0x8000 else None
            if c is not None:
                return (label, True, c, jis.name)
        c = noto.cell(u)
        return (label, True, c, noto.name if c else None)

    def jis_table(name, size, rows, last_cell):
        t = Table(name, size, 72)
        _full_rows(t, rows, lambda r: range(0x21, last_cell + 1 if r == rows[-1] else 0x7F),
                   jis_lookup)
        return t

    out.append(jis_table("kcgJp10a", 49680, list(range(0x21, 0x29)), 0x40))

    t = Table("kcgJp10h", 13536, 48)
    for row in (0x29, 0x2A, 0x2B):
        for cell in all94:
            code = cell if row == 0x29 else cell + 0x80 if row == 0x2A else None
            c = sony.cell(code) if code is not None else None
            asked = code is not None and (row == 0x29 or code <= 0xDF)
            t.cells.append(("%02X%02X" % (row, cell), asked, c, sony.name if c else None))
    out.append(t)

    out.append(jis_table("kcgJp10b", 13536, [0x2C, 0x2D], 0x7E))
    out.append(jis_table("kcgJp10c", 213480, list(range(0x30, 0x50)), 0x53))
    out.append(jis_table("kcgJp10d", 244080, list(range(0x50, 0x75)), 0x26))
    out.append(jis_table("kcgJp10i", 33840, list(range(0x93, 0x98)), 0x7E))
    return out
