// Every key event of the program passes here first, wherever Qt is about
// to deliver it: the window's own preview of its keys. The steering keys go
// to the game's keyboard rules, and during a run no key reaches anything
// that could take the keyboard from the game.
#pragma once

#include <QObject>

#include "game/Game.h"

class QKeyEvent;
class QWidget;

namespace slalom {

class KeyRouter : public QObject {
  Q_OBJECT

 public:
  // Watches the keys of `window` and of its menus; installs itself on the
  // application for as long as it lives.
  KeyRouter(Game& game, QWidget& window);
  ~KeyRouter() override;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override;

 private:
  bool Ours(const QWidget* widget) const;
  bool Route(QWidget* target, QKeyEvent* key);

  Game& game_;
  QWidget& window_;
};

// The game's virtual-key code of a Qt key, or 0 for a key the game ignores.
int GameKeyCode(int qtKey);

}  // namespace slalom
