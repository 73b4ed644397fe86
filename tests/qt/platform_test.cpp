// The platform the game asks Qt for, from the environment it starts in.
#include "shells/qt/Platform.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace slalom {
namespace {

struct PlatformCase {
  const char* what;
  const char* qpaPlatform;
  const char* waylandDisplay;
  const char* sessionType;
  const char* expected;  // nullptr: Qt's own choice
};

void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.what; }

class PreferredPlatformTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(PreferredPlatformTest, FromTheEnvironment) {
  const PlatformCase& c = GetParam();
  const char* chosen = PreferredPlatform(c.qpaPlatform, c.waylandDisplay, c.sessionType);
  if (c.expected == nullptr) {
    EXPECT_EQ(chosen, nullptr) << c.what << ": got " << chosen;
  } else {
    ASSERT_NE(chosen, nullptr) << c.what;
    EXPECT_EQ(std::string(chosen), c.expected) << c.what;
  }
}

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
      std::string name;
      for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(WindowPlacesItself, OnlyOffWayland) {
  EXPECT_TRUE(WindowPlacesItself("xcb"));
  EXPECT_TRUE(WindowPlacesItself("offscreen"));
  EXPECT_FALSE(WindowPlacesItself("wayland"));
  EXPECT_FALSE(WindowPlacesItself("wayland-egl"));
}

}  // namespace
}  // namespace slalom
