#!/usr/bin/env python3
"""Draws Korvale's pictures and writes them into resources/.

    tools/gen_images.py [--out DIR]

Writes, into DIR (default: resources/ beside this script's folder):

  icons/korvale-<N>.png  the application icon, a small display showing a green
                         graph, at 128, 64, 48, 32, 24 and 16 pixels, 8-bit
                         RGBA. Each size has its own layout on whole pixels,
                         so the small ones stay sharp instead of being
                         shrunk copies of the big one.
  korvale.ico            the same six images in one icon file for Windows:
                         each a 32-bit BGRA bitmap with alpha (info header
                         with doubled height) followed by its 1-bit AND mask.
  logo.bmp               the publisher's logo, 137 x 32, 24-bit BMP: the word
                         "Velbrook" in a small bitmap font defined below, on a
                         plain background.

Only the standard library is used. Nothing depends on time, locale or
randomness: running it again gives the same files.
"""
import argparse
import math
import os
import struct
import sys
import zlib

ICON_SIZES = (128, 64, 48, 32, 24, 16)

# Colours, straight (not premultiplied) RGBA.
BEZEL_DARK = (38, 42, 50, 255)
BEZEL_LIGHT = (92, 100, 114, 255)
SCREEN = (10, 24, 18, 255)
GRID = (40, 84, 56, 255)
GRAPH = (64, 224, 96, 255)
GRAPH_FILL = (64, 224, 96, 80)
STAND = (70, 76, 88, 255)
STAND_BASE = (52, 57, 66, 255)
LED = (64, 224, 96, 255)


# ---------------------------------------------------------------------------
# A small anti-aliased rasteriser. A shape is (inside, bbox, edge): inside(x, y)
# tells whether a point belongs to it, bbox bounds it, and edge(x, y) is a lower
# bound of the point's distance to the shape's outline. A pixel whose centre is
# far from the outline is wholly in or out; only the others are covered by
# SUB x SUB samples.

SUB = 5
FAR = 0.75  # more than the distance from a pixel's centre to any of its samples


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        # straight RGBA, floats 0..1
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def blend(self, x, y, colour, coverage):
        if coverage <= 0.0:
            return
        r, g, b, a = (c / 255.0 for c in colour)
        a *= coverage
        dst = self.px[y * self.width + x]
        out_a = a + dst[3] * (1.0 - a)
        if out_a <= 0.0:
            return
        for i, c in enumerate((r, g, b)):
            dst[i] = (c * a + dst[i] * dst[3] * (1.0 - a)) / out_a
        dst[3] = out_a

    def fill(self, inside, bbox, edge, colour):
        """Paints colour over the shape; x, y in pixel units, pixel (i, j)
        spans [i, i+1) x [j, j+1)."""
        x0, y0, x1, y1 = bbox
        x0 = max(0, int(math.floor(x0)))
        y0 = max(0, int(math.floor(y0)))
        x1 = min(self.width, int(math.ceil(x1)))
        y1 = min(self.height, int(math.ceil(y1)))
        offsets = [(k + 0.5) / SUB for k in range(SUB)]
        for j in range(y0, y1):
            for i in range(x0, x1):
                cx, cy = i + 0.5, j + 0.5
                if edge(cx, cy) > FAR:
                    if inside(cx, cy):
                        self.blend(i, j, colour, 1.0)
                    continue
                hits = 0
                for oy in offsets:
                    for ox in offsets:
                        if inside(i + ox, j + oy):
                            hits += 1
                self.blend(i, j, colour, hits / (SUB * SUB))

    def rgba_bytes(self):
        """Rows top to bottom, 8-bit RGBA."""
        out = bytearray()
        for p in self.px:
            a = p[3]
            if a <= 0.0:
                out += b"\0\0\0\0"
                continue
            out += bytes(min(255, int(c * 255.0 + 0.5)) for c in p[:3])
            out.append(min(255, int(a * 255.0 + 0.5)))
        return bytes(out)


