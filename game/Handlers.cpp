/*
 * Turns start-up, menu clicks and key codes into changes to the shared Game record. Load fills in
 * the courses and tables before a click can pick a course or start a run. Clicks pass through
 * OnMenuClick to their handlers, while keys only leave values in the state for later race ticks.
 */
#include "game/Handlers.h"

#include "course/Courses.h"
#include "display/HighScore.h"
#include "display/Screens.h"
#include "display/Sprites.h"
#include "game/Race.h"
#include "state/Numbers.h"

namespace slalom {

void Load(Game& game) {
  GameState& s = game.state;
  Display& d = game.display;
  // Twips per pixel: 1440 divided by the screen's dots per inch. Sizing and
  // centring the window itself is the toolkit's part.
  s.twipsX = TwipsPerPixel(game.toolkit.DotsPerInchX());
  s.twipsY = TwipsPerPixel(game.toolkit.DotsPerInchY());
  d.picFlag = FlagSheet();
  d.picChara = RiderSheet();
  PaintBackground(d.picBack);
  d.picMap.Resize(140, kAreaHeight);
  DrawTitleScreen(s, d);
  game.menus.SetChecked(game.toolkit, CourseItem(0), true);
  SetPhysicsConstants(s);
  LoadCourses(s);
  FillTrigTables(s);
  ResetRecords(s);
}

void OnCourseClick(Game& game, int index) {
  GameState& s = game.state;
  // The old mark must go while courseNo still names it; clicking the current course clears its
  // mark and sets it again.
  game.menus.SetChecked(game.toolkit, CourseItem(s.courseNo), false);
  s.courseNo = static_cast<int16_t>(index);
  game.menus.SetChecked(game.toolkit, CourseItem(index), true);
  // Needs the new courseNo, which picks the gate count, slope and map.
  ResetCourse(game);
  DrawFrame(game);
}

void OnStartClick(Game& game) { BeginRun(game); }

void OnHighScoreClick(Game& game) { DrawHighScore(game.state, game.display); }

void OnEndClick(Game& game) {
  // RunInProgress turns false at once, so a run under way takes no further step.
  game.ended = true;
  game.toolkit.Quit();
}

bool OnMenuClick(Game& game, MenuItem item) {
  if (game.ended || !game.menus.Enabled(item)) return false;
  switch (item) {
    case MenuItem::Start: OnStartClick(game); return true;
    case MenuItem::HighScore: OnHighScoreClick(game); break;
    case MenuItem::End: OnEndClick(game); break;
    case MenuItem::SetC: break;  // opens the menu; no handler of its own
    // Only course items get here: Course2 gives index 2.
    default: OnCourseClick(game, CourseIndex(item)); break;
  }
  return false;
}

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
  // Letting go of either arrow stops the steering, even with the other down, until that one's next
  // press or repeat.
  if (keyCode == kKeyLeft || keyCode == kKeyRight) s.steerDir = 0;
  if (keyCode == kKeyShift) s.shiftHeld = 0;
}

}  // namespace slalom
