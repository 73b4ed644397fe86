// A weston module for the tests: a seat with a keyboard and a mouse, driven
// by commands read from a FIFO (its path in SLALOM_WESTON_INPUT), one a line:
//   key CODE down|up   a key by its Linux input code (105 Left, 106 Right,
//                      42 Left Shift, 28 Enter, 103 Up, 108 Down, 1 Escape)
//   click X Y          moves the pointer to X, Y on the screen and clicks
//                      the left button there
//   move X Y           moves the pointer only
//   focus TITLE|none   gives the keyboard to the window of that caption, or
//                      to no window, as a click on another window would
//   close TITLE        asks each window of that caption to close, as the
//                      close control of a compositor's title bar does
// Created before the game's window maps, the seat is the one the desktop
// shell hands the new window's keyboard focus to.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" {
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

// Input entry points libweston 10 exports for its back ends; their
// declarations are in a header it does not install.
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec, const char* name);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
int weston_seat_init_pointer(struct weston_seat* seat);
void notify_motion_absolute(struct weston_seat* seat, const struct timespec* time, double x, double y);
void notify_button(struct weston_seat* seat, const struct timespec* time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_pointer_frame(struct weston_seat* seat);
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);
}

namespace {

struct Input {
  weston_compositor* compositor = nullptr;
  weston_seat seat = {};
  std::string pending;
};

void Key(Input& input, unsigned code, bool down) {
  timespec now;
  weston_compositor_get_time(&now);
  notify_key(&input.seat, &now, code,
             down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED,
             STATE_UPDATE_AUTOMATIC);
}

constexpr int32_t kLeftButton = 0x110;  // BTN_LEFT

void Move(Input& input, double x, double y) {
  timespec now;
  weston_compositor_get_time(&now);
  notify_motion_absolute(&input.seat, &now, x, y);
  notify_pointer_frame(&input.seat);
}

void Click(Input& input) {
  for (auto state : {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
    timespec now;
    weston_compositor_get_time(&now);
    notify_button(&input.seat, &now, kLeftButton, state);
    notify_pointer_frame(&input.seat);
  }
}

// The windows on the screen with that caption.
template <typename Each>
void ForWindows(Input& input, const std::string& title, Each each) {
  weston_view* view;
  wl_list_for_each(view, &input.compositor->view_list, link) {
    if (!weston_surface_is_desktop_surface(view->surface)) continue;
    weston_desktop_surface* window = weston_surface_get_desktop_surface(view->surface);
    const char* caption = weston_desktop_surface_get_title(window);
    if (caption && title == caption) each(window);
  }
}

// The desktop shell follows the keyboard: the window that loses it is
// shown inactive, the one that gets it active.
void Focus(Input& input, const std::string& title) {
  weston_surface* target = nullptr;
  ForWindows(input, title,
             [&](weston_desktop_surface* window) { target = weston_desktop_surface_get_surface(window); });
  if (!target && title != "none") weston_log("weston_input: no window captioned %s\n", title.c_str());
  weston_seat_set_keyboard_focus(&input.seat, target);
}

void Close(Input& input, const std::string& title) {
  ForWindows(input, title, [](weston_desktop_surface* window) { weston_desktop_surface_close(window); });
}

void Run(Input& input, const std::string& line) {
  char verb[16] = "", arg[16] = "";
  unsigned code = 0;
  double x = 0, y = 0;
  if (std::sscanf(line.c_str(), "key %u %15s", &code, arg) == 2) {
    Key(input, code, std::strcmp(arg, "down") == 0);
  } else if (std::sscanf(line.c_str(), "click %lf %lf", &x, &y) == 2) {
    Move(input, x, y);
    Click(input);
  } else if (std::sscanf(line.c_str(), "move %lf %lf", &x, &y) == 2) {
    Move(input, x, y);
  } else if (line.rfind("focus ", 0) == 0) {
    Focus(input, line.substr(6));
  } else if (line.rfind("close ", 0) == 0) {
    Close(input, line.substr(6));
  } else if (std::sscanf(line.c_str(), "%15s", verb) == 1) {
    weston_log("weston_input: unknown command: %s\n", line.c_str());
  }
}

int OnReadable(int fd, uint32_t, void* data) {
  auto& input = *static_cast<Input*>(data);
  char buffer[512];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) input.pending.append(buffer, n);
  for (size_t end; (end = input.pending.find('\n')) != std::string::npos;) {
    Run(input, input.pending.substr(0, end));
    input.pending.erase(0, end + 1);
  }
  return 0;
}

}  // namespace

extern "C" WL_EXPORT int wet_module_init(weston_compositor* compositor, int*, char**) {
  const char* path = std::getenv("SLALOM_WESTON_INPUT");
  if (!path) {
    weston_log("weston_input: SLALOM_WESTON_INPUT is not set\n");
    return -1;
  }
  // Opened for writing too, so that the FIFO never reads as ended between
  // two writers.
  int fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    weston_log("weston_input: cannot open %s\n", path);
    return -1;
  }
  // No key repeat, as on the tests' X servers (Xvfb -r). A client repeats a
  // held key itself (weston's default: 40 a second after 400 ms), and a key
  // held from before a menu opens then repeats into the menu: Right moves it
  // to the next title every 25 ms, and on a busy machine before the test's
  // keys have picked the item. Held means held here.
  compositor->kb_repeat_rate = 0;
  auto* input = new Input;
  input->compositor = compositor;
  weston_seat_init(&input->seat, compositor, "test-seat");
  if (weston_seat_init_keyboard(&input->seat, nullptr) < 0 || weston_seat_init_pointer(&input->seat) < 0) {
    weston_log("weston_input: no keyboard or pointer for the seat\n");
    return -1;
  }
  wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), fd, WL_EVENT_READABLE,
                       OnReadable, input);
  return 0;
}
