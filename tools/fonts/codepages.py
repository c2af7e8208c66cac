"""What each built-in table holds: the Unicode character of every code of the
single-byte code page tables, the international replacement characters, and
the Unicode mapping tables used by the scalable font."""

import codecs
import subprocess

# Value meaning "a glyph that has no Unicode character" in the Normal table.
NO_CHARACTER = 0x2048

NORMAL_HIGH = """
0020 2503 2501 2503 2501 2503 2501 2503 2501 2503 2501 2503 2523 2501 2517 2513
251B 250F 2598 2597 2596 259D 2571 2572 25E5 25E4 250F 253B 2533 252B 25C6 2573
00C4 00D6 00DC 00DF 00A7 00AA 00BA 2048 023C 00BD 2048 2048 00A5 00BC 0100 00EB
00E9 00E8 0113 00EA 00EF 00ED 00EC 012B 00EE 00F6 00F3 00F2 014D 00F4 00FC 00FA
00F9 016B 00FB 00E7 00BF 2048 2048 0112 0254 0069 00C5 00F8 019F 00E4 00E1 00E0
0101 00E2 00B0 2103 2109 2126 00B5 03A3 03C3 2048 2121 0058 221E 00B1 00F7 03C0
258C 2584 2580 2590 254B 251B 2517 2513 2588 2592 253B 2190 2191 2192 2193 256D
2533 2048 2048 2048 2048 2048 2048 259A 259E 25E2 25E3 2048 2048 2570 256F 256E
"""

# The international character sets in set-number order: the Unicode name of
# the scalable table and the replaced codes.
INTERNATIONAL_SETS = [
    ("USA", {}),
    ("France", {0x40: 0xE0, 0x5B: 0xB0, 0x5C: 0xE7, 0x5D: 0xA7, 0x7B: 0xE9, 0x7C: 0xF9,
                0x7D: 0xE8, 0x7E: 0xA8}),
    ("Germany", {0x40: 0xA7, 0x5B: 0xC4, 0x5C: 0xD6, 0x5D: 0xDC, 0x7B: 0xE4, 0x7C: 0xF6,
                 0x7D: 0xFC, 0x7E: 0xDF}),
    ("England", {0x23: 0xA3}),
    ("Denmark1", {0x5B: 0xC6, 0x5C: 0xD8, 0x5D: 0xC5, 0x7B: 0xE6, 0x7C: 0xF8, 0x7D: 0xE5}),
    ("Sweden", {0x24: 0xA4, 0x40: 0xC9, 0x5B: 0xC4, 0x5C: 0xD6, 0x5D: 0xC5, 0x5E: 0xDC,
                0x60: 0xE9, 0x7B: 0xE4, 0x7C: 0xF6, 0x7D: 0xE5, 0x7E: 0xFC}),
    ("Italy", {0x5B: 0xB0, 0x5D: 0xE9, 0x60: 0xF9, 0x7B: 0xE0, 0x7C: 0xF2, 0x7D: 0xE8,
               0x7E: 0xEC}),
    ("Spain1", {0x23: 0x20A7, 0x5B: 0xA1, 0x5C: 0xD1, 0x5D: 0xBF, 0x60: 0xB4, 0x7B: 0xA8,
                0x7C: 0xF1}),
    ("Japan", {0x5C: 0xA5}),
    ("Norway", {0x24: 0xA4, 0x40: 0xC9, 0x5B: 0xC6, 0x5C: 0xD8, 0x5D: 0xC5, 0x5E: 0xDC,
                0x60: 0xE9, 0x7B: 0xE6, 0x7C: 0xF8, 0x7D: 0xE5, 0x7E: 0xFC}),
    ("Denmark2", {0x40: 0xC9, 0x5B: 0xC6, 0x5C: 0xD8, 0x5D: 0xC5, 0x5E: 0xDC, 0x60: 0xE9,
                  0x7B: 0xE6, 0x7C: 0xF8, 0x7D: 0xE5, 0x7E: 0xFC}),
    ("Spain2", {0x40: 0xE1, 0x5B: 0xA1, 0x5C: 0xD1, 0x5D: 0xBF, 0x5E: 0xE9, 0x60: 0xB4,
                0x7B: 0xED, 0x7C: 0xF1, 0x7D: 0xF3, 0x7E: 0xFA}),
    ("LatinAmerica", {0x40: 0xE1, 0x5B: 0xA1, 0x5C: 0xD1, 0x5D: 0xBF, 0x5E: 0xE9, 0x60: 0xFC,
                      0x7B: 0xED, 0x7C: 0xF1, 0x7D: 0xF3, 0x7E: 0xFA}),
    ("Korea", {0x5C: 0x20A9}),
    ("Ireland", {0x58: 0xDA, 0x5A: 0x2CF, 0x7B: 0xC1, 0x7C: 0xC9, 0x7D: 0xD3}),
    ("Legal", {0x40: 0xA7, 0x5B: 0xB0, 0x5C: 0x2BC, 0x5D: 0x2EE, 0x5E: 0xB6, 0x7B: 0xA9,
               0x7C: 0xAE, 0x7D: 0x2020, 0x7E: 0x2122}),
]

