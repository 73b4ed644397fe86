#include "shells/web/WebToolkit.h"

#include "display/Palette.h"
#include "shells/web/Page.h"
#include "shells/web/PageEvents.h"

namespace slalom {

void WebToolkit::RunEventLoop() {
  RefreshAll(game_->display.window);
  while (!quit_) {
    const int code = page::TakeEvent();
    if (code < 0) {
      page::WaitForEvent();
      continue;
    }
    const auto event = DecodePageEvent(code);
    if (!event) continue;
    DeliverPageEvent(*game_, *event);
    // The window repaints from its image when a menu's handler returns.
    if (event->kind == PageEventKind::Click && !quit_) RefreshAll(game_->display.window);
  }
  page::Ended();
}

void WebToolkit::PumpEvents() {
  page::Yield();
  while (!quit_ && RunNextEvent()) {
  }
}

bool WebToolkit::RunNextEvent() {
  const int code = page::TakeEvent();
  if (code < 0) return false;
  if (const auto event = DecodePageEvent(code)) DeliverPageEvent(*game_, *event);
  return true;
}

void WebToolkit::Refresh(const Surface& image, std::span<const Rect>) {
  rgba_.resize(image.Pixels().size() * 4);
  uint8_t* out = rgba_.data();
  for (const uint8_t index : image.Pixels()) {
    const uint32_t rgb = kPaletteRgb[index & 15];
    *out++ = static_cast<uint8_t>(rgb >> 16);
    *out++ = static_cast<uint8_t>(rgb >> 8);
    *out++ = static_cast<uint8_t>(rgb);
    *out++ = 0xFF;
  }
  page::Show(rgba_.data(), static_cast<int>(rgba_.size()));
}

void WebToolkit::SetChecked(MenuItem item, bool checked) {
  page::SetChecked(static_cast<int>(item), checked);
}

void WebToolkit::SetEnabled(MenuItem item, bool enabled) {
  page::SetEnabled(static_cast<int>(item), enabled);
}

}  // namespace slalom
