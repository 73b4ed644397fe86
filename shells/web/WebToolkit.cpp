#include "shells/web/WebToolkit.h"

#include <emscripten.h>

#include "display/Display.h"

// `Module.slalomPage` is the object page.js hands to the game when it
// starts it.

// clang-format off
EM_JS(void, slalom_show, (const uint8_t* rgba, const int* rects, int count), {
  Module.slalomPage.show(HEAPU8.buffer, rgba, HEAP32.subarray(rects >> 2, (rects >> 2) + count * 4));
});

EM_JS(void, slalom_set_checked, (int item, int checked), {
  Module.slalomPage.setChecked(item, checked !== 0);
});

EM_JS(void, slalom_set_enabled, (int item, int enabled), {
  Module.slalomPage.setEnabled(item, enabled !== 0);
});

EM_JS(void, slalom_ended, (), { Module.slalomPage.ended(); });
// clang-format on

namespace slalom {

static_assert(sizeof(Rect) == 4 * sizeof(int), "the page reads rectangles as four ints");

WebToolkit::WebToolkit() : frame_(kAreaWidth, kAreaHeight) {}

// Every refresh reaches the page, also one that changed nothing: a frame
// of the game is shown even when it looks as the last one did.
void WebToolkit::Refresh(const Surface& image, std::span<const Rect> changed) {
  const std::span<const Rect> dirty = frame_.Refresh(image, changed);
  slalom_show(frame_.Rgba(), reinterpret_cast<const int*>(dirty.data()), static_cast<int>(dirty.size()));
}

void WebToolkit::SetChecked(MenuItem item, bool checked) {
  slalom_set_checked(static_cast<int>(item), checked ? 1 : 0);
}

void WebToolkit::SetEnabled(MenuItem item, bool enabled) {
  slalom_set_enabled(static_cast<int>(item), enabled ? 1 : 0);
}

void WebToolkit::Quit() { slalom_ended(); }

}  // namespace slalom
