// The menu bar's layout: its menus from left to right and the items of
// each, top to bottom. The course menu's title is an item of its own (it is
// greyed out during a run); the game menu's is a caption only. A shell that
// builds its menus from data (the web page) takes them from here.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/Menus.h"

namespace slalom {

struct MenuOfBar {
  std::optional<MenuItem> title;  // the title's own item, if it has one
  std::span<const MenuItem> items;
};

inline constexpr MenuItem kGameMenuItems[] = {MenuItem::Start, MenuItem::HighScore, MenuItem::End};
inline constexpr MenuItem kCourseMenuItems[] = {MenuItem::Course0, MenuItem::Course1, MenuItem::Course2,
                                                MenuItem::Course3, MenuItem::Course4, MenuItem::Course5};
inline constexpr MenuOfBar kMenuBar[] = {{std::nullopt, kGameMenuItems}, {MenuItem::SetC, kCourseMenuItems}};

inline std::string_view TitleCaption(const MenuOfBar& menu) {
  return menu.title ? MenuCaption(*menu.title) : kGameMenuCaption;
}

// Items with a check mark: one course at a time.
constexpr bool IsCheckable(MenuItem item) { return IsCourseItem(item); }

}  // namespace slalom