def segment_distance(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def box_edge(x0, y0, x1, y1):
    return lambda x, y: min(abs(x - x0), abs(x - x1), abs(y - y0), abs(y - y1))


def box(x0, y0, x1, y1):
    return (lambda x, y: x0 <= x < x1 and y0 <= y < y1), (x0, y0, x1, y1), box_edge(x0, y0, x1, y1)


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x >= x1 or y < y0 or y >= y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    def edge(x, y):
        dx = max(x0 + r - x, 0.0, x - (x1 - r))
        dy = max(y0 + r - y, 0.0, y - (y1 - r))
        if dx == 0.0 and dy == 0.0:
            return min(x - x0, x1 - x, y - y0, y1 - y)
        return abs(math.hypot(dx, dy) - r)
    return inside, (x0, y0, x1, y1), edge


def polygon(points):
    edges = list(zip(points, points[1:] + points[:1]))

    def inside(x, y):
        result = False
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y):
                t = (y - ay) / (by - ay)
                if x < ax + t * (bx - ax):
                    result = not result
        return result

    def edge(x, y):
        return min(segment_distance(x, y, a, b) for a, b in edges)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return inside, (min(xs), min(ys), max(xs), max(ys)), edge


def thick_polyline(points, width):
    half = width / 2.0
    segments = list(zip(points, points[1:]))

    def distance(x, y):
        return min(segment_distance(x, y, a, b) for a, b in segments)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return ((lambda x, y: distance(x, y) <= half),
            (min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half),
            (lambda x, y: abs(distance(x, y) - half)))


def clipped(shape, clip):
    inside, _, edge = shape
    bx0, by0, bx1, by1 = clip
    clip_edge = box_edge(*clip)
    return ((lambda x, y: bx0 <= x < bx1 and by0 <= y < by1 and inside(x, y)),
            clip,
            (lambda x, y: min(edge(x, y), clip_edge(x, y))))


# ---------------------------------------------------------------------------
# The icon. Every size has its own layout, in whole pixels:
#   body    outer frame of the display (x0, y0, x1, y1), corner radius
#   bezel   width of the frame around the screen
#   chin    extra depth of the frame below the screen
#   neck    the stand's column (x0, y0, x1, y1)
#   base    the stand's foot (x0, y0, x1, y1), corner radius
#   grid    number of horizontal / vertical grid lines on the screen (0: none)
#   graph   points of the trace, in screen fractions (0..1, y up)
#   line    stroke width of the trace
#   trace   instead of graph and line, a trace drawn pixel by pixel (below)
#   led     power light (x0, y0, x1, y1) on the lower frame, or None

GRAPH_FULL = ((0.00, 0.30), (0.14, 0.46), (0.27, 0.36), (0.42, 0.70),
              (0.57, 0.50), (0.72, 0.62), (0.86, 0.44), (1.00, 0.84))
GRAPH_MEDIUM = ((0.00, 0.28), (0.22, 0.52), (0.40, 0.36), (0.62, 0.74),
                (0.80, 0.52), (1.00, 0.84))
GRAPH_SMALL = ((0.00, 0.20), (0.32, 0.66), (0.56, 0.36), (1.00, 0.86))

# The two smallest sizes draw the trace pixel by pixel instead: for each screen
# column, the row (from the screen's top) where the trace passes, and how many
# rows thick it is. Neighbouring columns are joined by vertical runs.
TRACE_24 = ([10, 9, 8, 7, 6, 5, 5, 6, 7, 8, 8, 7, 6, 5, 4, 5, 4, 3, 2, 1], 2)
TRACE_16 = ([7, 6, 5, 4, 4, 5, 6, 5, 4, 3, 4, 3, 2, 1], 1)

LAYOUTS = {
    128: dict(body=(4, 10, 124, 98, 9), bezel=7, chin=3, neck=(56, 98, 72, 110),
              base=(36, 110, 92, 118, 3), grid=(3, 5), graph=GRAPH_FULL,
              line=5.0, led=(60, 92, 68, 95)),
    64: dict(body=(2, 5, 62, 49, 5), bezel=4, chin=2, neck=(28, 49, 36, 55),
             base=(18, 55, 46, 59, 2), grid=(3, 4), graph=GRAPH_MEDIUM,
             line=3.0, led=None),
    48: dict(body=(1, 4, 47, 37, 4), bezel=3, chin=1, neck=(20, 37, 28, 41),
             base=(12, 41, 36, 44, 1.5), grid=(2, 3), graph=GRAPH_MEDIUM,
             line=2.4, led=None),
    32: dict(body=(1, 3, 31, 25, 2), bezel=2, chin=0, neck=(13, 25, 19, 28),
             base=(8, 28, 24, 30, 1), grid=(0, 0), graph=GRAPH_SMALL,
             line=2.0, led=None),
    24: dict(body=(0, 2, 24, 19, 1.5), bezel=2, chin=0, neck=(10, 19, 14, 21),
             base=(6, 21, 18, 23, 1), grid=(0, 0), trace=TRACE_24, led=None),
    16: dict(body=(0, 1, 16, 13, 1), bezel=1, chin=0, neck=(7, 13, 9, 14),
             base=(4, 14, 12, 16, 0.5), grid=(0, 0), trace=TRACE_16, led=None),
}


