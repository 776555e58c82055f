// Draws the add-in module's placeholder resources: awu_resgen <folder>.
// ADDINICON.ico, MAINICON.ico (32 x 32), BMP_INFO/MANUAL/HELP/HINTS.bmp (16 x 16),
// IMG_TESTER.jpg (353 x 193), IMG_DEVLOGO.jpg (52 x 32) and INFOSOUND.wav (a short tone).
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// All measures are fractions of the size, so one drawing serves 16 x 16 as well as 353 x 193. The
// pen is h / 12 but at least 1: 1 for height 16, 2 for 32, 16 for 193.
QImage Plate(int w, int h, QColor back, QColor front) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(back);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(front, std::max(1, h / 12)));
  p.setBrush(front.lighter(150));
  p.drawRoundedRect(QRectF(w * 0.12, h * 0.12, w * 0.76, h * 0.76), w * 0.1, h * 0.1);
  p.drawLine(QPointF(w * 0.25, h * 0.5), QPointF(w * 0.75, h * 0.5));
  return img;
}

bool Save(const QImage& img, const std::string& file, const char* format) {
  if (img.save(QString::fromStdString(file), format)) return true;
  std::fprintf(stderr, "awu_resgen: cannot write %s\n", file.c_str());
  return false;
}

// Both write the low byte first, as RIFF requires: 8000 (0x1F40) becomes 40 1F 00 00.
void Put16(std::string& s, uint16_t v) { s.append({char(v & 0xFF), char(v >> 8)}); }
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

bool WriteTone(const std::string& file) {
  const uint32_t rate = 8000;
  std::string pcm;
  // A quarter of a second, 2000 samples. Eight-bit samples are unsigned, so silence is 128 and the
  // tone swings between 88 and 168.
  for (uint32_t i = 0; i < rate / 4; ++i)
    pcm.push_back(char(128 + int(40 * std::sin(2 * M_PI * 880.0 * i / rate))));
  std::string wav = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 36 + 2000 = 2036 in a file of 2044.
  Put32(wav, uint32_t(36 + pcm.size()));
  wav += "WAVEfmt ";
  // Format chunk of 16 bytes: PCM, one channel, sample rate, byte rate, block size, bits. With one
  // byte per sample the byte rate equals the sample rate.
  Put32(wav, 16);
  Put16(wav, 1);
  Put16(wav, 1);
  Put32(wav, rate);
  Put32(wav, rate);
  Put16(wav, 1);
  Put16(wav, 8);
  wav += "data";
  Put32(wav, uint32_t(pcm.size()));
  wav += pcm;
  std::ofstream out(file, std::ios::binary);
  out << wav;
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: awu_resgen <folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = true;
  // &= does not short-circuit, so one failed file does not keep the others from being written.
  ok &= Save(Plate(32, 32, Qt::transparent, QColor(0x1F, 0x5F, 0xAF)), dir + "/ADDINICON.ico", "ico");
  ok &= Save(Plate(32, 32, Qt::transparent, QColor(0x2F, 0x8F, 0x3F)), dir + "/MAINICON.ico", "ico");
  const char* bitmaps[] = {"BMP_INFO", "BMP_MANUAL", "BMP_HELP", "BMP_HINTS"};
  int hue = 0;
  for (const char* b : bitmaps) {
    // RGB32 drops the alpha channel before saving. The hue steps 0, 80, 160, 240 stay below the
    // limit of 360.
    QImage img = Plate(16, 16, Qt::white, QColor::fromHsv(hue, 200, 180)).convertToFormat(QImage::Format_RGB32);
    ok &= Save(img, dir + "/" + b + ".bmp", "bmp");
    hue += 80;
  }
  ok &= Save(Plate(353, 193, Qt::white, QColor(0x50, 0x50, 0x60)).convertToFormat(QImage::Format_RGB32),
             dir + "/IMG_TESTER.jpg", "jpeg");
  ok &= Save(Plate(52, 32, Qt::white, QColor(0xC0, 0x60, 0x20)).convertToFormat(QImage::Format_RGB32),
             dir + "/IMG_DEVLOGO.jpg", "jpeg");
  ok &= WriteTone(dir + "/INFOSOUND.wav");
  return ok ? 0 : 1;
}
