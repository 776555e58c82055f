#!/usr/bin/env python3
"""Writes small bitmaps for the resource tests: make_bitmaps.py <folder> <variant>.

<variant> decides the colour, so two modules can hold a resource of the same name with
different pixels. Files: qx_res_probe.bmp (4 x 2, 24-bit) and Mixed_Case.png (3 x 3 RGBA)."""
import struct
import sys
import zlib

folder, variant = sys.argv[1], sys.argv[2]
colour = {"exe": (0x10, 0x20, 0xC0), "module": (0x30, 0xA0, 0x40)}[variant]


def bmp(w, h, rgb):
    row = bytes([rgb[2], rgb[1], rgb[0]]) * w
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * h
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def png(w, h, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(rgba) * w for _ in range(h))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


with open(f"{folder}/qx_res_probe.bmp", "wb") as f:
    f.write(bmp(4, 2, colour))
with open(f"{folder}/Mixed_Case.png", "wb") as f:
    f.write(png(3, 3, colour + (0x80,)))
