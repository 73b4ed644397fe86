// A toolkit for tests and the headless simulator, with an event loop of its
// own: posted events run in turn, a run steps as a window's event loop
// steps it (the clock's sleeps for its ticks, display frames at once, the
// queued events let run before each step), a screen shows what each
// refresh showed, offered to an observer, and the menu states are readable.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "game/Game.h"
#include "game/Toolkit.h"
#include "shells/scripted/HeldKeys.h"

namespace slalom {

class ScriptedToolkit : public Toolkit {
 public:
  // Sized up front, so that no refresh allocates.
  ScriptedToolkit() : screen_(kAreaWidth, kAreaHeight) { lastRefreshed.reserve(4); }

  // The game whose handlers the scripted events call.
  void Attach(Game& game) { game_ = &game; }

  // --- script ---
  void PostKeyDown(int keyCode);
  void PostKeyUp(int keyCode);
  // Posts the releases and presses that turn the keys held from `from` into
  // `to` (see ApplyKeyChanges).
  void PostKeyChanges(HeldKeys from, HeldKeys to);
  // A click on a greyed-out item is dropped, as a real menu would.
  void PostClick(MenuItem item);
  void PostKeyboardLost();
  void PostClose();  // the window's close control
  void Post(std::function<void()> event) { queue_.push_back(std::move(event)); }
  // Runs the queued events as the idle event loop would, and the whole of a
  // run one of them started, until none is left or the program ends.
  void RunPending();
  // Steps the run in progress to its end, as the event loop does.
  void StepTheRun();
  // Lets the queued events run at the start of a countdown frame or a race
  // tick, as the event loop does once the tick's wait is over.
  void PumpEvents();

  // Called at the start of every PumpEvents, before the queued events run:
  // once a tick of the countdown and the race.
  std::function<void()> onPump;
  // Called with the screen after every Refresh.
  std::function<void(const Surface&)> onRefresh;

  // --- observations: what the game told the menus ---
  bool Checked(MenuItem item) const { return checked_[Slot(item)]; }
  bool Enabled(MenuItem item) const { return enabled_[Slot(item)]; }
  int refreshCount = 0;
  // The parts of the window image the last Refresh showed.
  std::vector<Rect> lastRefreshed;
  // The drawing area as the player sees it: what the refreshes showed of
  // the window image, and all of it whenever a handler has returned to the
  // idle event loop (where the window repaints).
  const Surface& screen() const { return screen_; }
  // Whether anyone looks at the screen. When no one does (the simulator,
  // which takes its images from the window image), the refreshes and the
  // idle loop leave it as it stands instead of copying the window into it;
  // everything else, refreshCount and lastRefreshed among it, goes on as
  // before. onRefresh, when set, is then handed that unchanged screen.
  bool screenWatched = true;
  int pumpCount = 0;
  int displayFrames = 0;  // display frames a run waited for
  bool quit = false;

  // --- Toolkit ---
  void Refresh(const Surface& image, std::span<const Rect> changed) override;
  void SetChecked(MenuItem item, bool checked) override { checked_[Slot(item)] = checked; }
  void SetEnabled(MenuItem item, bool enabled) override { enabled_[Slot(item)] = enabled; }
  void Quit() override { quit = true; }
  int DotsPerInchX() const override { return 96; }
  int DotsPerInchY() const override { return 96; }

 private:
  static int Slot(MenuItem item) { return static_cast<int>(item); }
  void RunQueued();
  void Show(const Surface& image, const Rect& part);

  Game* game_ = nullptr;
  Surface screen_;
  std::deque<std::function<void()>> queue_;
  std::array<bool, kMenuItems> checked_ = {};
  std::array<bool, kMenuItems> enabled_ = {true, true, true, true, true, true, true, true, true, true};
};

// Turns the keys held from `from` into `to` through the game's keyboard
// rules. Releases come first, so going from Left to Right never ends with
// a release that stops the new steering.
void ApplyKeyChanges(Game& game, HeldKeys from, HeldKeys to);

}  // namespace slalom
