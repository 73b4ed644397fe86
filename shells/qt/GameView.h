// The window's drawing area: shows the game's window image, 640 x 400
// logical pixels, each game pixel a solid block in its palette colour at any
// device pixel ratio.
#pragma once

#include <QList>
#include <QWidget>

#include "display/Surface.h"

namespace slalom {

class GameView : public QWidget {
  Q_OBJECT

 public:
  GameView(const Surface& image, QWidget* parent = nullptr);

  // Shows `image` at once, without waiting for the event loop.
  void ShowNow(const Surface& image);

 signals:
  // The drawing area has the keyboard again: the window became active, or
  // a menu of the window closed.
  void keyboardBack();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  const Surface* image_;
  QList<QRgb> colours_;
};

}  // namespace slalom
