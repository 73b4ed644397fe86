// Rules the real window keeps whatever events reach it, checked from
// outside at every wait for the frame clock (inside a run) and whenever the
// event loop has gone idle: the rules every shell shows alike
// (tools/fuzz/ShownRules.h), and the window's own: keys, menu bar, frames. Breaks are collected, not thrown, so one bad
// moment does not hide the rest and the report names the moment.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <array>
#include <string>
#include <vector>

#include "TestKeyboard.h"
#include "display/MapPanel.h"
#include "display/RaceView.h"
#include "game/Game.h"
#include "shells/qt/GameWindow.h"
#include "shells/qt/GameView.h"
#include "shells/scripted/ScriptedSession.h"
#include "tools/fuzz/ShownRules.h"

namespace slalom {

class RobustWatch {
 public:
  RobustWatch(Game& game, GameWindow& window, const TestKeyboard& keyboard)
      : game_(game), window_(window), keyboard_(keyboard) {}

  // Takes the records as Load set them.
  void Baseline() { records_ = Records(); }

  // Inside a run: the frame clock is waiting for the next tick.
  void InRun() {
    const GameState& s = game_.state;
    // A countdown that goes up again is a new run: ResetCourse put the gates back.
    if (s.countdown > lastCountdown_) lastNextGate_ = 0;
    lastCountdown_ = s.countdown;
    Check("in a run", true);
    // In the goal's pause the keys change as they come; no frame shows them.
    if (game_.run.phase == RunPhase::Countdown || game_.run.phase == RunPhase::Race) CheckFrame();
    ++ticksChecked_;
  }

  // The event loop has nothing left to do: no run is in progress.
  void AtIdle() {
    lastCountdown_ = -1;
    // A course choice puts the gates back too.
    lastNextGate_ = 0;
    Check("idle", false);
  }

  void Fail(const std::string& what) {
    if (breaks_.size() < 20) breaks_.push_back(what);
  }
  const std::vector<std::string>& breaks() const { return breaks_; }
  int ticksChecked() const { return ticksChecked_; }

 private:
  using RecordTable = std::array<int16_t, 2 * kCourses>;

  RecordTable Records() const {
    RecordTable r{};
    for (int c = 0; c < kCourses; ++c) {
      r[c] = game_.state.bestTime[c];
      r[kCourses + c] = game_.state.hiScore[c];
    }
    return r;
  }

  void Check(const std::string& moment, bool inRun) {
    CheckShown(moment, inRun);
    CheckRecords(moment);
    CheckKeys(moment);
    CheckMenuBar(moment, inRun);
  }

  // The game steers only with keys that are down, and while the view has
  // the keyboard its Shift is the keyboard's.
  void CheckKeys(const std::string& moment) {
    const GameState& s = game_.state;
    if ((s.steerDir == -1 && !keyboard_.IsDown(Qt::Key_Left)) ||
        (s.steerDir == 1 && !keyboard_.IsDown(Qt::Key_Right))) {
      Fail(moment + ": steering " + std::to_string(s.steerDir) + " with that arrow up");
    }
    if (s.shiftHeld == 1 && !keyboard_.IsDown(Qt::Key_Shift)) Fail(moment + ": Shift held while up");
    const bool viewHasKeyboard = QApplication::activeWindow() == &window_ &&
                                 QApplication::activePopupWidget() == nullptr &&
                                 window_.view().hasFocus();
    if (viewHasKeyboard && s.shiftHeld != (keyboard_.IsDown(Qt::Key_Shift) ? 1 : 0)) {
      Fail(moment + ": shiftHeld " + std::to_string(s.shiftHeld) + " while Shift is " +
           (keyboard_.IsDown(Qt::Key_Shift) ? "down" : "up"));
    }
  }

  // In a run no key takes the keyboard to the menu bar; at idle the menu
  // bar holds it only with a title highlighted.
  void CheckMenuBar(const std::string& moment, bool inRun) {
    if (QApplication::activePopupWidget() != nullptr) return;
    QMenuBar& bar = *window_.menuBar();
    if (inRun && (bar.hasFocus() || bar.activeAction() != nullptr)) {
      Fail(moment + ": the menu bar took the keyboard");
    }
    if (bar.hasFocus() && bar.activeAction() == nullptr) {
      Fail(moment + ": the menu bar has the keyboard with no title highlighted");
    }
  }

  // At any screen resolution the window shows each tick what the game draws
  // from its state on a 96-dpi screen: 40- and 80-pixel type, nothing else
  // resized.
  void CheckFrame() {
    GameState st = game_.state;
    st.twipsX = 15;
    st.twipsY = 15;
    Display& d = reference_.game.display;
    DrawCourseMap(st, d.picMap);
    ComposeFrame(st, d);
    if (!(d.window == game_.display.window) && framesWrong_++ == 0) {
      Fail("in a run: the window image is not the frame of the state at 96 dpi (twipsY " +
           std::to_string(game_.state.twipsY) + ")");
    }
  }

  // The rules every shell shows alike, read off the window's own actions.
  void CheckShown(const std::string& moment, bool inRun) {
    const fuzz::ShownMenus menus{[this](MenuItem item) { return window_.action(item)->isChecked(); },
                                 [this](MenuItem item) { return window_.action(item)->isEnabled(); }};
    const fuzz::Report fail = [this](const std::string& what) { Fail(what); };
    fuzz::CheckShownMenus(moment, menus, game_.state, inRun, fail);
    fuzz::CheckRunState(moment, game_.state, inRun, lastNextGate_, fail);
  }

  void CheckRecords(const std::string& moment) {
    const RecordTable now = Records();
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i] > records_[i]) {
        Fail(moment + ": record " + std::to_string(i) + " rose from " + std::to_string(records_[i]) +
             " to " + std::to_string(now[i]));
      }
    }
    records_ = now;
  }

  Game& game_;
  GameWindow& window_;
  const TestKeyboard& keyboard_;
  ScriptedSession reference_;
  int framesWrong_ = 0;
  int ticksChecked_ = 0;
  RecordTable records_{};
  int lastCountdown_ = -1;
  int16_t lastNextGate_ = 0;
  std::vector<std::string> breaks_;
};

}  // namespace slalom
