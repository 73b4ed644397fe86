#include "display/HighScore.h"

namespace slalom {

TextLine HighScoreRow(const GameState& s, int course) {
  TextLine row;
  AppendLeadingSpace(row, course + 1);
  AppendSpaces(row, 6);
  AppendPattern(row, s.bestTime[course], "00'0");
  AppendSpaces(row, 7);
  AppendPattern(row, s.hiScore[course], "000");
  return row;
}

// Drawn on the window image only: it shows when the window repaints after
// the menu handler returns.
void DrawHighScore(const GameState& s, Display& d) {
  d.window.FillBox(0, 0, 639, 399, kBrightWhite);
  const int size = TypePixels(s.twipsY * 2, s.twipsY);
  d.fonts.Draw(d.window, 70, 20, size, kMagenta, kHighScoreHeading);
  for (int i = 0; i < kCourses; ++i) {
    d.fonts.Draw(d.window, 150, 70 + 50 * i, size, kBlue, HighScoreRow(s, i).view());
  }
}

}  // namespace slalom
