// The window's handlers: Load, the menu clicks and the keys. They are plain
// C++ and reach the windowing system only through the Toolkit.
#pragma once

#include "game/Game.h"

namespace slalom {

// Runs once before the window is first shown: surfaces, title screen,
// check mark, constants, courses, tables and records.
void Load(Game& game);

void OnCourseClick(Game& game, int index);
void OnStartClick(Game& game);  // begins a run; the shell steps it (game/Run.h)
void OnHighScoreClick(Game& game);
void OnEndClick(Game& game);    // also the window's close control

// A click on any menu item, as every shell delivers it: a click on an item
// that is greyed out does nothing, as on a real menu. True when the click
// began a run: the shell then takes its steps while RunInProgress says so.
bool OnMenuClick(Game& game, MenuItem item);

// The key handlers proper; the rules around them (auto-repeat, focus,
// menus) are in game/Keyboard.h.
void OnKeyDown(Game& game, int keyCode);
void OnKeyUp(Game& game, int keyCode);

}  // namespace slalom
