/*
 * These tests run lists of argument strings through ParseSimArgs and check text escaping through
 * Printable. The ParsedArgs that comes back has three outcomes: options filled on success, an
 * error naming the fault on refusal, and help text with an empty error when the usage was asked
 * for. The key script is followed further, from single characters through KeysForChar to what
 * KeysAt reports for a tick. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/slalom-sim/Printable.h"
#include "tools/slalom-sim/SimArgs.h"

namespace slalom::sim {
namespace {

using Args = std::vector<std::string>;

TEST(SimArgs, DefaultsWithOnlyTheCourse) {
  const ParsedArgs parsed = ParseSimArgs({"--course", "6"});
  // An ASSERT, not an EXPECT, because the lines below dereference options, which is empty after a
  // refusal.
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->course, 6);
  EXPECT_EQ(parsed.options->maxTicks, 3000);
  EXPECT_EQ(parsed.options->keys, "");
  EXPECT_TRUE(parsed.options->frameShots.empty());
  EXPECT_TRUE(parsed.options->OutputFiles().empty());
}

TEST(SimArgs, EveryOptionInAnyOrder) {
  const ParsedArgs parsed =
      ParseSimArgs({"--png-at", "7", "a.png", "--png-hscore", "h.png", "--max-ticks", "40000",
                    "--keys", "rR.lLs", "--png-at", "0", "b.png", "--course", "2", "--png-goal",
                    "g.png"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const SimOptions& o = *parsed.options;
  EXPECT_EQ(o.course, 2);
  EXPECT_EQ(o.maxTicks, 40000);
  EXPECT_EQ(o.keys, "rR.lLs");
  // --png-at may be repeated, and the shots keep their command line order instead of being sorted
  // by tick: 7 stays ahead of 0.
  ASSERT_EQ(o.frameShots.size(), 2u);
  EXPECT_EQ(o.frameShots[0].tick, 7);
  EXPECT_EQ(o.frameShots[0].file, "a.png");
  EXPECT_EQ(o.frameShots[1].tick, 0);
  // The order is fixed: frame shots first, then the goal picture, then the high score one,
  // although --png-hscore came before --png-goal above.
  EXPECT_EQ(o.OutputFiles(), (std::vector<std::string>{"a.png", "b.png", "g.png", "h.png"}));
}

TEST(SimArgs, PngAtTheLastTickIsAccepted) {
  // The limit is inclusive: tick 10 passes with a maximum of 10, while 3001 is refused below
  // against the default of 3000.
  EXPECT_TRUE(ParseSimArgs({"--course", "1", "--max-ticks", "10", "--png-at", "10", "f"}).options);
}

// Each bad command line is refused with a message naming what is wrong.
TEST(SimArgs, BadArgumentsAreRefused) {
  const struct {
    Args args;
    // Only a piece of the message, looked up with find, so the wording around it may change
    // freely.
    std::string mentions;
  } cases[] = {
      {{}, "--course is required"},
      {{"--keys", "r"}, "--course is required"},
      {{"--course"}, "--course: 1 required N missing"},
      {{"--course", "0"}, "from 1 to 6"},
      {{"--course", "7"}, "from 1 to 6"},
      {{"--course", "+1"}, "'+1'"},
      {{"--course", " 1"}, "' 1'"},
      {{"--course", "1.0"}, "'1.0'"},
      {{"--course", ""}, "''"},
      {{"--course", "1", "--course", "2"}, "--course given more than once"},
      {{"--course", "1", "--max-ticks", "-5"}, "'-5'"},
      {{"--course", "1", "--max-ticks", "99999999999"}, "'99999999999'"},
      {{"--course", "1", "--max-ticks", "1000001"}, "'1000001'"},
      {{"--course", "1", "--keys"}, "--keys: 1 required SCRIPT missing"},
      {{"--course", "1", "--keys", "rr x"}, "character 3 ' '"},
      {{"--course", "1", "--keys", "..S"}, "character 3 'S'"},
      {{"--course", "1", "--png-at", "5"}, "--png-at: 2 required TICK FILE missing"},
      {{"--course", "1", "--png-at"}, "--png-at: 2 required TICK FILE missing"},
      {{"--course", "1", "--png-at", "x", "f"}, "'x'"},
      {{"--course", "1", "--png-at", "3001", "f"}, "--max-ticks 3000"},
      {{"--course", "1", "--png-goal", ""}, "must not be empty"},
      {{"--course", "1", "--png-goal", "a", "--png-hscore", "a"}, "'a' is asked for twice"},
      {{"--course", "1", "--png-goal", "a", "--png-goal", "b"}, "given more than once"},
      {{"--course", "1", "-c"}, "not expected: -c"},
      {{"--course", "1", "extra"}, "not expected: extra"},
      {{"--course", "1", "--png-goal", "g", "h"}, "not expected: h"},
      {{"--course=0"}, "from 1 to 6, not '0'"},
      {{"--course=1", "--course", "2"}, "--course given more than once"},
      // What is echoed is escaped: control characters and invalid UTF-8.
      {{"--course", "1\n2"}, "not '1\\x0a2'"},
      {{"--course", "1", "--keys", "r\xffr"}, "character 2 '\\xff'"},
      {{"--course", "1", "--bogus\x1b[31m"}, "--bogus\\x1b[31m"},
  };
  for (const auto& c : cases) {
    // Brackets make empty and blank arguments visible in a failure: "--course" and " 1" show as
    // [--course][ 1].
    std::string line;
    for (const auto& a : c.args) line += "[" + a + "]";
    const ParsedArgs parsed = ParseSimArgs(c.args);
    EXPECT_FALSE(parsed.options) << line;
    EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << line << " -> " << parsed.error;
    // The message must stay on one line even when the argument holds a line break, as "1\n2" does.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << line;
  }
}

TEST(SimArgs, TheUsageNamesEveryOption) {
  for (const Args& args : {Args{"--help"}, Args{"--course", "1", "-h"}}) {
    const ParsedArgs parsed = ParseSimArgs(args);
    // Asking for help leaves both options and error empty, which sets it apart from a bad command
    // line, even when a valid course is given too.
    EXPECT_FALSE(parsed.options);
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    for (const char* option : {"--course N", "--keys SCRIPT", "--max-ticks T", "--png-at TICK FILE",
                               "--png-goal FILE", "--png-hscore FILE", "Exit codes"}) {
      EXPECT_NE(parsed.help.find(option), std::string::npos) << option;
    }
  }
}

TEST(SimArgs, ValuesMayFollowAnEqualsSign) {
  const ParsedArgs parsed = ParseSimArgs({"--course=3", "--keys=rl", "--png-goal=g.png"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->course, 3);
  EXPECT_EQ(parsed.options->keys, "rl");
  EXPECT_EQ(parsed.options->goalFile, "g.png");
}

TEST(Printable, EscapesControlsAndInvalidUtf8Only) {
  // Escapes are written byte by byte, so a well-formed but unprintable sequence such as c2 85
  // becomes two of them. The last case passes its length, 3, because a string built from the bare
  // literal would end at the zero byte.
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain.png", "plain.png"},
      {"a\nb\tc\r", "a\\x0ab\\x09c\\x0d"},
      {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
      {"ｺｰｽ終了é", "ｺｰｽ終了é"},                       // other scripts stay
      {"\xc2\x85|\xe2\x80\xa8", "\\xc2\\x85|\\xe2\\x80\\xa8"},  // C1 NEL, line separator
      {"\xff\xfe", "\\xff\\xfe"},
      {"\xc3", "\\xc3"},                             // cut off
      {"\xc0\xaf", "\\xc0\\xaf"},                     // overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},   // beyond U+10FFFF
      {"\xf0\x9f\x8e\xbf", "\xf0\x9f\x8e\xbf"},         // a valid four-byte sequence
      {std::string("a\0b", 3), "a\\x00b"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
}

TEST(SimArgs, ScriptCharactersAreKeyStates) {
  const struct {
    char c;
    // Keys not named in a case are false, so the comparison also proves that no extra key is held.
    HeldKeys keys;
  } cases[] = {
      {'.', {}},
      {'r', {.right = true}},
      {'R', {.right = true, .shift = true}},
      {'l', {.left = true}},
      {'L', {.left = true, .shift = true}},
      {'s', {.shift = true}},
  };
  for (const auto& c : cases) {
    auto keys = KeysForChar(c.c);
    ASSERT_TRUE(keys) << c.c;
    EXPECT_EQ(*keys, c.keys) << c.c;
  }
  // Upper case adds shift to r and l only; shift alone is the small s, and a capital S is no key
  // state.
  for (char c : std::string("xS0 -")) EXPECT_FALSE(KeysForChar(c)) << c;
}

TEST(SimArgs, CharacterKIsHeldDuringTickKPlusOne) {
  SimOptions o;
  o.keys = "lR";
  // Ticks count from 1 and characters from 0, so tick 1 reads 'l' and tick 2 reads 'R'.
  EXPECT_EQ(o.KeysAt(1), (HeldKeys{.left = true}));
  EXPECT_EQ(o.KeysAt(2), (HeldKeys{.right = true, .shift = true}));
  EXPECT_EQ(o.KeysAt(3), HeldKeys{});  // after the script, no key
  // Tick 0 comes before the first character and must give no keys instead of reading at index -1.
  EXPECT_EQ(o.KeysAt(0), HeldKeys{});
}

}  // namespace
}  // namespace slalom::sim