def fill_box(c, rect, colour):
    c.fill(*box(*rect), colour)


def draw_icon(size):
    lay = LAYOUTS[size]
    c = Canvas(size, size)
    bx0, by0, bx1, by1, br = lay["body"]
    bz = lay["bezel"]

    # stand first, the display covers its top
    nx0, ny0, nx1, ny1 = lay["neck"]
    fill_box(c, (nx0, ny0 - 1, nx1, ny1), STAND)
    sx0, sy0, sx1, sy1, sr = lay["base"]
    c.fill(*rounded_rect(sx0, sy0, sx1, sy1, sr), STAND_BASE)

    # frame; the larger sizes get a lighter rim around it
    if size >= 48:
        c.fill(*rounded_rect(bx0, by0, bx1, by1, br), BEZEL_LIGHT)
        c.fill(*rounded_rect(bx0 + 1, by0 + 1, bx1 - 1, by1 - 1, br - 1), BEZEL_DARK)
    else:
        c.fill(*rounded_rect(bx0, by0, bx1, by1, br), BEZEL_DARK)

    # screen; the lower frame (the chin) may be a little deeper
    scr = (bx0 + bz, by0 + bz, bx1 - bz, by1 - bz - lay["chin"])
    x0, y0, x1, y1 = scr
    fill_box(c, scr, SCREEN)
    w, h = x1 - x0, y1 - y0

    # grid: whole-pixel lines, a pixel wide
    rows, cols = lay["grid"]
    for k in range(1, rows + 1):
        gy = y0 + round(h * k / (rows + 1))
        fill_box(c, (x0, gy, x1, gy + 1), GRID)
    for k in range(1, cols + 1):
        gx = x0 + round(w * k / (cols + 1))
        fill_box(c, (gx, y0, gx + 1, y1), GRID)

    if "trace" in lay:
        rows_at, thick = lay["trace"]
        assert len(rows_at) == w, (size, len(rows_at), w)
        for k, r in enumerate(rows_at):
            fill_box(c, (x0 + k, y0 + r + thick, x0 + k + 1, y1), GRAPH_FILL)
        for k, r in enumerate(rows_at):
            top, bottom = r, r + thick
            if k > 0:
                prev = rows_at[k - 1]
                # reach back to the previous column's run, without repeating it
                top, bottom = min(top, prev + 1), max(bottom, prev + thick - 1)
            fill_box(c, (x0 + k, y0 + top, x0 + k + 1, y0 + bottom), GRAPH)
    else:
        # the trace, kept inside the screen with a margin for its stroke
        margin = lay["line"] / 2.0 + (1.0 if size >= 48 else 0.5)
        pts = [(x0 + margin + fx * (w - 2 * margin), y1 - margin - fy * (h - 2 * margin))
               for fx, fy in lay["graph"]]
        c.fill(*clipped(polygon([(pts[0][0], y1)] + pts + [(pts[-1][0], y1)]), scr), GRAPH_FILL)
        c.fill(*clipped(thick_polyline(pts, lay["line"]), scr), GRAPH)

    if lay["led"]:
        lx0, ly0, lx1, ly1 = lay["led"]
        c.fill(*rounded_rect(lx0, ly0, lx1, ly1, 1.5), LED)
    return c.rgba_bytes()


# ---------------------------------------------------------------------------
# File writers.

def png_bytes(width, height, rgba):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    stride = width * 4
    raw = b"".join(b"\0" + rgba[y * stride:(y + 1) * stride] for y in range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico_image(size, rgba):
    """One icon image: info header (height doubled for the mask), BGRA rows
    bottom-up, then the AND mask (1 = transparent), rows padded to 32 bits."""
    xor = bytearray()
    for y in reversed(range(size)):
        for x in range(size):
            r, g, b, a = rgba[(y * size + x) * 4:(y * size + x) * 4 + 4]
            xor += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(size)):
        row = bytearray(mask_stride)
        for x in range(size):
            if rgba[(y * size + x) * 4 + 3] < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    return header + bytes(xor) + bytes(mask)


