// The toolkit operations on the web page (page.js): its canvas, its menu
// bar and its end. The page owns the loop: it calls the game on its events
// and steps a run from its own timers and animation frames (main.cpp).
#pragma once

#include "game/Toolkit.h"
#include "shells/web/ShownFrame.h"

namespace slalom {

class WebToolkit : public Toolkit {
 public:
  WebToolkit();

  // Converts the pixels of `changed` that differ from what the canvas
  // shows and has the page upload just those rectangles.
  void Refresh(const Surface& image, std::span<const Rect> changed) override;
  void SetChecked(MenuItem item, bool checked) override;
  void SetEnabled(MenuItem item, bool enabled) override;
  // The page stops taking events and says how to play again.
  void Quit() override;
  // A page pixel is 1/96 inch on every screen.
  int DotsPerInchX() const override { return 96; }
  int DotsPerInchY() const override { return 96; }

 private:
  ShownFrame frame_;
};

}  // namespace slalom
