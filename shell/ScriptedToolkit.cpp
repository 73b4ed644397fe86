/*
 * Queues handler calls and runs them in posting order on the attached game. The Post methods only
 * store closures, which PumpEvents or RunPending later runs, so Attach must come before the first
 * of them runs. A posted start plays its whole run inside one event, and the run's own PumpEvents
 * calls take further events from the same queue.
 */
#include "shell/ScriptedToolkit.h"

#include "shell/FrmSnow.h"

namespace slalom {

void ScriptedToolkit::PostKeyDown(int keyCode) {
  Post([this, keyCode] { OnKeyDown(*game_, keyCode); });
}

void ScriptedToolkit::PostKeyUp(int keyCode) {
  Post([this, keyCode] { OnKeyUp(*game_, keyCode); });
}

void ScriptedToolkit::PostKeyChanges(HeldKeys from, HeldKeys to) {
  if (from.left && !to.left) PostKeyUp(kKeyLeft);
  if (from.right && !to.right) PostKeyUp(kKeyRight);
  if (from.shift && !to.shift) PostKeyUp(kKeyShift);
  if (!from.shift && to.shift) PostKeyDown(kKeyShift);
  if (!from.left && to.left) PostKeyDown(kKeyLeft);
  if (!from.right && to.right) PostKeyDown(kKeyRight);
}

void ScriptedToolkit::PostClick(MenuItem item) {
  Post([this, item] {
    // Checked when the event runs, not when posted, so earlier events in the queue can still
    // disable the item.
    if (Clickable(item)) Deliver(item);
  });
}

void ScriptedToolkit::PostFocusLost() {
  Post([this] { OnFocusLost(*game_); });
}

void ScriptedToolkit::PostClose() {
  Post([this] { OnEndClick(*game_); });
}

bool ScriptedToolkit::Clickable(MenuItem item) const {
  if (!Enabled(item)) return false;
  // Course items come last in MenuItem, from slot 4 on; Course3 is slot 7, which Deliver turns
  // into index 3.
  const bool courseItem = Slot(item) >= Slot(MenuItem::Course0);
  return !courseItem || Enabled(MenuItem::SetC);
}

void ScriptedToolkit::Deliver(MenuItem item) {
  switch (item) {
    case MenuItem::Start: OnStartClick(*game_); break;
    case MenuItem::HScore: OnHscoreClick(*game_); break;
    case MenuItem::End: OnEndClick(*game_); break;
    case MenuItem::SetC: break;  // opens the course menu; nothing to do
    default: OnCourseClick(*game_, Slot(item) - Slot(MenuItem::Course0)); break;
  }
}

void ScriptedToolkit::RunQueued() {
  while (!queue_.empty() && !quitting_) {
    auto event = std::move(queue_.front());
    // Removed before it runs, because the event may pump and re-enter this loop, which would
    // otherwise run it again.
    queue_.pop_front();
    event();
  }
}

void ScriptedToolkit::RunPending() { RunQueued(); }

void ScriptedToolkit::PumpEvents() {
  ++pumpCount;
  if (onPump) onPump();
  RunQueued();
}

uint64_t ScriptedToolkit::Milliseconds() {
  const uint64_t reading = now_;
  now_ += readStepMs;
  return reading;
}

void ScriptedToolkit::Sleep(int ms) {
  if (ms <= 0) return;
  now_ += static_cast<uint64_t>(ms);
  sleptMs += static_cast<uint64_t>(ms);
}

void ScriptedToolkit::Refresh(const Surface& image) {
  ++refreshCount;
  if (onRefresh) onRefresh(image);
}

}  // namespace slalom
