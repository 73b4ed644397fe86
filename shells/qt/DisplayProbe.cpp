#include "shells/qt/DisplayProbe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace slalom {

namespace {

constexpr std::string_view kDefaultPlatform = "xcb";  // Qt's own choice on Linux
constexpr std::chrono::milliseconds kResetGrace{1000};

}  // namespace

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, two bytes each in
// UTF-8), each byte as \xNN.
std::string Escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  auto escape = [&escaped](unsigned char byte) {
    escaped += "\\x";
    escaped += kHex[byte >> 4];
    escaped += kHex[byte & 0xf];
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (byte < 0x20 || byte == 0x7f) {
      escape(byte);
    } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
      escape(byte);
      escape(next);
      ++i;
    } else {
      escaped += text[i];
    }
  }
  return escaped;
}

namespace {

// A name from the environment, quoted and escaped.
std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += Escaped(text);
  quoted += '\'';
  return quoted;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t end = text.find(separator);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

std::string XcbReason(int error, int savedErrno) {
  switch (error) {
    case XCB_CONN_ERROR:
      if (savedErrno != 0) return "no X server answers there (" + std::string(std::strerror(savedErrno)) + ")";
      return "no X server answers there";
    case XCB_CONN_CLOSED_PARSE_ERR: return "that is not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN: return "the X server has no such screen";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT: return "out of memory";
    default: return "the X connection failed (xcb error " + std::to_string(error) + ")";
  }
}

// One probe of one window system, with its display's name for the message.
struct Attempt {
  std::string what;    // "display ':0'", "Wayland display 'wayland-0'"
  std::string reason;  // empty: it answers
};

Attempt Try(std::string_view platform, const DisplayEnv& env, std::chrono::milliseconds patience,
            ProbeHold* hold) {
  // A platform may carry options after a colon: "xcb:option=value".
  const std::string_view name = platform.substr(0, platform.find(':'));
  if (name == "xcb") {
    if (env.x11Display.empty()) return {"an X display", "DISPLAY is not set"};
    return {"display " + Quoted(env.x11Display), X11Problem(env.x11Display, patience, hold)};
  }
  if (name.starts_with("wayland")) {
    const std::string_view display = WaylandDisplayName(env.waylandDisplay);
    return {"Wayland display " + Quoted(display), WaylandProblem(display, env.runtimeDir, patience)};
  }
  // offscreen, minimal, vnc, ...: nothing to ask beforehand.
  return {std::string(name), ""};
}

bool Readable(int fd, std::chrono::milliseconds patience) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, static_cast<int>(patience.count())) == 1;
}

}  // namespace

void ProbeHold::Keep(xcb_connection_t* connection) {
  Release();
  connection_ = connection;
}

void ProbeHold::Release() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
  connection_ = nullptr;
}

namespace {

struct XAnswer {
  std::string reason;                      // empty: the server answered
  xcb_connection_t* connection = nullptr;  // then: still open
};

}  // namespace

