/*
 * Turns the page's plain numbers into calls on the game's handlers, and the game's state into
 * numbers and JSON the page can read. A click that returns true has begun a run, which the page
 * advances by calling PageStep until it answers kPageWaitNone; every other answer says what to
 * wait for before the next call. PageModelJson sends the page the same key codes, places and waits
 * that these functions use.
 */
#include "shells/web/PageEvents.h"

#include <string_view>

#include "display/Display.h"
#include "game/Handlers.h"
#include "game/Keyboard.h"
#include "game/MenuBar.h"
#include "game/Run.h"

namespace slalom {

namespace {

bool IsGameKey(int code) { return code == kKeyLeft || code == kKeyRight || code == kKeyShift; }

// The captions are plain text; only a quote or a backslash would need more.
void AppendString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

// Writes the quoted name, a colon and the value; the caller adds the commas. The cast drops any
// fraction, so a wait held as the double -3.0 comes out as -3.
void AppendNumber(std::string& out, std::string_view name, double value) {
  AppendString(out, name);
  out += ':';
  out += std::to_string(static_cast<int>(value));
}

void AppendItem(std::string& out, const Game& game, MenuItem item) {
  out += "{\"item\":" + std::to_string(static_cast<int>(item)) + ",\"caption\":";
  AppendString(out, MenuCaption(item));
  out += std::string(",\"checkable\":") + (IsCheckable(item) ? "true" : "false");
  out += std::string(",\"checked\":") + (game.menus.Checked(item) ? "true" : "false");
  out += std::string(",\"enabled\":") + (game.menus.Enabled(item) ? "true" : "false") + "}";
}

}  // namespace

void PageKey(Game& game, int code, bool down, bool repeat, int place) {
  if (!IsGameKey(code)) return;
  // Checked while still a number, because the choice below would take any unknown place, such as
  // 2, for OwnMenu.
  if (place != static_cast<int>(PagePlace::Window) && place != static_cast<int>(PagePlace::OwnMenu)) return;
  const KeyPlace where = place == static_cast<int>(PagePlace::Window) ? KeyPlace::Window : KeyPlace::OwnMenu;
  OnKey(game, {code, down, repeat, where});
}

bool PageClick(Game& game, int item) {
  if (item < 0 || item >= kMenuItems) return false;
  const bool runBegan = OnMenuClick(game, static_cast<MenuItem>(item));
  // Once the game has ended the window is not refreshed, and false keeps the page from stepping a
  // run.
  if (game.ended) return false;
  if (runBegan) return true;
  // A run draws its own frames; any other handler leaves its picture in
  // the window image.
  game.toolkit.RefreshAll(game.display.window);
  return false;
}

void PageKeyboardLost(Game& game) { OnKeyboardLost(game); }

void PageKeyboardBack(Game& game, bool shiftDown) { OnKeyboardBack(game, shiftDown); }

double PageStep(Game& game) {
  const StepTaken step = StepRun(game);
  switch (step.next.wait) {
    case RunWait::Now: return kPageWaitNow;
    case RunWait::DisplayFrame: return kPageWaitDisplayFrame;
    // A double holds whole milliseconds exactly up to 2^53, and a reading is never negative, so it
    // cannot be mistaken for one of the waits -1 to -3.
    case RunWait::Tick: return static_cast<double>(step.next.at);
    case RunWait::None: break;
  }
  // The result is drawn but not yet shown.
  if (step.did == RunPhase::Finish && !game.ended) game.toolkit.RefreshAll(game.display.window);
  return kPageWaitNone;
}

std::string PageModelJson(const Game& game) {
  std::string out = "{\"title\":";
  AppendString(out, kGameTitle);
  out += ',';
  AppendNumber(out, "width", kAreaWidth);
  out += ',';
  AppendNumber(out, "height", kAreaHeight);
  out += ",\"keys\":{";
  AppendNumber(out, "ArrowLeft", kKeyLeft);
  out += ',';
  AppendNumber(out, "ArrowRight", kKeyRight);
  out += ',';
  AppendNumber(out, "Shift", kKeyShift);
  out += "},\"places\":{";
  AppendNumber(out, "window", static_cast<int>(PagePlace::Window));
  out += ',';
  AppendNumber(out, "ownMenu", static_cast<int>(PagePlace::OwnMenu));
  out += "},\"waits\":{";
  AppendNumber(out, "none", kPageWaitNone);
  out += ',';
  AppendNumber(out, "now", kPageWaitNow);
  out += ',';
  AppendNumber(out, "displayFrame", kPageWaitDisplayFrame);
  out += "},\"menus\":[";
  bool firstMenu = true;
  for (const MenuOfBar& menu : kMenuBar) {
    if (!firstMenu) out += ',';
    firstMenu = false;
    out += "{\"caption\":";
    AppendString(out, TitleCaption(menu));
    // A title that is no menu item itself gets null here and counts as enabled below, since there
    // is no state to look up.
    out += ",\"item\":" + (menu.title ? std::to_string(static_cast<int>(*menu.title)) : std::string("null"));
    out += std::string(",\"enabled\":") + (!menu.title || game.menus.Enabled(*menu.title) ? "true" : "false");
    out += ",\"items\":[";
    bool firstItem = true;
    for (const MenuItem item : menu.items) {
      if (!firstItem) out += ',';
      firstItem = false;
      AppendItem(out, game, item);
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

}  // namespace slalom
