"""A small reader for BDF bitmap fonts (PCF files are converted with pcf2bdf)."""

import gzip
import os
import subprocess
import tempfile


class Glyph:
    """One glyph: bounding box (width, height, x and y offset from the origin,
    y up), advance width and the rows of the box, top first, each an int whose
    most significant of `width` bits is the leftmost dot."""

    def __init__(self, width, height, xoff, yoff, advance, rows):
        self.width = width
        self.height = height
        self.xoff = xoff
        self.yoff = yoff
        self.advance = advance
        self.rows = rows


class Font:
    """A BDF font: properties and glyphs by encoding."""

    def __init__(self, path):
        self.path = path
        self.properties = {}
        self.glyphs = {}
        self.ascent = 0
        self.descent = 0
        self._read(path)

    def _read(self, path):
        if path.endswith(".pcf.gz") or path.endswith(".pcf"):
            text = _pcf_to_bdf(path)
        elif path.endswith(".gz"):
            text = gzip.open(path, "rt", encoding="latin-1").read()
        else:
            text = open(path, encoding="latin-1").read()
        lines = iter(text.splitlines())
        in_props = False
        for line in lines:
            parts = line.split()
            if not parts:
                continue
            key = parts[0]
            if key == "STARTPROPERTIES":
                in_props = True
            elif key == "ENDPROPERTIES":
                in_props = False
            elif in_props:
                value = line[len(key):].strip().strip('"')
                self.properties[key] = value
            elif key == "STARTCHAR":
                self._read_char(lines)
        self.ascent = int(self.properties.get("FONT_ASCENT", 0))
        self.descent = int(self.properties.get("FONT_DESCENT", 0))

    def _read_char(self, lines):
        encoding = -1
        advance = 0
        bbx = (0, 0, 0, 0)
        for line in lines:
            parts = line.split()
            if not parts:
                continue
            key = parts[0]
            if key == "ENCODING":
                encoding = int(parts[-1]) if len(parts) == 2 else int(parts[1])
            elif key == "DWIDTH":
                advance = int(parts[1])
            elif key == "BBX":
                bbx = tuple(int(p) for p in parts[1:5])
            elif key == "BITMAP":
                w, h, xoff, yoff = bbx
                rows = []
                for _ in range(h):
                    bits = int(next(lines).strip() or "0", 16)
                    rows.append(bits >> (((w + 7) // 8) * 8 - w))
                if encoding >= 0:
                    self.glyphs[encoding] = Glyph(w, h, xoff, yoff, advance, rows)
            elif key == "ENDCHAR":
                return


def _pcf_to_bdf(path):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "font.bdf")
        subprocess.run(["pcf2bdf", "-o", out, path], check=True)
        return open(out, encoding="latin-1").read()
