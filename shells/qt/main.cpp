// The game in its Qt window. The game takes no command line: whatever Qt
// does not use itself is ignored.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "shells/qt/CommandLine.h"
#include "shells/qt/DisplayProbe.h"
#include "shells/qt/Platform.h"
#include "shells/qt/QtSession.h"
#include "simulation/SteadyClock.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Long enough for any live display on a busy machine.
constexpr std::chrono::seconds kDisplayPatience{5};

std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The icon travels inside the program: a lookup in the icon theme would
// search every icon directory, in vain when the game runs from its build
// tree.
QIcon WindowIcon() { return QIcon(QStringLiteral(":/icons/icon-48.png")); }

// Should Qt still fail to start a window system, it ends the program with
// a fatal message and an abort; the game says it in one line and exits 1.
void PlatformFailure(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    return;
  }
  std::fprintf(stderr, "slalom: cannot open a window: %s\n", qPrintable(message.section('\n', 0, 0)));
  std::_Exit(1);
}

// Qt 6.4's Wayland plugin can hang for good tearing its display down at
// exit: its event thread waits in wl_display_read_events for a reader that
// never reads (seen now and then on a busy machine, the window already
// gone). The game keeps nothing that needs saving, so on Wayland it leaves
// without that teardown; a sanitized build checks for leaks first.
[[noreturn]] void EndWithoutTeardown() {
  std::fflush(nullptr);
#ifdef __SANITIZE_ADDRESS__
  __lsan_do_leak_check();
#endif
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = slalom::AnswerCommandLine(argc, argv, stdout, stderr)) return *answered;
  if (const char* platform = slalom::PreferredPlatform(Env("QT_QPA_PLATFORM"), Env("WAYLAND_DISPLAY"),
                                                       Env("XDG_SESSION_TYPE"))) {
    qputenv("QT_QPA_PLATFORM", platform);
  }
  slalom::ProbeHold probeConnection;
  const std::string problem = slalom::DisplayProblem(
      {Env("QT_QPA_PLATFORM"), Env("DISPLAY"), Env("WAYLAND_DISPLAY"), Env("XDG_RUNTIME_DIR")},
      kDisplayPatience, &probeConnection);
  if (!problem.empty()) {
    std::fprintf(stderr, "slalom: %s\n", problem.c_str());
    return 1;
  }
  const QtMessageHandler qtHandler = qInstallMessageHandler(PlatformFailure);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtHandler);
  probeConnection.Release();  // Qt holds its own connection now
  // Lets the desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.slalomcrew.slalom"));
  QGuiApplication::setWindowIcon(WindowIcon());
  slalom::SteadyClock clock;
  slalom::QtSession session(clock);
  session.window.ShowCentred();
  QApplication::exec();
  if (QGuiApplication::platformName() == QLatin1String("wayland")) EndWithoutTeardown();
  return 0;
}
