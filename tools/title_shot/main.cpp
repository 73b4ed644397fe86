// slalom-title-shot FILE: the game's window as it first shows, the title
// screen under its menu bar, drawn on Qt's offscreen platform and written as
// a PNG. It makes docs/title.png (scripts/make-screenshots.sh).
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <cstdio>

#include "game/FrmSnow.h"
#include "shells/qt/FrmSnowWindow.h"
#include "shells/qt/QtToolkit.h"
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
  slalom::QtToolkit toolkit;
  slalom::Game game(toolkit, clock);
  slalom::FrmSnow window(game, toolkit);
  slalom::Load(game);
  window.show();
  QApplication::processEvents();
  const QImage shot = window.grab().toImage();
  if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "slalom-title-shot: cannot write '%s'\n", argv[1]);
    return 1;
  }
  return 0;
}
