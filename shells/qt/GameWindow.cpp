#include "shells/qt/GameWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <iostream>

#include "game/Centring.h"
#include "game/Handlers.h"
#include "game/Keyboard.h"
#include "shells/qt/GameView.h"
#include "shells/qt/MenuBarStyle.h"
#include "shells/qt/MenuFont.h"
#include "shells/qt/Platform.h"

namespace slalom {

namespace {

QString Caption(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

GameWindow::GameWindow(Game& game, QtToolkit& toolkit) : game_(game), toolkit_(toolkit) {
  setWindowTitle(QString::fromUtf8(kGameTitle));
  menuBar()->setStyle(MenuBarStyle::Instance());
  BuildView();
  BuildGameMenu();
  BuildCourseMenu();
  UseMenuFont();
  toolkit_.Attach(*view_, actions_);
}

// The children outlive this part of the window; the view may still take
// the keyboard as they go, which must no longer reach the game.
GameWindow::~GameWindow() { view_->disconnect(this); }

void GameWindow::BuildView() {
  // The drawing area keeps its size at the top-left however the frame is
  // resized.
  auto* area = new QWidget(this);
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new GameView(game_.display.window, area);
  layout->addWidget(view_, 0, Qt::AlignLeft | Qt::AlignTop);
  setCentralWidget(area);
  connect(view_, &GameView::keyboardBack, this, &GameWindow::KeyboardBack);
  run_.QueueFramesWith(view_);
  view_->setFocus();
}

QAction* GameWindow::AddItem(QMenu* menu, MenuItem item) {
  QAction* action = menu->addAction(Caption(MenuCaption(item)));
  connect(action, &QAction::triggered, this, [this, item] { Choose(item); });
  actions_[static_cast<int>(item)] = action;
  return action;
}

void GameWindow::BuildGameMenu() {
  QMenu* game = menuBar()->addMenu(Caption(kGameMenuCaption));
  for (MenuItem item : {MenuItem::Start, MenuItem::HighScore, MenuItem::End}) AddItem(game, item);
  KeepFocusOnView(game);
}

// Plain checkable items, not an exclusive group: they draw a check mark
// rather than a radio dot, and the game itself moves the mark.
void GameWindow::BuildCourseMenu() {
  QMenu* setc = menuBar()->addMenu(Caption(MenuCaption(MenuItem::SetC)));
  actions_[static_cast<int>(MenuItem::SetC)] = setc->menuAction();
  for (int n = 0; n < kCourseItems; ++n) AddItem(setc, CourseItem(n))->setCheckable(true);
  KeepFocusOnView(setc);
}

// Each menu is a window of its own and takes no font from the menu bar.
void GameWindow::UseMenuFont() {
  const QFont font = MenuFont();
  menuBar()->setFont(font);
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setFont(font);
  ReportMissingMenuFont(font, std::cerr);
}

// A menu closed with Escape leaves the keyboard with the menu bar, where the
// arrow keys would move between menus instead of steering. The menu bar
// takes the keyboard after the menu has hidden, so the view takes it back
// from the event loop.
void GameWindow::KeepFocusOnView(QMenu* menu) {
  GameView* view = view_;
  connect(menu, &QMenu::aboutToHide, view, [view] {
    QTimer::singleShot(0, view, [view] { view->setFocus(); });
  });
}

// Qt has already toggled a clicked course item, unchecking it if it was the
// checked one; the game's handler sets both marks again. ｽﾀｰﾄ begins a run
// whose steps the run timer takes; the run starts with the keyboard on the
// drawing area, wherever it was.
void GameWindow::Choose(MenuItem item) {
  const bool runBegan = OnMenuClick(game_, item);
  if (game_.ended) return;
  if (runBegan) {
    view_->setFocus();
    return run_.Begin();
  }
  AfterHandler();
}

// Only what the handler changed is repainted.
void GameWindow::AfterHandler() { toolkit_.RefreshAll(game_.display.window); }

void GameWindow::CentreOnScreen() {
  const QRect screen = this->screen()->geometry();
  const QSize outer = frameGeometry().size();
  move(screen.x() + CentreOffset(screen.width(), outer.width()),
       screen.y() + CentreOffset(screen.height(), outer.height()));
}

void GameWindow::ShowCentred() {
  adjustSize();
  const bool placesItself = WindowPlacesItself(QGuiApplication::platformName().toStdString());
  if (placesItself) CentreOnScreen();
  show();
  if (placesItself) {
    // The frame's size is known only once the window is shown.
    CentreOnScreen();
    activateWindow();
  }
  view_->setFocus();
}

// Our own menus are part of the window: the keys stay as they were while
// one is open, and the router sees the keys released in it. Only another
// window can take the keyboard away.
void GameWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    KeyboardBack();
  } else {
    OnKeyboardLost(game_);
  }
}

// Shift does not auto-repeat: only the keyboard's real state tells whether
// it went down or up while the keyboard was elsewhere.
void GameWindow::KeyboardBack() {
  const bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
  OnKeyboardBack(game_, shift);
}

void GameWindow::closeEvent(QCloseEvent* event) {
  if (!game_.ended) OnEndClick(game_);
  event->accept();
}

}  // namespace slalom
