// The game in its Qt window. The game takes no command line: whatever Qt
// does not use itself is ignored.
#include <QApplication>
#include <QIcon>

#include "game/FrmSnow.h"
#include "shells/qt/FrmSnowWindow.h"
#include "shells/qt/QtToolkit.h"
#include "simulation/SteadyClock.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Lets the desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.slalomcrew.slalom"));
  QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("io.github.slalomcrew.slalom")));
  slalom::SteadyClock clock;
  slalom::QtToolkit toolkit;
  slalom::Game game(toolkit, clock);
  slalom::FrmSnow window(game, toolkit);
  slalom::Load(game);
  window.ShowCentred();
  QApplication::exec();
  return 0;
}
