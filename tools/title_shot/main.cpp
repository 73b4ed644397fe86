// slalom-title-shot FILE: the game's window as it first shows, the title
// screen under its menu bar, drawn on Qt's offscreen platform and written as
// a PNG. It makes docs/title.png (scripts/make-screenshots.sh).
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <cstdio>

#include "shells/qt/QtSession.h"
#include "shells/scripted/ScriptedClock.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: slalom-title-shot FILE\n");
    return 2;
  }
  // The same picture on every machine, with or without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  slalom::ScriptedClock clock;
  slalom::QtSession session(clock);
  session.window.show();
  QApplication::processEvents();
  const QImage shot = session.window.grab().toImage();
  if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "slalom-title-shot: cannot write '%s'\n", argv[1]);
    return 1;
  }
  return 0;
}
