/*
 * Builds the race view's text as plain strings from the game state, then draws them onto the
 * window image, with a large banner last when there is one.
 */
#include "display/Hud.h"

#include "state/Numbers.h"

namespace slalom {

namespace {

// "START" stays up for the first 24 race frames.
constexpr int kStartFrames = 25;

}  // namespace

TextLine HudCourseLabel(const GameState& s) {
  TextLine line;
  line.Append("COURSE");
  AppendLeadingSpace(line, s.courseNo + 1);
  return line;
}

TextLine HudValueLine(const GameState& s) {
  TextLine line;
  // The pattern only places digits: a raceTime of 123 gives 12'3, and 1000 widens to 100'0,
  // pushing the rest of the line right.
  AppendPattern(line, s.raceTime, "00'0");
  AppendSpaces(line, 4);
  AppendPattern(line, s.speed, "00.0");
  line.Append("km/h");
  AppendSpaces(line, 3);
  AppendPattern(line, s.missCount, "00");
  return line;
}

HudBanner HudBannerFor(const GameState& s) {
  HudBanner banner;
  if (s.countdown > 0) {
    // The + 1 makes a countdown of 10 read 2; LeadingSpace's blank shifts the digit one character
    // right of x.
    banner = {true, LeadingSpace(IntDiv(s.countdown, 10) + 1), kBlue, 190, 140};
  } else if (s.raceTime > 0 && s.raceTime < kStartFrames) {
    banner = {true, {}, kLightRed, 150, 140};
    banner.text.Append("START");
  }
  return banner;
}

void DrawHud(const GameState& s, Display& d) {
  const int small = TypePixels(s.twipsY * 2, s.twipsY);
  d.fonts.Draw(d.window, 10, 10, small, kLightRed, HudCourseLabel(s).view());
  d.fonts.Draw(d.window, 10, 50, small, kMagenta, kHudHeader);
  d.fonts.Draw(d.window, 30, 90, small, kBlue, HudValueLine(s).view());
  const HudBanner banner = HudBannerFor(s);
  if (!banner.shown) return;
  const int big = TypePixels(s.twipsY * 4, s.twipsY);
  d.fonts.Draw(d.window, banner.x, banner.y, big, banner.colour, banner.text.view());
}

}  // namespace slalom
