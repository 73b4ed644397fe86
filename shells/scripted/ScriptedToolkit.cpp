#include "shells/scripted/ScriptedToolkit.h"

#include "game/Handlers.h"
#include "game/Keyboard.h"

namespace slalom {

namespace {

// Each change as a key code and whether it is a press, in delivery order.
template <typename Deliver>
void ForEachKeyChange(HeldKeys from, HeldKeys to, Deliver deliver) {
  if (from.left && !to.left) deliver(kKeyLeft, false);
  if (from.right && !to.right) deliver(kKeyRight, false);
  if (from.shift && !to.shift) deliver(kKeyShift, false);
  if (!from.shift && to.shift) deliver(kKeyShift, true);
  if (!from.left && to.left) deliver(kKeyLeft, true);
  if (!from.right && to.right) deliver(kKeyRight, true);
}

// A key pressed or let go in the window, as every shell hands it to the
// game's keyboard rules.
void Key(Game& game, int keyCode, bool down) {
  OnKey(game, {.code = keyCode, .down = down, .autoRepeat = false, .place = KeyPlace::Window});
}

}  // namespace

void ApplyKeyChanges(Game& game, HeldKeys from, HeldKeys to) {
  ForEachKeyChange(from, to, [&game](int key, bool down) { Key(game, key, down); });
}

void ScriptedToolkit::PostKeyDown(int keyCode) {
  Post([this, keyCode] { Key(*game_, keyCode, true); });
}

void ScriptedToolkit::PostKeyUp(int keyCode) {
  Post([this, keyCode] { Key(*game_, keyCode, false); });
}

void ScriptedToolkit::PostKeyChanges(HeldKeys from, HeldKeys to) {
  ForEachKeyChange(from, to, [this](int key, bool down) {
    if (down) {
      PostKeyDown(key);
    } else {
      PostKeyUp(key);
    }
  });
}

void ScriptedToolkit::PostClick(MenuItem item) {
  Post([this, item] { OnMenuClick(*game_, item); });
}

void ScriptedToolkit::PostKeyboardLost() {
  Post([this] { OnKeyboardLost(*game_); });
}

void ScriptedToolkit::PostClose() {
  Post([this] { OnEndClick(*game_); });
}

void ScriptedToolkit::RunQueued() {
  while (!queue_.empty() && !quit) {
    auto event = std::move(queue_.front());
    queue_.pop_front();
    event();
  }
}

void ScriptedToolkit::RunPending() {
  while (!queue_.empty() && !quit) {
    auto event = std::move(queue_.front());
    queue_.pop_front();
    event();
    if (game_ == nullptr) continue;
    StepTheRun();
    Show(game_->display.window, WholeOf(game_->display.window));
  }
}

// The clock's waits are sleeps of the scripted clock and a display frame
// comes at once; the events queued meanwhile run before each step, once
// the run says it is due: a tick's work begins with them (PumpEvents).
void ScriptedToolkit::StepTheRun() {
  NextStep next{RunWait::Now};
  while (!quit && RunInProgress(*game_)) {
    switch (next.wait) {
      case RunWait::Tick: game_->clock.SleepUntil(next.at); break;
      case RunWait::DisplayFrame:
        ++displayFrames;
        RunQueued();
        break;
      case RunWait::Now:
      case RunWait::None: PumpEvents(); break;
    }
    if (quit) return;
    next = StepRun(*game_).next;
  }
}

void ScriptedToolkit::PumpEvents() {
  ++pumpCount;
  if (onPump) onPump();
  RunQueued();
}

void ScriptedToolkit::Refresh(const Surface& image, std::span<const Rect> changed) {
  ++refreshCount;
  lastRefreshed.assign(changed.begin(), changed.end());
  for (const Rect& part : changed) Show(image, part);
  if (onRefresh) onRefresh(screen_);
}

// The screen takes on the image's size as a window would; a size change
// shows nothing of the old picture.
void ScriptedToolkit::Show(const Surface& image, const Rect& part) {
  if (!screenWatched) return;
  if (screen_.Width() != image.Width() || screen_.Height() != image.Height()) {
    screen_.Resize(image.Width(), image.Height());
  }
  BitBlt(screen_, part.x, part.y, part.width, part.height, image, part.x, part.y, RasterOp::Copy);
}

}  // namespace slalom
