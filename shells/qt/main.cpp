// The game in its Qt window. The game's own command line is --help and
// --version (shells/qt/CommandLine); whatever else Qt does not use itself
// is ignored.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QWindow>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <functional>
#include <vector>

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
// Qt's other messages while it starts are held back: when no window can
// open they would only add to that one line.
std::vector<std::string> heldMessages;
bool noRuntimeDir = false;
std::string startingOn;  // the window system that answered the check

// Qt's Wayland and X11 plugins say this much, then end the program
// themselves (the Wayland one from two threads, so twice).
bool ConnectionBroke(const QString& message) {
  return message.startsWith(QLatin1String("The Wayland connection")) ||
         message.startsWith(QLatin1String("The X11 connection broke"));
}

// Says "slalom: WHAT WHERE: the first line of `message`" and ends the
// program with status 1, once: the thread that comes second waits for the
// first to end it, so the two reports of a broken Wayland connection give
// one line.
[[noreturn]] void SayAndExit(const char* what, const std::string& where, const QString& message) {
  static std::atomic_flag said = ATOMIC_FLAG_INIT;
  if (said.test_and_set()) {
    for (;;) pause();
  }
  std::fprintf(stderr, "slalom: %s %s: %s\n", what, where.c_str(),
               slalom::Escaped(message.section('\n', 0, 0).toStdString()).c_str());
  std::_Exit(1);
}

void PlatformFailure(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (ConnectionBroke(message)) SayAndExit("cannot open a window on", startingOn, message);
  if (type != QtFatalMsg) {
    // Qt's word on the runtime folder it was given none of on purpose.
    if (noRuntimeDir && message.startsWith(QLatin1String("QStandardPaths: "))) return;
    heldMessages.push_back(qFormatLogMessage(type, context, message).toStdString());
    return;
  }
  std::fprintf(stderr, "slalom: cannot open a window: %s\n",
               slalom::Escaped(message.section('\n', 0, 0).toStdString()).c_str());
  std::_Exit(1);
}

// Once the window is up, Qt's messages go out as Qt writes them, but for
// the window system going away: the game says that in one line of its own
// and ends with status 1, as Qt would have.
QtMessageHandler qtMessages = nullptr;

void WhileRunning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (ConnectionBroke(message)) SayAndExit("lost the connection to", startingOn, message);
  if (qtMessages != nullptr) return qtMessages(type, context, message);
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// A compositor that hangs up on Qt while Qt starts leaves Qt's Wayland
// plugin without the objects it makes windows with, and Qt reports the
// broken connection from its event thread while the main one goes on to
// make the window and crashes: a busy machine showed that once in about a
// hundred starts. So the compositor is asked once more, on a connection of
// the game's own, before the window is made; either report is the one line.
void CompositorStillThere(const slalom::DisplayAnswer& answered) {
  if (QGuiApplication::platformName() != QLatin1String("wayland")) return;
  const std::string gone = slalom::WaylandProblem(slalom::WaylandDisplayName(Env("WAYLAND_DISPLAY")),
                                                 qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString(), kDisplayPatience);
  if (!gone.empty()) SayAndExit("cannot open a window on", answered.what, QString::fromStdString(gone));
}

// Calls `shown` once, when the window is first on the screen.
class FirstExposure : public QObject {
 public:
  FirstExposure(QWindow& window, std::function<void()> shown) : window_(window), shown_(std::move(shown)) {
    window_.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && window_.isExposed() && shown_) {
      window_.removeEventFilter(this);
      std::exchange(shown_, nullptr)();
    }
    return false;
  }

 private:
  QWindow& window_;
  std::function<void()> shown_;
};

// The start-up is over once the window is on the screen: from then on Qt's
// messages go out as it writes them, the ones held back first, and the
// window system going away is a connection lost. Before that it is a
// window that could not open (a compositor may take Qt's first round trips
// and hang up before it shows any window).
void StartUpDone(QtMessageHandler qtHandler) {
  qtMessages = qtHandler;
  qInstallMessageHandler(WhileRunning);
  for (const std::string& message : heldMessages) std::fprintf(stderr, "%s\n", message.c_str());
  heldMessages.clear();
}

// The window system that answered the check may still stop answering Qt
// (a socket that answered once): the whole start-up gives up after the same
// patience, with one line. The line is made beforehand; the alarm's handler
// only writes it.
std::string stalledLine;

void StartUpStalled(int) {
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, stalledLine.data(), stalledLine.size());
  _exit(1);
}

void GiveUpAfter(std::chrono::seconds patience, const std::string& what) {
  stalledLine = "slalom: cannot open a window on " + what + ": it stopped answering (waited " +
                std::to_string(patience.count()) + " s)\n";
  struct sigaction action {};
  action.sa_handler = StartUpStalled;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  alarm(static_cast<unsigned>(patience.count()));
}

// A runtime folder as the XDG base directory rules want it: a folder of
// the user's own that only they may enter.
bool FitRuntimeDir(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & 07777) == 0700;
}

