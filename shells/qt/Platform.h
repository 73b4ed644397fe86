// Which Qt platform the game starts on when the player named none.
#pragma once

#include <string_view>

namespace slalom {

// What to put in QT_QPA_PLATFORM before Qt starts, or nullptr to leave Qt
// its own choice. Qt 6.4 starts on X11 unless told otherwise, also in a
// Wayland session, where it then needs XWayland and aborts without it. In a
// Wayland session (a compositor's socket named, or the session type) the game
// runs on Wayland itself, with X11 as the fallback when no compositor
// answers. A platform the player named (QT_QPA_PLATFORM) is kept.
constexpr const char* PreferredPlatform(std::string_view qpaPlatform, std::string_view waylandDisplay,
                                        std::string_view sessionType) {
  if (!qpaPlatform.empty()) return nullptr;
  if (!waylandDisplay.empty() || sessionType == "wayland") return "wayland;xcb";
  return nullptr;
}

// Wayland lets no window place itself or take the keyboard: the compositor
// places a new window as it maps it and decides which window has the keyboard.
constexpr bool WindowPlacesItself(std::string_view platformName) {
  return !platformName.starts_with("wayland");
}

}  // namespace slalom
