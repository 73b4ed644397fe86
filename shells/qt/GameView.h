// The window's drawing area: shows the game's window image, 640 x 400
// logical pixels, each game pixel a solid block in its palette colour at any
// device pixel ratio.
#pragma once

#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "display/Surface.h"
#include "game/Toolkit.h"
#include "shells/qt/RunTimer.h"

class QBackingStore;
class QImage;
class QWindow;
class QPainter;

namespace slalom {

class XFrameQueue;
class XWindowPut;

class GameView : public QWidget, public FramesAhead {
  Q_OBJECT

 public:
  GameView(const Surface& image, QWidget* parent = nullptr);
  ~GameView() override;

  // Shows the parts `changed` of `image` at once, without waiting for the
  // event loop: repaints only the pixels in them that differ from what the
  // screen shows, joined into a few rectangles.
  void ShowNow(const Surface& image, std::span<const Rect> changed);

  // On X with Present, refreshes can be handed to the X server ahead of
  // their display frames (XFrameQueue).
  bool FramesAheadReady(std::chrono::milliseconds frameInterval) override;
  void BeginFramesAhead() override;
  int SendFramesAhead(std::chrono::milliseconds frameInterval) override;
  // Whether a frame handed over may not be on the screen yet.
  bool FramesAheadWaiting();

 signals:
  // The drawing area has the keyboard again: the window became active, or
  // a menu of the window closed.
  void keyboardBack();
  // `part` of the drawing area (in its own coordinates) has just been
  // painted into the window from the game's image.
  void repainted(const QRegion& part);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The pixels of `part` that differ from what the window holds, joined
  // into a few rectangles; the runs of them are added to runs_.
  QRegion Differs(const QRect& part);
  // Paints `region` straight into the window's backing store and puts it
  // on the screen, without a paint event; false when the backing store
  // cannot take it that way (not on the screen yet, an odd pixel format or
  // scale), and nothing was painted.
  // The window's backing store when the view writes into it and it is on
  // the screen at the window's size; null otherwise.
  QBackingStore* StoreOnScreen() const;
  bool PaintIntoWindow(const QRegion& region);
  // Puts `inWindow` (window coordinates) of the backing store on the screen.
  void Flush(QBackingStore& store, QWindow& handle, const QRegion& inWindow);
  // The same straight onto the X window; false when the window cannot take
  // it that way, and nothing was sent.
  bool PutOntoX(QBackingStore& store, QWindow& handle, const QRegion& inWindow);
  // The whole view as the backing store holds it, on the screen again (X
  // and offscreen, where the store keeps what the view wrote).
  void FlushWhatTheStoreHolds();
  // Where Put writes: the view's top-left pixel in a device image, the
  // image's pixels a row, and the device pixels a game pixel is wide and
  // high.
  struct Target {
    uint32_t* pixels = nullptr;
    qsizetype stride = 0;
    int ratio = 1;
  };
  static Target TargetIn(QImage& device, QPoint origin, int ratio);
  // Converts `part` of the game's image into the target, each game pixel a
  // ratio x ratio block, and notes that the window holds it now.
  void Put(const Target& target, const QRect& part);
  // The same through `painter`, for a device Put cannot write into.
  void Draw(QPainter& painter, const QRect& part) const;
  // The window now holds `part` of the game's image.
  void Note(const QRect& part);

  const Surface* image_;
  // The palette indexes the window holds: every pixel painted into the
  // window's backing store is noted here, so it is also what the screen
  // shows once it has been painted at all.
  std::vector<uint8_t> shownIndexes_;
  // On X a large flush goes out a band of rows at a time, and a refresh is
  // put onto the window straight.
  bool onX_;
  std::unique_ptr<XWindowPut> xPut_;
  WId xPutFor_ = 0;  // the X window xPut_ was made for (0: none tried)
  std::unique_ptr<XFrameQueue> xQueue_;
  WId xQueueFor_ = 0;  // the X window xQueue_ was tried for (0: none tried)
  QSize xQueueSize_;   // and the size of its store then
  // Refreshes go into xQueue_ as frames of their own, not onto the window.
  bool queueing_ = false;
  // The backing store keeps its pixels between paints as the view writes
  // them (X, offscreen); on Wayland the view paints through Qt's painter.
  bool writeIntoStore_;
  // The runs of pixels the refresh in hand changes, a run under one as
  // wide joined with it.
  std::vector<QRect> runs_;
};

}  // namespace slalom
