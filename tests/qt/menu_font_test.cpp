#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <sstream>

#include "WindowFixture.h"
#include "shells/qt/MenuFont.h"

namespace slalom {
namespace {

using MenuFontTest = WindowTest;

// The menu bar and every menu, each a window of its own, in IPAGothic.
// Also run under a Japanese locale (qt_menu_font_ja), where Qt gives the
// font's family its Japanese name.
TEST_F(MenuFontTest, BarAndEveryMenuInIPAGothicAtItsSize) {
  std::vector<QWidget*> widgets = {window.menuBar()};
  for (QAction* entry : window.menuBar()->actions()) widgets.push_back(entry->menu());
  ASSERT_EQ(widgets.size(), 3u);
  for (QWidget* w : widgets) {
    ASSERT_NE(w, nullptr);
    SCOPED_TRACE(w->metaObject()->className());
    EXPECT_EQ(UsesMenuFont(w->font()), true);
    EXPECT_EQ(QFontInfo(w->font()).pixelSize(), kMenuFontPixels);
  }
}

TEST(MenuFontReport, SilentWhenTheFontIsThere) {
  TestApp();
  std::ostringstream err;
  EXPECT_FALSE(ReportMissingMenuFont(MenuFont(), err));
  EXPECT_EQ(err.str(), "");
}

TEST(MenuFontReport, OneLineNamingThePackageWhenItIsMissing) {
  TestApp();
  QFont missing(QStringLiteral("No Such Family Anywhere"));
  missing.setPixelSize(kMenuFontPixels);
  std::ostringstream err;
  EXPECT_TRUE(ReportMissingMenuFont(missing, err));
  const std::string line = err.str();
  EXPECT_NE(line.find("fonts-ipafont-gothic"), std::string::npos) << line;
  EXPECT_NE(line.find(kMenuFontFamily), std::string::npos) << line;
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
}

}  // namespace
}  // namespace slalom
