// The game in its Qt window. The game takes no command line: whatever Qt
// does not use itself is ignored.
#include <QApplication>

#include "shell/FrmSnow.h"
#include "shell/qt/FrmSnowWindow.h"
#include "shell/qt/QtToolkit.h"
#include "sim/SteadyClock.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  slalom::SteadyClock clock;
  slalom::QtToolkit toolkit(clock);
  slalom::Game game(toolkit);
  slalom::FrmSnow window(game, toolkit);
  slalom::Load(game);
  window.ShowCentred();
  QApplication::exec();
  return 0;
}
