#!/usr/bin/env python3
"""Draws the tool panel's glyph bitmaps: 16-colour BMPs with two images side by side
(normal, disabled), in a light and a dark ("_DARK") variant.

Run from this folder:  python3 make_dbtools.py
"""
import struct

# The 16-colour palette (RGB).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(16)
BACK = FUCHSIA  # the bottom-left pixel: transparent


def write_bmp(path, pixels):
    h = len(pixels)
    w = len(pixels[0])
    row_bytes = ((w + 1) // 2 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(0, w, 2):
            hi = pixels[y][x]
            lo = pixels[y][x + 1] if x + 1 < w else 0
            row.append((hi << 4) | lo)
        row += b"\0" * (row_bytes - len(row))
        data += row
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    offset = 14 + 40 + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(data), 2835, 2835, 16, 0)
    with open(path, "wb") as f:
        f.write(header + info + pal + data)


class Canvas:
    def __init__(self, size):
        self.n = size
        self.p = [[BACK] * size for _ in range(size)]

    def s(self, v):  # design units (0..16) to pixels
        return int(round(v * self.n / 16.0))

    def dot(self, x, y, c):
        if 0 <= x < self.n and 0 <= y < self.n:
            self.p[y][x] = c

    def rect(self, x0, y0, x1, y1, c, fill=None):
        X0, Y0, X1, Y1 = self.s(x0), self.s(y0), self.s(x1) - 1, self.s(y1) - 1
        for y in range(Y0, Y1 + 1):
            for x in range(X0, X1 + 1):
                edge = x in (X0, X1) or y in (Y0, Y1)
                if edge:
                    self.dot(x, y, c)
                elif fill is not None:
                    self.dot(x, y, fill)

    def line(self, x0, y0, x1, y1, c, thick=1):
        X0, Y0, X1, Y1 = self.s(x0), self.s(y0), self.s(x1), self.s(y1)
        steps = max(abs(X1 - X0), abs(Y1 - Y0), 1)
        t = max(1, int(round(thick * self.n / 16.0)))
        for i in range(steps + 1):
            x = X0 + (X1 - X0) * i // steps
            y = Y0 + (Y1 - Y0) * i // steps
            for dx in range(t):
                for dy in range(t):
                    self.dot(x + dx, y + dy, c)

    def circle(self, cx, cy, r, c, thick=1):
        CX, CY, R = self.s(cx), self.s(cy), self.s(r)
        t = max(1, int(round(thick * self.n / 16.0)))
        for y in range(CY - R - t, CY + R + t + 1):
            for x in range(CX - R - t, CX + R + t + 1):
                d = ((x - CX) ** 2 + (y - CY) ** 2) ** 0.5
                if R - t < d <= R:
                    self.dot(x, y, c)

    def tri(self, pts, c):
        (ax, ay), (bx, by), (qx, qy) = [(self.s(x), self.s(y)) for x, y in pts]
        def side(px, py, x0, y0, x1, y1):
            return (px - x1) * (y0 - y1) - (x0 - x1) * (py - y1)
        for y in range(self.n):
            for x in range(self.n):
                d1 = side(x, y, ax, ay, bx, by)
                d2 = side(x, y, bx, by, qx, qy)
                d3 = side(x, y, qx, qy, ax, ay)
                if not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0)):
                    self.dot(x, y, c)


def funnel(c, ink, fill):
    c.tri([(1, 2), (15, 2), (8, 9)], fill)
    c.line(1, 2, 15, 2, ink)
    c.line(1, 2, 7, 9, ink)
    c.line(15, 2, 9, 9, ink)
    c.rect(7, 9, 10, 15, ink, fill)


def plus(c, x, y, col):
    c.line(x - 2, y, x + 2, y, col)
    c.line(x, y - 2, x, y + 2, col)


def arrow_up(c, col):
    c.tri([(2, 6), (8, 1), (14, 6)], col)
    c.rect(6, 6, 10, 15, col, col)


def arrow_down(c, col):
    c.tri([(2, 10), (8, 15), (14, 10)], col)
    c.rect(6, 1, 10, 10, col, col)


