// The game in its Qt window. The game takes no command line: whatever Qt
// does not use itself is ignored.
#include <QApplication>
#include <QIcon>

#include "shell/FrmSnow.h"
#include "shell/qt/FrmSnowWindow.h"
#include "shell/qt/QtToolkit.h"
#include "sim/SteadyClock.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Lets the desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.slalomcrew.slalom"));
  QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("io.github.slalomcrew.slalom")));
  slalom::SteadyClock clock;
  slalom::QtToolkit toolkit(clock);
  slalom::Game game(toolkit);
  slalom::FrmSnow window(game, toolkit);
  slalom::Load(game);
  window.ShowCentred();
  QApplication::exec();
  return 0;
}
