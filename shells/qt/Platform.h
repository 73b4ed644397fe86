// Which Qt platform the game starts on when the player named none, and
// what of Qt's own start-up settings the game looks at before Qt starts.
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

// Qt's own command-line arguments that choose the window system: they win
// over QT_QPA_PLATFORM and DISPLAY. Empty when not given.
struct QtArguments {
  std::string_view platform;  // -platform NAME
  std::string_view display;   // -display NAME (X11)
  int platformAt = 0;         // where NAME is in argv, when given
};

// Qt reads them with one dash or two, the value as the next argument.
constexpr QtArguments FindQtArguments(int argc, const char* const* argv) {
  QtArguments found;
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view name = argv[i];
    if (name.starts_with("--")) name.remove_prefix(1);
    if (name == "-platform") {
      found.platformAt = ++i;
      found.platform = argv[i];
    } else if (name == "-display") {
      found.display = argv[++i];
    }
  }
  return found;
}

// A scale factor Qt can draw the window at: a finite number above 0 (at 0
// the window has no size at all), and not so large that the window (640
// pixels wide) is past what a window system can show (32767 pixels). Not a
// number fails both comparisons.
inline constexpr double kLargestScaleFactor = 50;
constexpr bool UsableScaleFactor(double factor) {
  return factor > 0 && factor <= kLargestScaleFactor;
}

// XDG_RUNTIME_DIR for Qt, which looks in it once as it starts (for a
// sandbox's flatpak-info). Qt 6.4 creates a folder when the one named is
// missing or unfit (the missing path itself, else /tmp/runtime-USER). The
// game writes no files, so it gives Qt a runtime folder only if a fit one
// exists (a folder of the user's own that only they may enter): the one
// named, else the user's own (`userRuntimeDir` when not empty); else
// kNoFolder, which cannot be made a folder, as both the runtime folder and
// the temporary folder Qt would make one in, while Qt starts.
inline constexpr const char* kNoFolder = "/dev/null";
struct RuntimeDirChoice {
  bool change = false;
  std::string_view value;  // when change
};
constexpr RuntimeDirChoice ChooseRuntimeDir(bool namedIsFit, std::string_view userRuntimeDir) {
  if (namedIsFit) return {};
  if (!userRuntimeDir.empty()) return {true, userRuntimeDir};
  return {true, kNoFolder};
}

}  // namespace slalom
