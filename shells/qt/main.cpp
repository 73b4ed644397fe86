// The game in its Qt window. The game takes no command line: whatever Qt
// does not use itself is ignored.
#include <QApplication>
#include <QIcon>
#include <cstdlib>

#include "game/FrmSnow.h"
#include "shells/qt/FrmSnowWindow.h"
#include "shells/qt/Platform.h"
#include "shells/qt/QtToolkit.h"
#include "simulation/SteadyClock.h"

namespace {

std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The icon travels inside the program: a lookup in the icon theme would
// search every icon directory, in vain when the game runs from its build
// tree.
QIcon WindowIcon() { return QIcon(QStringLiteral(":/icons/icon-48.png")); }

}  // namespace

int main(int argc, char** argv) {
  if (const char* platform = slalom::PreferredPlatform(Env("QT_QPA_PLATFORM"), Env("WAYLAND_DISPLAY"),
                                                       Env("XDG_SESSION_TYPE"))) {
    qputenv("QT_QPA_PLATFORM", platform);
  }
  QApplication app(argc, argv);
  // Lets the desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.slalomcrew.slalom"));
  QGuiApplication::setWindowIcon(WindowIcon());
  slalom::SteadyClock clock;
  slalom::QtToolkit toolkit;
  slalom::Game game(toolkit, clock);
  slalom::FrmSnow window(game, toolkit);
  slalom::Load(game);
  window.ShowCentred();
  QApplication::exec();
  return 0;
}
