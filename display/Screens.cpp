/*
 * Paints with filled boxes and text: PaintBackground into the surface it is given, the rest into
 * d.window, over whatever that already holds.
 */
#include "display/Screens.h"

#include "display/NumberText.h"

namespace slalom {

namespace {

uint8_t RecordColour(bool isNew) { return isNew ? kMagenta : kBlue; }

}  // namespace

void PaintBackground(Surface& back) {
  // Resize clears to black, so both boxes must follow it; they meet at row 250, the horizon
  // PlaceFlag projects to.
  back.Resize(500, kAreaHeight);
  back.FillBox(0, 0, 499, 249, kLightCyan);     // sky
  back.FillBox(0, 250, 499, 399, kBrightWhite);  // snow
}

void DrawTitleScreen(const GameState& s, Display& d) {
  d.window.FillBox(0, 0, kAreaWidth - 1, kAreaHeight - 1, kBrightWhite);
  d.fonts.Draw(d.window, 50, 120, TypePixels(s.twipsY * 4, s.twipsY), kBlue, kGameTitle);
  d.fonts.Draw(d.window, 180, 330, TypePixels(s.twipsY * 2, s.twipsY), kBlack, kCredit);
}

void DrawGoalBand(Display& d) { d.window.FillBox(0, 0, 499, 199, kLightCyan); }

// Two one-pixel strokes per step, one from each side; after all steps they
// leave every even column of the race view white.
WipeColumns DrawWipeStep(Display& d, int step) {
  // Left takes columns 0, 4, ... 496 and right 498, 494, ... 2, so the strokes cross without ever
  // sharing a column.
  const WipeColumns columns{4 * step, 498 - 4 * step};
  d.window.FillBox(columns.left, 0, columns.left, kAreaHeight - 1, kBrightWhite);
  d.window.FillBox(columns.right, 0, columns.right, kAreaHeight - 1, kBrightWhite);
  return columns;
}

// Clears nothing: text changes only its glyphs' pixels, so a second call with other values would
// overlay the first.
void DrawGoalResult(const GameState& s, Display& d, bool newBestTime, bool newHiScore) {
  const int size = TypePixels(s.twipsY * 4, s.twipsY);
  d.fonts.Draw(d.window, 40, 40, size, kLightRed, kGoalWord);
  d.fonts.Draw(d.window, 40, 140, size, kBlue, kTimeWord);
  d.fonts.Draw(d.window, 40, 240, size, kBlue, kScoreWord);
  // The view points into a temporary TextLine that lives until Draw returns, so it must not be
  // kept. A raceTime of 83 shows as "08'3".
  d.fonts.Draw(d.window, 300, 140, size, RecordColour(newBestTime),
               Formatted(s.raceTime, "00'0").view());
  d.fonts.Draw(d.window, 300, 240, size, RecordColour(newHiScore),
               Formatted(s.score, "0000").view());
}

}  // namespace slalom
