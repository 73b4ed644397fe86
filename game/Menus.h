// The menu bar as the game sees it: its captions, its check marks and which
// items can be chosen. Every shell builds its menus from these and asks
// here before it delivers a click.
#pragma once

#include <array>
#include <string_view>

namespace slalom {

enum class MenuItem { Start, HighScore, End, SetC, Course0, Course1, Course2, Course3, Course4, Course5 };
inline constexpr int kMenuItems = 10;
inline constexpr int kCourseItems = 6;
constexpr MenuItem CourseItem(int n) { return static_cast<MenuItem>(static_cast<int>(MenuItem::Course0) + n); }
constexpr bool IsCourseItem(MenuItem item) { return item >= MenuItem::Course0; }
constexpr int CourseIndex(MenuItem item) {
  return static_cast<int>(item) - static_cast<int>(MenuItem::Course0);
}

// The game menu's caption; the course menu's is MenuCaption(SetC).
inline constexpr std::string_view kGameMenuCaption = "ｹﾞｰﾑ";
// "ｽﾀｰﾄ", "ﾊｲｽｺｱ", "終了", "ｺｰｽ", "ｺｰｽ1" ... "ｺｰｽ6".
std::string_view MenuCaption(MenuItem item);

class Toolkit;

// What the game has set on each item. A course item can be chosen only while
// its menu is enabled too; the shells are told each item's resulting state.
class MenuState {
 public:
  MenuState();
  bool Checked(MenuItem item) const { return checked_[Slot(item)]; }
  // Whether a click on the item reaches the game.
  bool Enabled(MenuItem item) const;

  void SetChecked(Toolkit& toolkit, MenuItem item, bool checked);
  void SetEnabled(Toolkit& toolkit, MenuItem item, bool enabled);
  // Start, HighScore and the course menu: greyed out for the whole of a run.
  void SetIdle(Toolkit& toolkit, bool idle);

 private:
  static int Slot(MenuItem item) { return static_cast<int>(item); }
  std::array<bool, kMenuItems> checked_{};
  std::array<bool, kMenuItems> enabled_{};
};

}  // namespace slalom
