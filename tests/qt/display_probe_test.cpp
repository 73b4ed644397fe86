// What the game says before Qt starts when no window system would answer.
#include "shells/qt/DisplayProbe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace slalom {
namespace {

using namespace std::chrono_literals;

struct ProbeCase {
  const char* name;
  DisplayEnv env;
  const char* expected;  // the whole line, "" when the window can open
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class DisplayProblemTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(DisplayProblemTest, SaysWhichDisplaysFailedAndWhy) {
  EXPECT_EQ(DisplayProblem(GetParam().env, 1s), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayProblemTest,
    ::testing::Values(
        ProbeCase{"NoDisplayAtAll", {"", "", "", ""}, "cannot open a window on an X display: DISPLAY is not set"},
        ProbeCase{"NotADisplayName", {"xcb", "no-such-name", "", ""},
                  "cannot open a window on display 'no-such-name': that is not a display name"},
        ProbeCase{"OptionsAfterTheName", {"xcb:nograb", "", "", ""},
                  "cannot open a window on an X display: DISPLAY is not set"},
        ProbeCase{"WaylandWithoutARuntimeDirectory", {"wayland", "", "w-0", ""},
                  "cannot open a window on Wayland display 'w-0': XDG_RUNTIME_DIR is not set"},
        ProbeCase{"WaylandPathWithNoCompositor", {"wayland", "", "/nonexistent/w-0", "/tmp"},
                  "cannot open a window on Wayland display '/nonexistent/w-0': no compositor at "
                  "/nonexistent/w-0 (No such file or directory)"},
        ProbeCase{"EveryPlatformTriedInTurn", {"wayland;xcb", "", "", ""},
                  "cannot open a window on Wayland display 'wayland-0': XDG_RUNTIME_DIR is not set, "
                  "nor on an X display: DISPLAY is not set"},
        ProbeCase{"OnePlatformThatNeedsNoDisplayIsEnough", {"xcb;offscreen", "", "", ""}, ""},
        ProbeCase{"OffscreenNeedsNoDisplay", {"offscreen", "", "", ""}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A socket in a fresh directory, listening, for the probe to connect to.
class FakeCompositor {
 public:
  FakeCompositor() {
    EXPECT_NE(mkdtemp(dir_), nullptr);
    path_ = std::string(dir_) + "/wayland-test";
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path_.c_str());
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(listen(listener_, 1), 0);
  }
  ~FakeCompositor() {
    if (answering_.joinable()) answering_.join();
    close(listener_);
    unlink(path_.c_str());
    rmdir(dir_);
  }
  // Answers the first request with as many bytes.
  void Answer() {
    answering_ = std::thread([this] {
      const int client = accept(listener_, nullptr, nullptr);
      char request[12];
      const ssize_t n = read(client, request, sizeof(request));
      if (n > 0) send(client, request, static_cast<size_t>(n), MSG_NOSIGNAL);
      close(client);
    });
  }
  const char* dir() const { return dir_; }
  const std::string& path() const { return path_; }

 private:
  char dir_[32] = "/tmp/slalom-probe-XXXXXX";
  std::string path_;
  int listener_ = -1;
  std::thread answering_;
};

TEST(WaylandProblemTest, ACompositorMustAnswer) {
  FakeCompositor silent;
  EXPECT_EQ(WaylandProblem("wayland-test", silent.dir(), 200ms),
            "the compositor at " + silent.path() + " does not answer");
  FakeCompositor answering;
  answering.Answer();
  EXPECT_EQ(WaylandProblem("wayland-test", answering.dir(), 5s), "");
}

}  // namespace
}  // namespace slalom