// xcb_connect waits as long as the server takes to answer, so it runs on a
// thread of its own; a server that never answers leaves that thread behind.
std::string X11Problem(std::string_view display, std::chrono::milliseconds patience,
                       ProbeHold* hold) {
  auto promise = std::make_shared<std::promise<XAnswer>>();
  std::future<XAnswer> answer = promise->get_future();
  std::thread([promise, name = std::string(display)] {
    // A refused or dropped connection is tried again for a moment: a server
    // that has just lost its last client refuses connections while it resets.
    const auto giveUp = std::chrono::steady_clock::now() + kResetGrace;
    for (;;) {
      errno = 0;
      // Asked for the screen number, xcb also checks that the server has
      // that screen (without, it takes any number and Qt finds no screen).
      int screen = 0;
      xcb_connection_t* connection = xcb_connect(name.c_str(), &screen);
      const int savedErrno = errno;
      const int error = xcb_connection_has_error(connection);
      if (error == 0) return promise->set_value({"", connection});
      xcb_disconnect(connection);
      if (error != XCB_CONN_ERROR || std::chrono::steady_clock::now() >= giveUp) {
        return promise->set_value({XcbReason(error, savedErrno), nullptr});
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }).detach();
  if (answer.wait_for(patience) != std::future_status::ready) {
    return "the X server does not answer (waited " + std::to_string(patience.count() / 1000) + " s)";
  }
  XAnswer got = answer.get();
  if (got.connection != nullptr) {
    if (hold != nullptr) {
      hold->Keep(got.connection);
    } else {
      xcb_disconnect(got.connection);
    }
  }
  return got.reason;
}

namespace {

// What came back from a compositor for a sync request on the display
// object (id 1): the new callback's (id 2) done event, perhaps after other
// events; an error event on the display, a hang-up, or anything that is not
// a Wayland message is no answer.
std::string ReadSyncAnswer(int fd, const std::string& shown, std::chrono::milliseconds patience) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  std::vector<unsigned char> got;
  for (;;) {
    while (got.size() >= 8) {
      uint32_t header[2];
      std::memcpy(header, got.data(), sizeof(header));
      const uint32_t object = header[0], size = header[1] >> 16, opcode = header[1] & 0xffff;
      if (size < 8 || size % 4 != 0 || object == 0) {
        return "what answers at " + shown + " is not a Wayland compositor";
      }
      if (got.size() < size) break;
      if (object == 2 && opcode == 0) return "";
      if (object == 1 && opcode == 0) return "the compositor at " + shown + " refused the connection";
      got.erase(got.begin(), got.begin() + size);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !Readable(fd, left)) return "the compositor at " + shown + " does not answer";
    unsigned char buffer[4096];
    const ssize_t n = recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT);
    if (n == 0) return "the compositor at " + shown + " hung up";
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return "the compositor at " + shown + " hung up (" + std::strerror(errno) + ")";
    }
    got.insert(got.end(), buffer, buffer + n);
    if (got.size() > 65536) return "what answers at " + shown + " is not a Wayland compositor";
  }
}

}  // namespace

std::string WaylandProblem(std::string_view display, std::string_view runtimeDir,
                           std::chrono::milliseconds patience) {
  std::string path(display);
  if (!display.starts_with('/')) {
    if (runtimeDir.empty()) return "XDG_RUNTIME_DIR is not set";
    path = std::string(runtimeDir) + "/" + path;
  }
  const std::string shown = Escaped(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return "the socket path " + shown + " is too long";
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::string("no socket: ") + std::strerror(errno);
  std::string reason;
  const uint32_t sync[3] = {1, (12u << 16) | 0u, 2};
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    reason = "no compositor at " + shown + " (" + std::strerror(errno) + ")";
  } else {
    // What came before a hang-up still says what answers there.
    const bool sent = send(fd, sync, sizeof(sync), MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof(sync));
    const int sendErrno = errno;
    reason = ReadSyncAnswer(fd, shown, patience);
    if (!sent && reason.empty()) reason = "the compositor at " + shown + " hung up (" + std::strerror(sendErrno) + ")";
  }
  close(fd);
  return reason;
}

std::string DisplayProblem(const DisplayEnv& env, std::chrono::milliseconds patience,
                           ProbeHold* hold, DisplayAnswer* answered) {
  const std::string_view platforms = env.qpaPlatform.empty() ? kDefaultPlatform : env.qpaPlatform;
  std::string failures;
  for (std::string_view platform : Split(platforms, ';')) {
    if (platform.empty()) continue;
    Attempt attempt = Try(platform, env, patience, hold);
    if (attempt.reason.empty()) {
      if (answered != nullptr) *answered = {std::string(platform), std::move(attempt.what)};
      return "";
    }
    failures += (failures.empty() ? "cannot open a window on " : ", nor on ") + attempt.what + ": " +
                attempt.reason;
  }
  return failures;
}

}  // namespace slalom