def draw(kind, c, ink, paper):
    if kind == "DUP":
        c.rect(1, 1, 10, 11, ink, paper)
        c.rect(5, 5, 15, 15, ink, paper)
        plus(c, 10, 10, GREEN)
    elif kind == "FILTER":
        funnel(c, ink, YELLOW)
    elif kind == "ADDFIELDFILTER_AND":
        funnel(c, ink, YELLOW)
        c.rect(10, 10, 16, 16, GREEN, GREEN)
        plus(c, 13, 13, WHITE)
    elif kind == "ADDFIELDFILTER_OR":
        funnel(c, ink, AQUA)
        c.rect(10, 10, 16, 16, BLUE, BLUE)
        plus(c, 13, 13, WHITE)
    elif kind == "DELLASTFIELDFILTER":
        funnel(c, ink, YELLOW)
        c.rect(10, 11, 16, 15, RED, RED)
    elif kind == "CLEARFILTER":
        funnel(c, ink, SILVER)
        c.line(2, 2, 14, 14, RED, 2)
        c.line(14, 2, 2, 14, RED, 2)
    elif kind == "SORT_ASC":
        arrow_up(c, BLUE)
    elif kind == "SORT_DESC":
        arrow_down(c, BLUE)
    elif kind == "FIND":
        c.circle(6, 6, 5, ink, 1.5)
        c.line(9, 9, 14, 14, ink, 2)
    elif kind == "FINDREPEAT":
        c.circle(6, 6, 5, ink, 1.5)
        c.line(9, 9, 14, 14, ink, 2)
        c.tri([(10, 1), (15, 4), (10, 7)], GREEN)
    elif kind == "SETCOLVALUES":
        c.rect(1, 1, 15, 15, ink, paper)
        c.rect(6, 1, 10, 15, ink, YELLOW)
    elif kind == "COUNTRECORDS":
        for y in (2, 6, 10):
            c.rect(1, y, 9, y + 3, ink, paper)
        c.line(11, 3, 11, 13, RED)
        c.line(13, 3, 13, 13, RED)
        c.line(10, 6, 15, 6, RED)
        c.line(10, 10, 15, 10, RED)
    elif kind == "ACTION":
        c.tri([(9, 0), (3, 9), (8, 9)], YELLOW)
        c.tri([(8, 7), (13, 7), (6, 16)], YELLOW)
        c.line(9, 0, 3, 9, ink)
    elif kind == "STARTTRANSACTION":
        c.rect(2, 1, 14, 15, ink, paper)
        c.tri([(6, 4), (12, 8), (6, 12)], GREEN)
    elif kind == "COMMIT":
        c.line(2, 8, 6, 13, GREEN, 2)
        c.line(6, 13, 14, 2, GREEN, 2)
    elif kind == "ROLLBACK":
        c.circle(8, 9, 5, RED, 1.5)
        c.tri([(1, 5), (6, 1), (7, 7)], RED)
        c.rect(7, 3, 16, 5, BACK, BACK)


def grey(pixels, back):
    out = []
    for row in pixels:
        out.append([back if v == BACK else (GREY if v not in (WHITE, SILVER) else SILVER) for v in row])
    return out


def strip(kind, size, dark):
    ink, paper = (WHITE, GREY) if dark else (BLACK, WHITE)
    c = Canvas(size)
    draw(kind, c, ink, paper)
    normal = c.p
    disabled = grey(normal, BACK)
    return [normal[y] + disabled[y] for y in range(size)]


# The kinds with a bitmap, and their image size (two images side by side).
KINDS = {
    "ACTION": 24, "ADDFIELDFILTER_AND": 24, "ADDFIELDFILTER_OR": 24, "CLEARFILTER": 24, "COMMIT": 16,
    "COUNTRECORDS": 16, "DELLASTFIELDFILTER": 24, "DUP": 24, "FILTER": 24, "FIND": 24, "FINDREPEAT": 24,
    "ROLLBACK": 16, "SETCOLVALUES": 16, "SORT_ASC": 24, "SORT_DESC": 24, "STARTTRANSACTION": 24,
}

if __name__ == "__main__":
    for kind, size in sorted(KINDS.items()):
        write_bmp("DB_TOOL_%s.bmp" % kind, strip(kind, size, False))
        # The dark variants keep the base size of the big ones.
        write_bmp("DB_TOOL_%s_DARK.bmp" % kind, strip(kind, 24, True))
