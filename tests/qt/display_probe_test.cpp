// What the game says before Qt starts when no window system would answer.
#include "shells/qt/DisplayProbe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace slalom {
namespace {

using namespace std::chrono_literals;

// Checks the one-line explanations given when no window can be opened, first for sets of
// environment values, then against a socket the test serves itself. A ProbeCase goes straight to
// DisplayProblem, while an AnswerCase is handed to a FakeCompositor, whose thread plays the reply
// to WaylandProblem. An empty string means that no problem was found. The last tests cover a
// listener that stays silent, the escaping of control characters and the report of which platform
// answered.
struct ProbeCase {
  const char* name;
  DisplayEnv env;
  const char* expected;  // the whole line, "" when the window can open
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class DisplayProblemTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(DisplayProblemTest, Explains) {
  EXPECT_EQ(DisplayProblem(GetParam().env, 1s), GetParam().expected);
}

// The four strings are the platform list, DISPLAY, the Wayland display and XDG_RUNTIME_DIR. An
// empty platform list ends in the X message, options after a colon are dropped, and an empty
// Wayland display is named wayland-0. A Wayland display given as a path is used as it stands: with
// /tmp as the runtime directory the line still names /nonexistent/w-0.
INSTANTIATE_TEST_SUITE_P(
    Setups, DisplayProblemTest,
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
    // mkdtemp writes the real name over the Xs in dir_, so path_ can be built only afterwards. The
    // checks are EXPECT because ASSERT returns from the function, which does not compile in a
    // constructor.
    EXPECT_NE(mkdtemp(dir_), nullptr);
    path_ = std::string(dir_) + "/wayland-test";
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path_.c_str());
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // From here on the kernel completes a connection by itself, before any accept, so the probe
    // can connect even if Answer is not called.
    EXPECT_EQ(listen(listener_, 1), 0);
  }
  ~FakeCompositor() {
    // The thread uses listener_, so it is joined before the close. It gets past accept only when a
    // client connects: a test that calls Answer must also run the probe, or this join keeps
    // waiting. The socket file goes before the directory, as rmdir removes only an empty one.
    if (answering_.joinable()) answering_.join();
    close(listener_);
    unlink(path_.c_str());
    rmdir(dir_);
  }
  // Takes the first connection and sends `reply`, once it has read the
  // request or else at once (so that the hang-up may come before the
  // request is sent), then hangs up.
  void Answer(std::string reply, bool afterTheRequest) {
    answering_ = std::thread([this, reply = std::move(reply), afterTheRequest] {
      const int client = accept(listener_, nullptr, nullptr);
      // The request is a header of 8 bytes and one argument of 4.
      char request[12];
      if (afterTheRequest) {
        EXPECT_EQ(read(client, request, sizeof(request)), 12);
      }
      // Without MSG_NOSIGNAL a probe that has already hung up would end the whole test program
      // with SIGPIPE.
      if (!reply.empty()) send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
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

// Wayland messages: object id, then size << 16 | opcode, then the arguments.
std::string Message(uint32_t object, uint16_t opcode, std::initializer_list<uint32_t> arguments) {
  // The size counts the header too: Message(2, 0, {7}) has 8 + 4 = 12 bytes, the words 2,
  // 0x000C0000 and 7. They keep the machine's own byte order, as Wayland's do.
  std::vector<uint32_t> words{object, static_cast<uint32_t>((8 + 4 * arguments.size()) << 16) | opcode};
  words.insert(words.end(), arguments);
  return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

struct AnswerCase {
  const char* name;
  std::string reply;
  bool afterTheRequest;
  const char* expected;  // after "the compositor at PATH " / "what answers at PATH ", or ""
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class WaylandAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(WaylandAnswerTest, OnlySyncDoneAnswers) {
  FakeCompositor compositor;
  compositor.Answer(GetParam().reply, GetParam().afterTheRequest);
  const std::string got = WaylandProblem("wayland-test", compositor.dir(), 5s);
  const std::string expected = GetParam().expected;
  if (expected.empty()) {
    EXPECT_EQ(got, "");
  } else if (expected.starts_with("is not")) {
    EXPECT_EQ(got, "what answers at " + compositor.path() + " " + expected);
  } else {
    // The probe may add a reason in brackets, which can differ with the moment of the hang-up, so
    // only the text before it is compared. With no bracket find gives npos and the whole line is
    // kept.
    EXPECT_EQ(got.substr(0, got.find(" (")), "the compositor at " + compositor.path() + " " + expected);
  }
}

const std::string kDone = Message(2, 0, {7});

// Only the done event of object 2 counts as an answer, also behind another event. Ten of its 12
// bytes are a whole header with half an argument, which must not pass for one. The echoed request
// has object 1 and opcode 0, the same as a display error, and so reads as a refusal.
INSTANTIATE_TEST_SUITE_P(
    Replies, WaylandAnswerTest,
    ::testing::Values(AnswerCase{"HangsUpAtOnce", "", false, "hung up"},
                      AnswerCase{"HangsUpOnTheRequest", "", true, "hung up"},
                      AnswerCase{"SyncDone", kDone, true, ""},
                      AnswerCase{"SyncDoneAfterAnotherEvent", Message(1, 1, {3}) + kDone, true, ""},
                      AnswerCase{"HalfAMessageThenHangsUp", kDone.substr(0, 10), true, "hung up"},
                      AnswerCase{"DisplayError", Message(1, 0, {1, 0, 0}), true, "refused the connection"},
                      AnswerCase{"GarbageAtOnce", std::string("HTTP/1.1 400 Bad Request\r\n\r\n"), false,
                                 "is not a Wayland compositor"},
                      AnswerCase{"EchoOfTheRequest", Message(1, 0, {2}), true, "refused the connection"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaylandProblemTest, ACompositorMustAnswer) {
  // Answer is not called, so the connection succeeds but nothing is ever sent, and the probe has
  // to give up after its 200 ms.
  FakeCompositor silent;
  EXPECT_EQ(WaylandProblem("wayland-test", silent.dir(), 200ms),
            "the compositor at " + silent.path() + " does not answer");
}

TEST(EscapedTest, ControlCharactersAsHex) {
  EXPECT_EQ(Escaped(":1\x1b]0;owned\x07"), ":1\\x1b]0;owned\\x07");
  EXPECT_EQ(Escaped("a\nb\x7f"), "a\\x0ab\\x7f");
  // These two bytes are U+009B in UTF-8, a control character beyond ASCII, while the Japanese text
  // below must stay readable. The literal is split because \x would otherwise take the 2 as
  // another hex digit.
  EXPECT_EQ(Escaped("\xc2\x9b" "2J"), "\\xc2\\x9b2J");
  EXPECT_EQ(Escaped("ザンバロ:0"), "ザンバロ:0");
}

// A plain TEST may share the name of the parameterised fixture: the table's tests are registered
// as Setups/DisplayProblemTest, a separate suite.
TEST(DisplayProblemTest, NamesInTheLineAreEscaped) {
  EXPECT_EQ(DisplayProblem({"xcb", "\x1b[2J", "", ""}, 1s),
            "cannot open a window on display '\\x1b[2J': that is not a display name");
}

// Wayland comes first but has no runtime directory; its failure is not reported once offscreen,
// next in the list, can open.
TEST(DisplayProblemTest, SaysWhichPlatformAnswered) {
  DisplayAnswer answered;
  EXPECT_EQ(DisplayProblem({"wayland;offscreen", "", "", ""}, 1s, nullptr, &answered), "");
  EXPECT_EQ(answered.platform, "offscreen");
  EXPECT_EQ(answered.what, "offscreen");
}

}  // namespace
}  // namespace slalom
