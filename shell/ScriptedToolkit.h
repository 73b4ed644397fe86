// A toolkit for tests and the headless simulator: a clock the caller
// controls, events delivered at the next "let pending events run", every
// refreshed window image offered to an observer, and readable menu states.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

#include "shell/Game.h"
#include "shell/HeldKeys.h"
#include "shell/Toolkit.h"

namespace slalom {

class ScriptedToolkit : public Toolkit {
 public:
  explicit ScriptedToolkit(uint64_t startMs = 0) : now_(startMs) {}

  // The game whose handlers the scripted events call.
  void Attach(Game& game) { game_ = &game; }

  // --- script ---
  void PostKeyDown(int keyCode);
  void PostKeyUp(int keyCode);
  // Posts the releases and presses that turn the keys held from `from` into
  // `to`. Releases come first, so going from Left to Right never ends with a
  // release that stops the new steering.
  void PostKeyChanges(HeldKeys from, HeldKeys to);
  // A click on a disabled item (or on a course item while the course menu
  // is disabled) is dropped, as a real menu would.
  void PostClick(MenuItem item);
  void PostFocusLost();
  void PostClose();  // the window's close control
  void Post(std::function<void()> event) { queue_.push_back(std::move(event)); }
  // Runs the queued events as the idle event loop would, including a run
  // started by `start`, until none is left or the program ends.
  void RunPending();

  // Called at the start of every PumpEvents, before the queued events run.
  std::function<void()> onPump;
  // Called with the window image at every Refresh.
  std::function<void(const Surface&)> onRefresh;

  // --- clock ---
  uint64_t now() const { return now_; }
  void Advance(uint64_t ms) { now_ += ms; }
  // Milliseconds each reading of the counter moves the clock on (polling
  // costs time, so a wait always ends).
  uint64_t readStepMs = 1;

  // --- observations ---
  bool Checked(MenuItem item) const { return checked_[Slot(item)]; }
  bool Enabled(MenuItem item) const { return enabled_[Slot(item)]; }
  int refreshCount = 0;
  int pumpCount = 0;
  uint64_t sleptMs = 0;

  // --- Toolkit ---
  void PumpEvents() override;
  uint64_t Milliseconds() override;
  void Sleep(int ms) override;
  void Refresh(const Surface& image) override;
  void SetChecked(MenuItem item, bool checked) override { checked_[Slot(item)] = checked; }
  void SetEnabled(MenuItem item, bool enabled) override { enabled_[Slot(item)] = enabled; }
  void Quit() override { quitting_ = true; }
  bool Quitting() const override { return quitting_; }
  int DotsPerInchX() const override { return 96; }
  int DotsPerInchY() const override { return 96; }

 private:
  static int Slot(MenuItem item) { return static_cast<int>(item); }
  bool Clickable(MenuItem item) const;
  void Deliver(MenuItem item);
  void RunQueued();

  Game* game_ = nullptr;
  uint64_t now_;
  bool quitting_ = false;
  std::deque<std::function<void()>> queue_;
  std::array<bool, kMenuItems> checked_ = {};
  std::array<bool, kMenuItems> enabled_ = {true, true, true, true, true, true, true, true, true, true};
};

}  // namespace slalom
