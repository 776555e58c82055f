// Picture files made by python3 (not by our code), and `file`'s description of a file, as
// outside opinions in the picture tests.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace QxTest {

// Writes into folder: "rgba.png" (4 x 3, every pixel RGBA 200,40,20,128), "two.ico" (a
// 32 x 32 and a 16 x 16 image, 32-bit DIBs, opaque blue and red), and the header samples
// "bm.bin", "jpg.bin", "emf.bin" (120 bytes), "wmf22.bin"/"wmf23.bin" (placeable header,
// right checksum, 22 and 23 bytes), "wmfbad22.bin"/"wmfbad.bin" (wrong checksum, 22 and
// 23 bytes), "tif.bin", "tifmm.bin", "png.bin" (a PNG signature, 5 bytes), "two.bin" ("BM"
// only). False when python3 is missing.
inline bool WritePictureSamples(const std::string& folder) {
  const char* script = R"PY(
import struct, sys, zlib
d = sys.argv[1]
def png(w, h, rgba):
    def chunk(k, data):
        return struct.pack(">I", len(data)) + k + data + struct.pack(">I", zlib.crc32(k + data))
    raw = b"".join(b"\0" + bytes(rgba) * w for _ in range(h))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
def put(name, data):
    open(d + "/" + name, "wb").write(data)
put("rgba.png", png(4, 3, (200, 40, 20, 128)))
def dib(w, bgra):
    head = struct.pack("<IiiHHIIiiII", 40, w, 2 * w, 1, 32, 0, 0, 0, 0, 0, 0)
    mask_row = b"\0" * (((w + 31) // 32) * 4)
    return head + bytes(bgra) * (w * w) + mask_row * w
imgs = [dib(32, (255, 0, 0, 255)), dib(16, (0, 0, 255, 255))]
ico = struct.pack("<HHH", 0, 1, len(imgs))
off = 6 + 16 * len(imgs)
for (w, data) in zip((32, 16), imgs):
    ico += struct.pack("<BBBBHHII", w, w, 0, 0, 1, 32, len(data), off)
    off += len(data)
put("two.ico", ico + b"".join(imgs))
put("bm.bin", b"BM" + b"\0" * 30)
put("jpg.bin", b"\xff\xd8\xff\xe0" + b"\0" * 30)
emf = bytearray(120)
emf[0:4] = struct.pack("<I", 1)
emf[4:8] = struct.pack("<I", 108)
emf[40:44] = b" EMF"
put("emf.bin", bytes(emf))
words = [0xCDD7, 0x9AC6, 0, 0, 0, 100, 50, 1440, 0, 0]
chk = 0
for w in words:
    chk ^= w
hdr = struct.pack("<10H", *words) + struct.pack("<H", chk)
put("wmf22.bin", hdr)
put("wmf23.bin", hdr + b"\x03")
put("wmfbad.bin", hdr[:20] + struct.pack("<H", chk ^ 1) + b"\x03")
put("wmfbad22.bin", hdr[:20] + struct.pack("<H", chk ^ 1))
put("tif.bin", b"II*\0" + b"\x08\0\0\0\0\0")
put("tifmm.bin", b"MM\0*" + b"\0\0\0\x08\0\0")
put("png.bin", b"\x89PNG\r")
put("two.bin", b"BM")
)PY";
  std::string command = "python3 -c '" + std::string(script) + "' '" + folder + "'";
  return std::system(command.c_str()) == 0;
}

// `file -b` of a path; empty when it cannot run.
inline std::string FileDescription(const std::string& path) {
  std::string out;
  FILE* pipe = popen(("file -b '" + path + "' 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char chunk[512];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
  pclose(pipe);
  return out;
}

}  // namespace QxTest
