// The window's drawing area: shows the game's window image, 640 x 400
// logical pixels, each game pixel a solid block in its palette colour at any
// device pixel ratio.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "display/Surface.h"
#include "game/Toolkit.h"

namespace slalom {

class GameView : public QWidget {
  Q_OBJECT

 public:
  GameView(const Surface& image, QWidget* parent = nullptr);

  // Shows the parts `changed` of `image` at once, without waiting for the
  // event loop: repaints only the pixels in them that differ from what the
  // screen shows, joined into a few rectangles.
  void ShowNow(const Surface& image, std::span<const Rect> changed);

 signals:
  // The drawing area has the keyboard again: the window became active, or
  // a menu of the window closed.
  void keyboardBack();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // Brings `part` of the shown picture up to date with the game's image,
  // converting only the pixels that differ from what it holds; returns
  // the rectangles that hold every pixel it changed.
  QRegion Convert(const QRect& part);

  const Surface* image_;
  // The game's image in the window's own 32-bit format: drawing it needs no
  // conversion, so none of Qt's slower (and threaded) paths.
  QImage shown_;
  // The palette indexes shown_ holds. Every pixel converted is painted
  // before the event loop runs again, so this is also what the screen
  // shows once it has been painted at all.
  std::vector<uint8_t> shownIndexes_;
  std::array<QRgb, kPaletteRgb.size()> colours_;
  // What ShowNow has just converted and now repaints: no need to compare
  // it again when its paint comes.
  QRegion converted_;
};

}  // namespace slalom
