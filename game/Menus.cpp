#include "game/Menus.h"

#include "game/Toolkit.h"

namespace slalom {

std::string_view MenuCaption(MenuItem item) {
  static constexpr std::array<std::string_view, kMenuItems> kCaptions = {
      "ｽﾀｰﾄ", "ﾊｲｽｺｱ", "終了", "ｺｰｽ", "ｺｰｽ1", "ｺｰｽ2", "ｺｰｽ3", "ｺｰｽ4", "ｺｰｽ5", "ｺｰｽ6"};
  return kCaptions[static_cast<int>(item)];
}

MenuState::MenuState() { enabled_.fill(true); }

bool MenuState::Enabled(MenuItem item) const {
  return enabled_[Slot(item)] && (!IsCourseItem(item) || enabled_[Slot(MenuItem::SetC)]);
}

void MenuState::SetChecked(Toolkit& toolkit, MenuItem item, bool checked) {
  checked_[Slot(item)] = checked;
  toolkit.SetChecked(item, checked);
}

void MenuState::SetEnabled(Toolkit& toolkit, MenuItem item, bool enabled) {
  enabled_[Slot(item)] = enabled;
  toolkit.SetEnabled(item, Enabled(item));
  if (item != MenuItem::SetC) return;
  // The course items follow their menu, so that not even a shortcut or a
  // triggered action can reach the course handler during a run.
  for (int n = 0; n < kCourseItems; ++n) toolkit.SetEnabled(CourseItem(n), Enabled(CourseItem(n)));
}

void MenuState::SetIdle(Toolkit& toolkit, bool idle) {
  SetEnabled(toolkit, MenuItem::Start, idle);
  SetEnabled(toolkit, MenuItem::HighScore, idle);
  SetEnabled(toolkit, MenuItem::SetC, idle);
}

}  // namespace slalom
