// The toolkit operations on the web page: its queue of events, its canvas
// and its menu bar (page.js). The game's blocking loops stay as they are:
// letting events run and waiting give the thread back to the browser.
#pragma once

#include <cstdint>
#include <vector>

#include "game/Game.h"
#include "game/Toolkit.h"

namespace slalom {

class WebToolkit : public Toolkit {
 public:
  void Attach(Game& game) { game_ = &game; }

  // The page's event loop: shows the window image, then sleeps until the
  // page posts an event and runs it, until the end item. A run started by
  // ｽﾀｰﾄ is one event of this loop, started from the browser's own loop.
  void RunEventLoop();

  // Yields to the browser, then runs every event it queued meanwhile.
  void PumpEvents() override;
  // The canvas takes whole images: every refresh puts all of it there.
  void Refresh(const Surface& image, std::span<const Rect> changed) override;
  void SetChecked(MenuItem item, bool checked) override;
  void SetEnabled(MenuItem item, bool enabled) override;
  void Quit() override { quit_ = true; }
  // A page pixel is 1/96 inch on every screen.
  int DotsPerInchX() const override { return 96; }
  int DotsPerInchY() const override { return 96; }

 private:
  // Runs one queued event; false when the queue is empty.
  bool RunNextEvent();

  Game* game_ = nullptr;
  bool quit_ = false;
  std::vector<uint8_t> rgba_;
};

}  // namespace slalom
