// Starts a program on the X server of $DISPLAY and tells how long it took
// until the server had drawn its first frame, then what the program cost by
// the time it ended:
//
//   bench_first_frame PROGRAM [ARG...]
//     pid 4242                          (at once)
//     first_frame_ms 31.4               (once the first frame has landed)
//     cpu_ms 212.0 maxrss_kb 35120 status 143  (once it has ended; 128 + signal)
//
// "First frame" is the first drawing into one of the program's top-level
// windows that covers at least 640 x 400 pixels, as the server's Damage
// extension reports it: the moment the picture is on the server, not merely
// sent. The time runs from just before the program is started. The program
// is stopped from outside (a signal, a menu); its CPU time and peak memory
// come from wait4().
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

constexpr long kFrameArea = 640L * 400L;

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// A window may be gone before its Damage object is made; that is no error.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

pid_t Start(char** argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[0], argv);
    std::perror(argv[0]);
    _exit(127);
  }
  return pid;
}

// Watches every new top-level window until one of them receives a whole
// frame; false if the program ended first.
bool WaitForFirstFrame(Display* dpy, int damageEvent, pid_t pid) {
  pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
  for (;;) {
    while (XPending(dpy) > 0) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      if (ev.type == CreateNotify) {
        XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportRawRectangles);
        XFlush(dpy);
      } else if (ev.type == damageEvent + XDamageNotify) {
        const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
        if (static_cast<long>(d.area.width) * d.area.height >= kFrameArea) return true;
      }
    }
    siginfo_t ended{};
    waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT);
    if (ended.si_pid != 0) return false;
    poll(&fd, 1, 50);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [ARG...]\n", argv[0]);
    return 2;
  }
  Display* dpy = XOpenDisplay(nullptr);
  int damageEvent = 0, damageError = 0;
  if (dpy == nullptr || !XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
    std::fprintf(stderr, "%s: no X display with the Damage extension\n", argv[0]);
    return 2;
  }
  XSetErrorHandler(IgnoreXError);
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  XSync(dpy, False);

  const double started = NowMs();
  const pid_t pid = Start(argv + 1);
  std::printf("pid %d\n", static_cast<int>(pid));
  std::fflush(stdout);
  if (WaitForFirstFrame(dpy, damageEvent, pid)) {
    std::printf("first_frame_ms %.2f\n", NowMs() - started);
    std::fflush(stdout);
  }
  // Watching no more: the program runs on undisturbed.
  XCloseDisplay(dpy);

  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("cpu_ms %.1f maxrss_kb %ld status %d\n", cpuMs, usage.ru_maxrss, code);
  return 0;
}
