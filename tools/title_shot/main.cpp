// slalom-title-shot FILE: the game's window as it first shows, the title
// screen under its menu bar, drawn on Qt's offscreen platform and written as
// a PNG. It makes docs/title.png (scripts/make-screenshots.sh).
//
// slalom-title-shot --indexes FILE: the same title screen's drawing area as
// the web page paints it before the game has loaded: the 16 palette colours
// (R, G, B each), then its width and height (two bytes each, low byte
// first), then one palette index a pixel, row by row.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <cstring>
#include <vector>

#include "display/Palette.h"
#include "shells/qt/QtSession.h"
#include "shells/scripted/ScriptedClock.h"

namespace {

bool WriteIndexes(const slalom::Surface& area, const char* file) {
  std::vector<unsigned char> bytes;
  for (const uint32_t rgb : slalom::kPaletteRgb) {
    bytes.push_back(static_cast<unsigned char>(rgb >> 16));
    bytes.push_back(static_cast<unsigned char>(rgb >> 8));
    bytes.push_back(static_cast<unsigned char>(rgb));
  }
  for (const int n : {area.Width(), area.Height()}) {
    bytes.push_back(static_cast<unsigned char>(n & 0xFF));
    bytes.push_back(static_cast<unsigned char>(n >> 8));
  }
  for (int y = 0; y < area.Height(); ++y) {
    for (int x = 0; x < area.Width(); ++x) bytes.push_back(static_cast<unsigned char>(area.At(x, y) & 15));
  }
  std::FILE* out = std::fopen(file, "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  const bool indexes = argc == 3 && std::strcmp(argv[1], "--indexes") == 0;
  if (argc != 2 && !indexes) {
    std::fprintf(stderr, "usage: slalom-title-shot [--indexes] FILE\n");
    return 2;
  }
  const char* file = argv[argc - 1];
  // The same picture on every machine, with or without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  slalom::ScriptedClock clock;
  slalom::QtSession session(clock);
  session.window.show();
  QApplication::processEvents();
  if (indexes) {
    if (!WriteIndexes(session.game.display.window, file)) {
      std::fprintf(stderr, "slalom-title-shot: cannot write '%s'\n", file);
      return 1;
    }
    return 0;
  }
  const QImage shot = session.window.grab().toImage();
  if (!shot.save(QString::fromLocal8Bit(file), "PNG")) {
    std::fprintf(stderr, "slalom-title-shot: cannot write '%s'\n", file);
    return 1;
  }
  return 0;
}