def ico_bytes(images):
    """images: list of (size, rgba), written in that order."""
    blobs = [ico_image(size, rgba) for size, rgba in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (size, _), blob in zip(images, blobs):
        dim = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


def bmp24_bytes(width, height, rgb):
    """rgb: rows top to bottom, 3 bytes a pixel. Written bottom-up, BGR,
    rows padded to 4 bytes, 3779 pixels per metre (96 dpi), no colour table."""
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = rgb[(y * width + x) * 3:(y * width + x) * 3 + 3]
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        pixels += row
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0,
                       len(pixels), 3779, 3779, 0, 0)
    offset = 14 + len(info)
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    return head + info + bytes(pixels)


# ---------------------------------------------------------------------------
# The logo: "Velbrook" in our own bitmap font. Glyphs are 11 rows high:
# rows 0-2 hold ascenders, rows 3-9 the x-height, row 10 the baseline gap
# (no descenders are needed for this word). '#' is ink.

FONT = {
    "V": ["#.....#",
          "#.....#",
          "#.....#",
          "#.....#",
          ".#...#.",
          ".#...#.",
          ".#...#.",
          "..#.#..",
          "..#.#..",
          "...#...",
          "......."],
    "e": [".....",
          ".....",
          ".....",
          ".###.",
          "#...#",
          "#...#",
          "#####",
          "#....",
          "#...#",
          ".###.",
          "....."],
    "l": ["##.",
          ".#.",
          ".#.",
          ".#.",
          ".#.",
          ".#.",
          ".#.",
          ".#.",
          ".#.",
          ".##",
          "..."],
    "b": ["#....",
          "#....",
          "#....",
          "####.",
          "#...#",
          "#...#",
          "#...#",
          "#...#",
          "#...#",
          "####.",
          "....."],
    "r": ["....",
          "....",
          "....",
          "#.##",
          "##..",
          "#...",
          "#...",
          "#...",
          "#...",
          "#...",
          "...."],
    "o": [".....",
          ".....",
          ".....",
          ".###.",
          "#...#",
          "#...#",
          "#...#",
          "#...#",
          "#...#",
          ".###.",
          "....."],
    "k": ["#....",
          "#....",
          "#....",
          "#...#",
          "#..#.",
          "#.#..",
          "##...",
          "#.#..",
          "#..#.",
          "#...#",
          "....."],
}

LOGO_W, LOGO_H = 137, 32
LOGO_BACKGROUND = (24, 52, 88)
LOGO_INK = (255, 255, 255)
LOGO_ACCENT = (64, 224, 96)
LOGO_SCALE = 2
LOGO_GAP = 1  # font pixels between letters


def draw_logo():
    word = "Velbrook"
    glyphs = [FONT[ch] for ch in word]
    width = sum(len(g[0]) for g in glyphs) + LOGO_GAP * (len(glyphs) - 1)
    height = len(glyphs[0])
    left = (LOGO_W - width * LOGO_SCALE) // 2
    top = (LOGO_H - height * LOGO_SCALE) // 2 + 1
    img = [list(LOGO_BACKGROUND) for _ in range(LOGO_W * LOGO_H)]

    def put(x, y, colour):
        if 0 <= x < LOGO_W and 0 <= y < LOGO_H:
            img[y * LOGO_W + x] = list(colour)

    gx = 0
    for glyph in glyphs:
        for row, line in enumerate(glyph):
            for col, cell in enumerate(line):
                if cell == "#":
                    for dy in range(LOGO_SCALE):
                        for dx in range(LOGO_SCALE):
                            put(left + (gx + col) * LOGO_SCALE + dx,
                                top + row * LOGO_SCALE + dy, LOGO_INK)
        gx += len(glyph[0]) + LOGO_GAP

    # a green rule under the word, echoing the icon's graph
    rule_y = top + (height - 1) * LOGO_SCALE + 1
    for x in range(left, left + width * LOGO_SCALE):
        put(x, rule_y, LOGO_ACCENT)
    return bytes(v for p in img for v in p)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, os.pardir, "resources"),
                        help="resources folder to write into")
    args = parser.parse_args(argv)
    out = os.path.normpath(args.out)
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)

    images = []
    for size in ICON_SIZES:
        rgba = draw_icon(size)
        images.append((size, rgba))
        with open(os.path.join(out, "icons", "korvale-%d.png" % size), "wb") as f:
            f.write(png_bytes(size, size, rgba))
    with open(os.path.join(out, "korvale.ico"), "wb") as f:
        f.write(ico_bytes(images))
    with open(os.path.join(out, "logo.bmp"), "wb") as f:
        f.write(bmp24_bytes(LOGO_W, LOGO_H, draw_logo()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