# The fourteen replaceable codes in replacement-index order.
REPLACEABLE_CODES = [0x23, 0x24, 0x40, 0x58, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x60, 0x7B, 0x7C,
                     0x7D, 0x7E]

# Where the published mapping of a code page comes from.
PYTHON_CODECS = {"437": "cp437", "737": "cp737", "852": "cp852", "855": "cp855",
                 "857": "cp857", "858": "cp858", "860": "cp860", "861": "cp861",
                 "862": "cp862", "863": "cp863", "864": "cp864", "865": "cp865",
                 "866": "cp866", "869": "cp869", "874": "cp874", "1250": "cp1250",
                 "1251": "cp1251", "1252": "cp1252", "1253": "cp1253"}
ICONV_CODECS = {"851": "IBM851", "772": "CP772", "774": "CP774"}

# The pages of the scalable mapping tables (MapToUnicode_<name>).
MAPPING_TABLES = ["Normal", "437", "737", "851", "852", "855", "857", "858", "860", "861",
                  "862", "863", "864", "865", "866", "869", "874", "932", "1250", "1251",
                  "1252", "1253"]

# The single-byte font tables: table number -> the page whose characters it holds.
TABLE_PAGES = {1: "Normal", 2: "437", 3: "Katakana", 4: "437", 5: "858", 6: "852", 7: "860",
               8: "861", 9: "863", 10: "865", 11: "866", 12: "855", 13: "857", 14: "862",
               15: "864", 16: "737", 17: "851", 18: "869", 19: "1253", 20: "772",
               21: "774", 22: "874", 23: "1252", 24: "1250", 25: "1251", 43: "Companion"}
TABLE_PAGES[46] = "437 box"
for _t in list(range(26, 43)) + [44, 45] + list(range(46, 55)):
    TABLE_PAGES.setdefault(_t, "437")

# Table 46: the 437 characters, except that 0x80-0x8B hold the pieces of
# single-line boxes and the full block.
BOX_HIGH = [0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524, 0x252C, 0x2534,
            0x253C, 0x2588]

FONT_A_ONLY_TABLES = (42, 44, 45)
# Tables whose glyphs never carry the block-graphic flag.
UNFLAGGED_TABLES = (1, 3, 43)


def is_block_graphic(u):
    """Glyphs that join their neighbours: box drawing, block elements, shades
    and the integral halves."""
    return u is not None and (0x2500 <= u <= 0x259F or u in (0x2320, 0x2321))


