// Whether the window system Qt is about to start on answers, asked before
// Qt starts: Qt itself aborts the program when it finds no display, and
// waits for ever on one that does not answer.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

struct xcb_connection_t;

namespace slalom {

// The X connection a successful probe made, kept open until Qt has made its
// own: an X server with no other client (a bare Xvfb) resets when its last
// client leaves, and a connection made during the reset fails.
class ProbeHold {
 public:
  ProbeHold() = default;
  ~ProbeHold() { Release(); }
  ProbeHold(const ProbeHold&) = delete;
  ProbeHold& operator=(const ProbeHold&) = delete;
  void Keep(xcb_connection_t* connection);
  void Release();

 private:
  xcb_connection_t* connection_ = nullptr;
};

// The environment Qt picks its window system from.
struct DisplayEnv {
  std::string_view qpaPlatform;     // QT_QPA_PLATFORM: names to try in turn, "a;b"
  std::string_view x11Display;      // DISPLAY
  std::string_view waylandDisplay;  // WAYLAND_DISPLAY
  std::string_view runtimeDir;      // XDG_RUNTIME_DIR, where Wayland sockets live
};

// The window system that answered.
struct DisplayAnswer {
  std::string platform;  // its entry in QT_QPA_PLATFORM ("xcb" when none)
  std::string what;      // "display ':0'", "Wayland display 'wayland-0'", "offscreen"
};

// Empty when one of the window systems Qt will try answers within
// `patience` (or is one without a display, such as offscreen); otherwise
// one line saying which displays were tried and why each failed.
// A connection that answered is handed to `hold` when one is given, and
// which one it was to `answered`.
std::string DisplayProblem(const DisplayEnv& env, std::chrono::milliseconds patience,
                           ProbeHold* hold = nullptr, DisplayAnswer* answered = nullptr);

// The answer of the X server named `display`: empty if it accepts a
// connection, else why not.
std::string X11Problem(std::string_view display, std::chrono::milliseconds patience,
                       ProbeHold* hold = nullptr);

// The Wayland display a client connects to: WAYLAND_DISPLAY's value, or
// "wayland-0" when it is empty, as libwayland does.
inline std::string_view WaylandDisplayName(std::string_view set) { return set.empty() ? "wayland-0" : set; }

// The same for the Wayland compositor of `display` (a socket name in
// `runtimeDir`, or a path): empty only if it completes a sync round trip.
std::string WaylandProblem(std::string_view display, std::string_view runtimeDir,
                           std::chrono::milliseconds patience);

// `text` with its control characters written as \xNN, for one line on a
// terminal.
std::string Escaped(std::string_view text);

}  // namespace slalom
