/*
 * Carries C++ calls over to the page's JavaScript object, with a thin wrapper for each. The EM_JS
 * calls run straight through and return, while the EM_ASYNC_JS ones suspend the C++ caller until
 * their promise settles, so the browser can do other work meanwhile.
 */
#include "shells/web/Page.h"

#include <emscripten.h>

// `Module.slalomPage` is the object page.js hands to the game when it
// starts it.

// clang-format off
EM_JS(int, slalom_take_event, (), { return Module.slalomPage.takeEvent(); });

EM_ASYNC_JS(void, slalom_wait_for_event, (), {
  await new Promise((resolve) => Module.slalomPage.whenPosted(resolve));
});

EM_ASYNC_JS(void, slalom_yield, (), { await Module.slalomPage.nextTurn(); });

// The subarray is a view of the wasm memory, not a copy, so the pixels must stay in place while
// show reads them. At four bytes a pixel, 640 x 400 takes 1024000 bytes.
EM_ASYNC_JS(void, slalom_show, (const uint8_t* rgba, int bytes), {
  Module.slalomPage.show(HEAPU8.subarray(rgba, rgba + bytes));
  await Module.slalomPage.nextTurn();
});

EM_JS(void, slalom_set_checked, (int item, int checked), {
  Module.slalomPage.setChecked(item, checked !== 0);
});

EM_JS(void, slalom_set_enabled, (int item, int enabled), {
  Module.slalomPage.setEnabled(item, enabled !== 0);
});

EM_JS(void, slalom_ended, (), { Module.slalomPage.ended(); });
// clang-format on

namespace slalom::page {

int TakeEvent() { return slalom_take_event(); }
void WaitForEvent() { slalom_wait_for_event(); }
void Yield() { slalom_yield(); }
void Show(const uint8_t* rgba, int bytes) { slalom_show(rgba, bytes); }
void SetChecked(int item, bool checked) { slalom_set_checked(item, checked ? 1 : 0); }
void SetEnabled(int item, bool enabled) { slalom_set_enabled(item, enabled ? 1 : 0); }
void Ended() { slalom_ended(); }

}  // namespace slalom::page
