// The platform the game asks Qt for, from the environment it starts in.
#include "shells/qt/Platform.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace slalom {
namespace {

// Checks the decisions made about Qt's platform before a window exists: which one to prefer, what
// the command line asks for, and whether a window may place itself, a scale factor is usable or
// the runtime directory must change. Every input is passed as an argument, so no case touches the
// real environment or starts Qt. The two larger tables make one test of each row; the rest are
// plain checks.
struct PlatformCase {
  const char* what;
  const char* qpaPlatform;
  const char* waylandDisplay;
  const char* sessionType;
  const char* expected;  // nullptr: Qt's own choice
};

void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.what; }

class PreferredPlatformTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(PreferredPlatformTest, Picked) {
  const PlatformCase& c = GetParam();
  const char* chosen = PreferredPlatform(c.qpaPlatform, c.waylandDisplay, c.sessionType);
  if (c.expected == nullptr) {
    // The message is put together only when the check fails, and then chosen is not null.
    EXPECT_EQ(chosen, nullptr) << c.what << ": got " << chosen;
  } else {
    // ASSERT stops here on null, from which the std::string below must not be built. That string
    // makes the comparison one of text, not of addresses.
    ASSERT_NE(chosen, nullptr) << c.what;
    EXPECT_EQ(std::string(chosen), c.expected) << c.what;
  }
}

// A platform the player asked for wins over everything. Otherwise either a Wayland display or the
// session type "wayland" is enough, so wayland-0 in an x11 session still gives "wayland;xcb", with
// X to fall back on.
INSTANTIATE_TEST_SUITE_P(
    Sessions, PreferredPlatformTest,
    testing::Values(
        PlatformCase{"X11 session", "", "", "x11", nullptr},
        PlatformCase{"nothing known", "", "", "", nullptr},
        PlatformCase{"tty session", "", "", "tty", nullptr},
        PlatformCase{"Wayland session", "", "wayland-0", "wayland", "wayland;xcb"},
        PlatformCase{"compositor socket only", "", "wayland-1", "", "wayland;xcb"},
        PlatformCase{"compositor socket in an X11 session", "", "wayland-0", "x11", "wayland;xcb"},
        PlatformCase{"Wayland session type only", "", "", "wayland", "wayland;xcb"},
        PlatformCase{"player asked for X11", "xcb", "wayland-0", "wayland", nullptr},
        PlatformCase{"player asked for offscreen", "offscreen", "", "", nullptr}),
    [](const testing::TestParamInfo<PlatformCase>& info) {
      // Test names may hold only letters, digits and underscores: "X11 session" becomes
      // X11_session. Two texts that differ only in other characters would collide. The cast is
      // needed because isalnum is undefined for a negative char.
      std::string name;
      for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// Wayland gives a program no means to position its own top-level window.
TEST(WindowPlacesItself, OnlyOffWayland) {
  EXPECT_TRUE(WindowPlacesItself("xcb"));
  EXPECT_TRUE(WindowPlacesItself("offscreen"));
  EXPECT_FALSE(WindowPlacesItself("wayland"));
  EXPECT_FALSE(WindowPlacesItself("wayland-egl"));
}

struct ArgumentsCase {
  const char* name;
  std::vector<const char*> argv;
  const char* platform;
  const char* display;
  // Index in argv of the platform's value, not of the option; 0 means none, as argv[0] is the
  // program's name.
  int platformAt;
};

void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }

class QtArgumentsTest : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(QtArgumentsTest, AsQtReadsThem) {
  const ArgumentsCase& c = GetParam();
  // Unlike the argv of main, this array has no null pointer after the last word, so the count
  // alone marks its end.
  const QtArguments found = FindQtArguments(static_cast<int>(c.argv.size()), c.argv.data());
  EXPECT_EQ(found.platform, c.platform);
  EXPECT_EQ(found.display, c.display);
  EXPECT_EQ(found.platformAt, c.platformAt);
}

// An option takes the next word whatever it looks like: after -display, "-platform" is the
// display's name and x is left over, so no platform is found. An option at the very end counts as
// not given.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, QtArgumentsTest,
    testing::Values(ArgumentsCase{"None", {"slalom"}, "", "", 0},
                    ArgumentsCase{"Platform", {"slalom", "-platform", "offscreen"}, "offscreen", "", 2},
                    ArgumentsCase{"TwoDashes", {"slalom", "--display", ":3", "--platform", "xcb"}, "xcb", ":3", 4},
                    ArgumentsCase{"Display", {"slalom", "-display", ":1.5"}, "", ":1.5", 0},
                    ArgumentsCase{"NoValueAtTheEnd", {"slalom", "-display"}, "", "", 0},
                    ArgumentsCase{"ValueIsNotAnOption", {"slalom", "-display", "-platform", "x"}, "", "-platform", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit of 50 is itself usable. Every ordered comparison with NaN is false, so a test written
// only to reject values out of range would let it through.
TEST(UsableScaleFactor, AboveZeroAndNotHuge) {
  for (const double usable : {0.5, 1.0, 2.0, 50.0}) EXPECT_TRUE(UsableScaleFactor(usable)) << usable;
  for (const double unusable : {0.0, -1.0, 50.5, 1e9, std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(UsableScaleFactor(unusable)) << unusable;
  }
}

// With true nothing changes, whatever the folder. With false the given folder is taken, and an
// empty one still means a change, to kNoFolder.
TEST(ChooseRuntimeDir, AFitFolderOrNone) {
  EXPECT_FALSE(ChooseRuntimeDir(true, "/run/user/0").change);
  const RuntimeDirChoice user = ChooseRuntimeDir(false, "/run/user/0");
  EXPECT_TRUE(user.change);
  EXPECT_EQ(user.value, "/run/user/0");
  const RuntimeDirChoice none = ChooseRuntimeDir(false, "");
  EXPECT_TRUE(none.change);
  EXPECT_EQ(none.value, kNoFolder);
}

}  // namespace
}  // namespace slalom