def _published_high(page):
    """Unicode values of the codes 0x80-0xFF of a published page (None where
    the mapping leaves a code undefined)."""
    out = []
    if page in PYTHON_CODECS:
        for c in range(0x80, 0x100):
            try:
                out.append(ord(bytes([c]).decode(PYTHON_CODECS[page])))
            except UnicodeDecodeError:
                out.append(None)
        return out
    name = ICONV_CODECS[page]
    for c in range(0x80, 0x100):
        r = subprocess.run(["iconv", "-f", name, "-t", "UTF-32LE"], input=bytes([c]),
                           capture_output=True)
        out.append(int.from_bytes(r.stdout, "little") if r.returncode == 0 and r.stdout
                   else None)
    return out


def normal_high():
    return [int(v, 16) for v in NORMAL_HIGH.split()]


def katakana_high():
    """0x80-0xFF of the Katakana page (the 932 mapping): half-width katakana."""
    return [0xFF61 + c - 0xA1 if 0xA1 <= c <= 0xDF else None for c in range(0x80, 0x100)]


def table_characters(table):
    """The Unicode characters of entries 0-223 (codes 0x20-0xFF) of a table;
    None is a blank glyph."""
    page = TABLE_PAGES[table]
    low = list(range(0x20, 0x80))
    low[0x7F - 0x20] = None  # DEL: blank in every page
    if page == "Normal":
        high = normal_high()
    elif page == "Katakana":
        high = katakana_high()
    elif page == "Companion":
        low = list(range(0x20, 0x7F)) + [None]
        high = katakana_high()
    elif page == "437 box":
        high = BOX_HIGH + _published_high("437")[len(BOX_HIGH):]
    else:
        high = _published_high(page)
    return low + high


def international_characters():
    """The 224 replacement characters, entry 14 x set + k."""
    out = []
    for _, replaced in INTERNATIONAL_SETS:
        out += [replaced.get(code, code) for code in REPLACEABLE_CODES]
    return out


def mapping_table(name):
    """The 224 values of MapToUnicode_<name>."""
    low = list(range(0x20, 0x80))
    if name == "Normal":
        return low + normal_high()
    if name == "932":
        high = []
        for c in range(0x80, 0x100):
            if c == 0x80:
                high.append(0x80)
            elif c <= 0x9F or 0xE0 <= c <= 0xFC:
                high.append(0)
            elif c == 0xA0:
                high.append(0xF8F0)
            elif c <= 0xDF:
                high.append(0xFF61 + c - 0xA1)
            else:
                high.append(0xF8F1 + c - 0xFD)
        return low + high
    high = _published_high(name)
    if name == "1253":
        special = {0xAA: 0xF8F9, 0xD2: 0xF8FA, 0xFF: 0xF8FB}
        high = [v if v is not None else special.get(0x80 + i, 0x80 + i)
                for i, v in enumerate(high)]
    # Codes the published mapping leaves undefined print as a space.
    return low + [v if v is not None else 0x20 for v in high]


def jis_rows():
    return list(range(0x21, 0x29)) + [0x2D] + list(range(0x30, 0x75)) + list(range(0x79, 0x7D))


def jis_to_shift_jis(row, cell):
    """The Shift-JIS pair of a JIS row and cell (rows 0x21-0x7E and the
    extension rows 0x93-0x97 that leads 0xFA-0xFC reach)."""
    lead = (row + 1) // 2 + (0x70 if row <= 0x5E else 0xB0)
    if row % 2:
        trail = cell + (0x1F if cell <= 0x5F else 0x20)
    else:
        trail = cell + 0x7E
    return lead, trail


def jis_unicode(row, cell):
    """The Windows-31J character of a JIS row and cell, or None."""
    lead, trail = jis_to_shift_jis(row, cell)
    try:
        s = bytes([lead, trail]).decode("cp932")
    except UnicodeDecodeError:
        return None
    return ord(s) if len(s) == 1 else None


def jis_block(row):
    """The 94 values of JISBlock<row>: U+30FB where Windows-31J has no character."""
    return [jis_unicode(row, cell) or 0x30FB for cell in range(0x21, 0x7F)]
