/*
 * Handles the form's load, menu, key and focus events by changing the shared Game record and
 * drawing from it. Load comes first, since it sets up the figures, sheets and courses the other
 * handlers rely on. A run stays inside OnStartClick until it ends or the program quits, and key
 * events reach GameState through the event pumping of its loops.
 */
#include "shell/FrmSnow.h"

#include "course/Courses.h"
#include "display/RaceView.h"
#include "display/Sprites.h"
#include "results/HighScore.h"
#include "shell/Race.h"
#include "sim/FrameClock.h"
#include "state/Numbers.h"

namespace slalom {

namespace {

constexpr const char* kTitle = "ザンバロだ！！";
constexpr const char* kCredit = "(C) 2026 Slalom Crew";

void PaintBackground(Surface& back) {
  back.Resize(500, 400);
  back.FillBox(0, 0, 499, 249, kLightCyan);     // sky
  back.FillBox(0, 250, 499, 399, kBrightWhite);  // snow
}

}  // namespace

void DrawTitleScreen(Game& game) {
  Display& d = game.display;
  const int twipsY = game.state.twipsY;
  d.window.FillBox(0, 0, 639, 399, kBrightWhite);
  d.fonts.Draw(d.window, 50, 120, TypePixels(twipsY * 4, twipsY), kBlue, kTitle);
  d.fonts.Draw(d.window, 180, 330, TypePixels(twipsY * 2, twipsY), kBlack, kCredit);
}

void Load(Game& game) {
  GameState& s = game.state;
  Display& d = game.display;
  // Twips per pixel: 1440 divided by the screen's dots per inch. Sizing and
  // centring the window itself is the toolkit's part.
  s.twipsX = static_cast<int16_t>(Nearest(1440.0 / game.toolkit.DotsPerInchX()));
  // At 96 dots per inch this gives 1440 / 96 = 15.
  s.twipsY = static_cast<int16_t>(Nearest(1440.0 / game.toolkit.DotsPerInchY()));
  d.picFlag = FlagSheet();
  d.picChara = RiderSheet();
  PaintBackground(d.picBack);
  d.picMap.Resize(140, 400);
  DrawTitleScreen(game);
  game.toolkit.SetChecked(CourseItem(0), true);
  SetPhysicsConstants(s);
  LoadCourses(s);
  FillTrigTables(s);
  ResetRecords(s);
}

void OnCourseClick(Game& game, int index) {
  GameState& s = game.state;
  // Must precede the assignment: courseNo is what tells which item holds the mark.
  game.toolkit.SetChecked(CourseItem(s.courseNo), false);
  s.courseNo = static_cast<int16_t>(index);
  game.toolkit.SetChecked(CourseItem(index), true);
  ResetCourse(game);
  DrawFrame(game);
}

void OnStartClick(Game& game) {
  GameState& s = game.state;
  ResetCourse(game);
  // Keeps a click pumped during the run from starting a second one inside it or changing the
  // course; End stays enabled.
  game.toolkit.SetEnabled(MenuItem::Start, false);
  game.toolkit.SetEnabled(MenuItem::HScore, false);
  game.toolkit.SetEnabled(MenuItem::SetC, false);
  // RunCountdown lowers this before drawing, so its 30 frames see 29 down to 0.
  s.countdown = 30;
  s.tickDue = ClockReading(game.toolkit);
  RunCountdown(game);
  if (game.toolkit.Quitting()) return;
  RaceLoop(game);
}

void OnHscoreClick(Game& game) { ShowHighScore(game); }

void OnEndClick(Game& game) { game.toolkit.Quit(); }

void OnKeyDown(Game& game, int keyCode) {
  GameState& s = game.state;
  if (keyCode == kKeyLeft) {
    s.steerDir = -1;
  } else if (keyCode == kKeyRight) {
    s.steerDir = 1;
  }
  if (keyCode == kKeyShift) s.shiftHeld = 1;
}

void OnKeyUp(Game& game, int keyCode) {
  GameState& s = game.state;
  // With Left still held, pressing and releasing Right leaves 0, not -1.
  if (keyCode == kKeyLeft || keyCode == kKeyRight) s.steerDir = 0;
  if (keyCode == kKeyShift) s.shiftHeld = 0;
}

void OnFocusLost(Game& game) {
  game.state.steerDir = 0;
  game.state.shiftHeld = 0;
}

}  // namespace slalom