// Keeps Qt from making a runtime folder while it starts; true when Qt is
// given none, and TMPDIR is to be put back once it has started. On Wayland
// the compositor's socket may be in the folder named, which is then kept
// as it is, for Qt to judge.
bool GiveQtARuntimeDir(const slalom::DisplayAnswer& answered) {
  if (answered.platform.starts_with("wayland") && !Env("WAYLAND_DISPLAY").starts_with('/')) return false;
  const std::string userDir = "/run/user/" + std::to_string(geteuid());
  const slalom::RuntimeDirChoice choice = slalom::ChooseRuntimeDir(
      FitRuntimeDir(std::string(Env("XDG_RUNTIME_DIR"))), FitRuntimeDir(userDir) ? userDir : "");
  if (!choice.change) return false;
  const QByteArray value(choice.value.data(), static_cast<qsizetype>(choice.value.size()));
  qputenv("XDG_RUNTIME_DIR", value);
  if (choice.value != slalom::kNoFolder) return false;
  qputenv("TMPDIR", value);
  return true;
}

// A scale factor Qt would take from the environment but cannot draw at;
// one Qt cannot read as a number it ignores itself.
std::string ScaleFactorProblem() {
  if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return "";
  const QString value = qEnvironmentVariable("QT_SCALE_FACTOR");
  bool isNumber = false;
  const double factor = value.toDouble(&isNumber);
  if (!isNumber || slalom::UsableScaleFactor(factor)) return "";
  return "QT_SCALE_FACTOR=" + slalom::Escaped(value.toStdString()) +
         " is no scale factor to draw the window at (a number above 0, at most " +
         std::to_string(static_cast<int>(slalom::kLargestScaleFactor)) + ")";
}

// On X, Qt puts a window's pictures through shared memory, and before it
// paints over what it last put there it waits for the server to answer
// that it has read it: a round trip on nearly every frame of the race.
// The few thousand pixels a frame changes cost less sent over the socket
// (bench/window_cost.sh). Whoever set the variable keeps their choice.
void SendPicturesOverTheSocket() {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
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
  if (const std::string problem = ScaleFactorProblem(); !problem.empty()) {
    std::fprintf(stderr, "slalom: %s\n", problem.c_str());
    return 1;
  }
  const slalom::QtArguments qtArguments = slalom::FindQtArguments(argc, argv);
  if (qtArguments.platform.empty()) {
    if (const char* platform = slalom::PreferredPlatform(Env("QT_QPA_PLATFORM"), Env("WAYLAND_DISPLAY"),
                                                         Env("XDG_SESSION_TYPE"))) {
      qputenv("QT_QPA_PLATFORM", platform);
    }
  }
  slalom::ProbeHold probeConnection;
  slalom::DisplayAnswer answered;
  const std::string problem = slalom::DisplayProblem(
      {qtArguments.platform.empty() ? Env("QT_QPA_PLATFORM") : qtArguments.platform,
       qtArguments.display.empty() ? Env("DISPLAY") : qtArguments.display, Env("WAYLAND_DISPLAY"),
       Env("XDG_RUNTIME_DIR")},
      kDisplayPatience, &probeConnection, &answered);
  if (!problem.empty()) {
    std::fprintf(stderr, "slalom: %s\n", problem.c_str());
    return 1;
  }
  // Qt is to start on the window system that answered, not on one before
  // it in the list that did not.
  if (qtArguments.platformAt != 0) {
    argv[qtArguments.platformAt] = answered.platform.data();
  } else if (!Env("QT_QPA_PLATFORM").empty()) {
    qputenv("QT_QPA_PLATFORM", answered.platform.c_str());
  }
  const bool hadTmpDir = qEnvironmentVariableIsSet("TMPDIR");
  const QByteArray tmpDir = qgetenv("TMPDIR");
  noRuntimeDir = GiveQtARuntimeDir(answered);
  startingOn = answered.what;
  GiveUpAfter(kDisplayPatience, answered.what);
  const QtMessageHandler qtHandler = qInstallMessageHandler(PlatformFailure);
  SendPicturesOverTheSocket();
  QApplication app(argc, argv);
  if (noRuntimeDir) {
    if (hadTmpDir) {
      qputenv("TMPDIR", tmpDir);
    } else {
      qunsetenv("TMPDIR");
    }
  }
  if (QGuiApplication::primaryScreen() == nullptr) {
    // Leaves at once, as on Qt's own fatal failures: what the platform
    // plugin built so far is not to be torn down.
    std::fprintf(stderr, "slalom: cannot open a window on %s: Qt finds no screen there\n", answered.what.c_str());
    std::_Exit(1);
  }
  CompositorStillThere(answered);
  alarm(0);  // Qt has heard from the display: its first round trips are done
  probeConnection.Release();  // Qt holds its own connection now
  // Lets the desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.slalomcrew.slalom"));
  QGuiApplication::setWindowIcon(WindowIcon());
  slalom::SteadyClock clock;
  slalom::QtSession session(clock);
  session.window.ShowCentred();
  const FirstExposure shown(*session.window.windowHandle(), [qtHandler] { StartUpDone(qtHandler); });
  QApplication::exec();
  if (QGuiApplication::platformName() == QLatin1String("wayland")) EndWithoutTeardown();
  return 0;
}
