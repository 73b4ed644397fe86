// What the goal's wipe costs a bare X client, the floor under the game's
// window: 125 steps of two white columns of 400 pixels on a 640 x 400
// window, in one of three ways, and the client's CPU time printed (the X
// server's is read from outside, bench/x_wipe_cost.sh):
//
//   paced    the client wakes once a display frame (17 ms) and puts the
//            step's two columns, as the game does;
//   await    all steps sent at once, each behind a SYNC Await on the
//            server's millisecond clock (SERVERTIME), so that the server
//            paces them;
//   present  all steps sent at once as Present requests of one pixmap,
//            each with its columns as the update region, on successive
//            frames of the window's screen.
//
//   bench_x_wipe paced|await|present
//     client_cpu_ms 12.8 wall_ms 2152
//
// The game hands its wipe over as `present` does (shells/qt/XFrameQueue).
#include <poll.h>
#include <xcb/present.h>
#include <xcb/sync.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string_view>

namespace {

constexpr int kSteps = 125;
constexpr int kFrameMs = 17;
constexpr uint16_t kRows = 400;

double Ms(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Free {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

// The step's two strokes, as the goal draws them.
std::array<xcb_rectangle_t, 2> Columns(int step) {
  return {{{static_cast<int16_t>(4 * step), 0, 1, kRows}, {static_cast<int16_t>(498 - 4 * step), 0, 1, kRows}}};
}

// A round trip: everything sent before it has been handled.
void Sync(xcb_connection_t* c) { Reply<xcb_get_input_focus_reply_t>(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

void Paced(xcb_connection_t* c, xcb_window_t window, xcb_gcontext_t gc) {
  static std::array<uint32_t, kRows> white;
  white.fill(0xFFFFFF);
  for (int step = 0; step < kSteps; ++step) {
    poll(nullptr, 0, kFrameMs);
    for (const xcb_rectangle_t& r : Columns(step)) {
      xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, 1, kRows, r.x, 0, 0, 24, sizeof white,
                    reinterpret_cast<const uint8_t*>(white.data()));
    }
    xcb_flush(c);
  }
  Sync(c);
}

// The counter's entries are padded to four bytes each, which xcb's iterator
// over them does not follow: they are walked by hand.
xcb_sync_counter_t ServerTime(xcb_connection_t* c) {
  Reply<xcb_sync_initialize_reply_t>(xcb_sync_initialize_reply(c, xcb_sync_initialize(c, 3, 1), nullptr));
  Reply<xcb_sync_list_system_counters_reply_t> list(
      xcb_sync_list_system_counters_reply(c, xcb_sync_list_system_counters(c), nullptr));
  if (!list) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(list.get() + 1);
  for (uint32_t i = 0; i < list->counters_len; ++i) {
    xcb_sync_counter_t id;
    uint16_t length;
    std::memcpy(&id, p, sizeof id);
    std::memcpy(&length, p + 12, sizeof length);
    if (std::string_view(reinterpret_cast<const char*>(p + 14), length) == "SERVERTIME") return id;
    p += (14 + length + 3) & ~3u;
  }
  return 0;
}

bool Await(xcb_connection_t* c, xcb_window_t window, xcb_gcontext_t gc) {
  const xcb_sync_counter_t clock = ServerTime(c);
  if (clock == 0) return false;
  Reply<xcb_sync_query_counter_reply_t> now(xcb_sync_query_counter_reply(c, xcb_sync_query_counter(c, clock), nullptr));
  const int64_t start = static_cast<int64_t>(static_cast<uint64_t>(now->counter_value.hi) << 32 | now->counter_value.lo);
  for (int step = 0; step < kSteps; ++step) {
    const int64_t at = start + static_cast<int64_t>(kFrameMs) * (step + 1);
    const xcb_sync_waitcondition_t due = {
        {clock, XCB_SYNC_VALUETYPE_ABSOLUTE, {static_cast<int32_t>(at >> 32), static_cast<uint32_t>(at)},
         XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON},
        {0, 0}};
    xcb_sync_await(c, 1, &due);
    const auto columns = Columns(step);
    xcb_poly_fill_rectangle(c, window, gc, columns.size(), columns.data());
  }
  Sync(c);
  return true;
}

// The frame the window's screen shows now, from a Present notify.
uint64_t CurrentFrame(xcb_connection_t* c, xcb_window_t window, xcb_special_event_t* events) {
  xcb_present_notify_msc(c, window, 0, 0, 0, 0);
  xcb_flush(c);
  std::unique_ptr<xcb_generic_event_t, Free> event(xcb_wait_for_special_event(c, events));
  return event ? reinterpret_cast<xcb_present_complete_notify_event_t*>(event.get())->msc : 0;
}

bool Present(xcb_connection_t* c, xcb_window_t window, xcb_gcontext_t gc) {
  if (!xcb_get_extension_data(c, &xcb_present_id)->present || !xcb_get_extension_data(c, &xcb_xfixes_id)->present) {
    return false;
  }
  Reply<xcb_present_query_version_reply_t>(xcb_present_query_version_reply(c, xcb_present_query_version(c, 1, 2), nullptr));
  Reply<xcb_xfixes_query_version_reply_t>(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
  // The final picture: every step's columns, which no later step covers.
  const xcb_pixmap_t picture = xcb_generate_id(c);
  xcb_create_pixmap(c, 24, picture, window, 640, kRows);
  const xcb_rectangle_t all = {0, 0, 640, kRows};
  xcb_poly_fill_rectangle(c, picture, gc, 1, &all);
  const uint32_t events = xcb_generate_id(c);
  xcb_special_event_t* const queue = xcb_register_for_special_xge(c, &xcb_present_id, events, nullptr);
  xcb_present_select_input(c, events, window, XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY);
  const uint64_t first = CurrentFrame(c, window, queue) + 1;
  // No notify for each step: only the last frame's is awaited.
  xcb_present_select_input(c, events, window, 0);
  const xcb_xfixes_region_t region = xcb_generate_id(c);
  xcb_xfixes_create_region(c, region, 0, nullptr);
  for (int step = 0; step < kSteps; ++step) {
    const auto columns = Columns(step);
    xcb_xfixes_set_region(c, region, columns.size(), columns.data());
    xcb_present_pixmap(c, window, picture, static_cast<uint32_t>(step), region, region, 0, 0, 0, 0, 0,
                       XCB_PRESENT_OPTION_NONE, first + step, 0, 0, 0, nullptr);
  }
  xcb_flush(c);
  // The last step is on the screen once its frame has gone by.
  poll(nullptr, 0, kSteps * 1000 / 60 + 100);
  xcb_xfixes_destroy_region(c, region);
  xcb_free_pixmap(c, picture);
  xcb_unregister_for_special_event(c, queue);
  Sync(c);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view way = argc > 1 ? argv[1] : "";
  xcb_connection_t* const c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return std::fprintf(stderr, "no X server\n"), 1;
  const xcb_screen_t* const screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  const uint32_t background = screen->black_pixel;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 640, kRows, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
  xcb_map_window(c, window);
  const xcb_gcontext_t gc = xcb_generate_id(c);
  const std::array<uint32_t, 2> values = {0xFFFFFF, 0};
  xcb_create_gc(c, gc, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values.data());
  Sync(c);
  // The window settles on the screen first.
  poll(nullptr, 0, 500);
  const double cpu = Ms(CLOCK_PROCESS_CPUTIME_ID), wall = Ms(CLOCK_MONOTONIC);
  bool done = false;
  if (way == "paced") Paced(c, window, gc), done = true;
  if (way == "await") done = Await(c, window, gc);
  if (way == "present") done = Present(c, window, gc);
  if (!done) return std::fprintf(stderr, "no way '%s' (paced, await or present), or the server does not offer it\n", way.data()), 2;
  std::printf("client_cpu_ms %.2f wall_ms %.0f\n", Ms(CLOCK_PROCESS_CPUTIME_ID) - cpu, Ms(CLOCK_MONOTONIC) - wall);
  xcb_disconnect(c);
  return 0;
}
