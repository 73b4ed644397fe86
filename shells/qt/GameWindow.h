// The game's one top-level window: caption, menu bar and the drawing area,
// with every menu choice, key and focus change passed to the game's handlers.
#pragma once

#include <QMainWindow>

#include "game/Game.h"
#include "shells/qt/KeyRouter.h"
#include "shells/qt/QtToolkit.h"
#include "shells/qt/RunTimer.h"
#include "shells/qt/WindowGone.h"

class QMenu;

namespace slalom {

class GameView;

class GameWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window and hands its view and menu items to the toolkit.
  // The game's Load runs afterwards, before the window is first shown.
  GameWindow(Game& game, QtToolkit& toolkit);
  ~GameWindow() override;

  // Centres the window on its screen, shows it and gives the drawing area
  // the keyboard (a bare X server has no window manager to do it). On
  // Wayland the compositor places and activates the window instead.
  void ShowCentred();
  void CentreOnScreen();

  GameView& view() { return *view_; }
  RunTimer& runTimer() { return run_; }
  QAction* action(MenuItem item) { return actions_[static_cast<int>(item)]; }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildView();
  void BuildGameMenu();
  void BuildCourseMenu();
  void UseMenuFont();
  void KeepFocusOnView(QMenu* menu);
  void KeyboardBack();
  // Each handler that draws leaves its picture in the image; the view
  // shows it once the handler has returned.
  void AfterHandler();
  QAction* AddItem(QMenu* menu, MenuItem item);
  void Choose(MenuItem item);

  Game& game_;
  QtToolkit& toolkit_;
  GameView* view_ = nullptr;
  MenuActions actions_ = {};
  RunTimer run_{game_, *this, [this] { AfterHandler(); }};
  KeyRouter keys_{game_, *this};
  WindowGone gone_{game_, *this};
};

}  // namespace slalom
