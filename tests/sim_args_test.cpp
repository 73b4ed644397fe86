/*
 * Feeds argument lists straight to ParseSimArgs and checks one of two outcomes: options that hold
 * the parsed values, or no options and an error text that names the fault. The last two tests
 * cover the key script, first one character at a time through KeysForChar, then by tick through
 * KeysAt. Each test builds its own input, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/slalom-sim/SimArgs.h"

namespace slalom::sim {
namespace {

using Args = std::vector<std::string>;

TEST(SimArgs, DefaultsWithOnlyTheCourse) {
  const ParsedArgs parsed = ParseSimArgs({"--course", "6"});
  // Ends the test when parsing failed, so the lines below never dereference empty options.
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
  ASSERT_EQ(o.frameShots.size(), 2u);
  // Repeated shots keep their command-line order and are not sorted by tick: 7 stays ahead of 0.
  EXPECT_EQ(o.frameShots[0].tick, 7);
  EXPECT_EQ(o.frameShots[0].file, "a.png");
  EXPECT_EQ(o.frameShots[1].tick, 0);
  // Frame shots come first, then the goal and high-score files, although --png-hscore was given
  // before --png-goal.
  EXPECT_EQ(o.OutputFiles(), (std::vector<std::string>{"a.png", "b.png", "g.png", "h.png"}));
}

TEST(SimArgs, PngAtTheLastTickIsAccepted) {
  // The limit is inclusive: tick 10 of 10 passes, while the table below has 3001 refused against
  // the default 3000.
  EXPECT_TRUE(ParseSimArgs({"--course", "1", "--max-ticks", "10", "--png-at", "10", "f"}).options);
}

// Each bad command line is refused with a message naming what is wrong.
TEST(SimArgs, BadArgumentsAreRefused) {
  // Each `mentions` is only a part of the expected message, so the wording around it may change.
  // Script positions count from 1: in "rr x" the blank has index 2 and is reported as character 3.
  const struct {
    Args args;
    std::string mentions;
  } cases[] = {
      {{}, "--course N is required"},
      {{"--keys", "r"}, "--course N is required"},
      {{"--course"}, "--course needs a value"},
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
      {{"--course", "1", "--keys"}, "--keys needs a value"},
      {{"--course", "1", "--keys", "rr x"}, "character 3 ' '"},
      {{"--course", "1", "--keys", "..S"}, "character 3 'S'"},
      {{"--course", "1", "--png-at", "5"}, "--png-at needs a value FILE"},
      {{"--course", "1", "--png-at"}, "--png-at needs a value TICK"},
      {{"--course", "1", "--png-at", "x", "f"}, "'x'"},
      {{"--course", "1", "--png-at", "3001", "f"}, "--max-ticks 3000"},
      {{"--course", "1", "--png-goal", ""}, "must not be empty"},
      {{"--course", "1", "--png-goal", "a", "--png-hscore", "a"}, "'a' is asked for twice"},
      {{"--course", "1", "--png-goal", "a", "--png-goal", "b"}, "given more than once"},
      {{"--course", "1", "-c"}, "unknown option '-c'"},
      {{"--course", "1", "extra"}, "unknown option 'extra'"},
      {{"--course=1"}, "unknown option '--course=1'"},
  };
  for (const auto& c : cases) {
    std::string line;
    // The brackets keep empty and blank arguments visible in a failure, as in [--course][ 1].
    for (const auto& a : c.args) line += "[" + a + "]";
    const ParsedArgs parsed = ParseSimArgs(c.args);
    EXPECT_FALSE(parsed.options) << line;
    EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << line << " -> " << parsed.error;
    // The message must stay on one line.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << line;
  }
}

TEST(SimArgs, ScriptCharactersAreKeyStates) {
  const struct {
    char c;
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
  // Capital S is refused although R and L are valid, because shift alone is written as a small s.
  for (char c : std::string("xS0 -")) EXPECT_FALSE(KeysForChar(c)) << c;
}

TEST(SimArgs, CharacterKIsHeldDuringTickKPlusOne) {
  SimOptions o;
  o.keys = "lR";
  EXPECT_EQ(o.KeysAt(1), (HeldKeys{.left = true}));
  EXPECT_EQ(o.KeysAt(2), (HeldKeys{.right = true, .shift = true}));
  EXPECT_EQ(o.KeysAt(3), HeldKeys{});  // after the script, no key
  // Tick k reads index k - 1, so tick 0 lies before the script and must give no key.
  EXPECT_EQ(o.KeysAt(0), HeldKeys{});
}

}  // namespace
}  // namespace slalom::sim
