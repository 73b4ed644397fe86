// Frames handed to the X server ahead of their time. Each frame is a part
// of the window: its pixels go into a picture the server keeps (a pixmap
// of the window's size), and the server shows that part of the picture
// on a frame of the window's screen of its own (the Present extension),
// one frame after another. The goal's wipe then costs the game no wakeup a
// step; the server shows a step each frame by itself.
//
// A frame the server has not shown yet copies the picture as it is when its
// screen frame comes, so while any may still be waiting, what the window is
// given goes into the picture as well (Follow): a late frame then shows
// what the window holds, never an older picture over it.
#pragma once

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QRegion>
#include <QSize>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

class QImage;
class QWindow;

namespace slalom {

class XWindowPut;

class XFrameQueue {
 public:
  // For `window`, one XWindowPut::For took with this store, on an X server
  // with Present, XFixes and SYNC's fences; null otherwise.
  static std::unique_ptr<XFrameQueue> For(QWindow& window, const QImage& store);
  ~XFrameQueue();
  XFrameQueue(const XFrameQueue&) = delete;
  XFrameQueue& operator=(const XFrameQueue&) = delete;

  // Whether this still queues onto `window` with a store of this size.
  bool Onto(const QWindow& window, const QImage& store) const;
  // Whether frames can be queued now: the screen's frame count is known,
  // answered within the last few frames by a clock that agrees with ours,
  // and no frame of an earlier queue is still waiting. Asks the server for
  // the count when it is not known (the answer comes a little later).
  bool Ready(std::chrono::milliseconds frameInterval);
  // The next frame shows `part` (device pixels of the window) of the
  // store, as it is now.
  void Add(const QImage& store, const QRegion& part);
  // Hands the frames added since Ready to the server, the first for the
  // screen's next frame; returns how many.
  int Send(std::chrono::milliseconds frameInterval);
  // While a frame may still be waiting: `part` of the store goes into the
  // picture too. Called before the same part goes onto the window.
  void Follow(const QImage& store, const QRegion& part);
  // Whether a frame handed over may not have been shown yet (asks the
  // server once the last frame is due).
  bool Waiting();

 private:
  XFrameQueue(xcb_connection_t* connection, xcb_window_t window, QSize size, uint8_t depth);
  void PutIntoPicture(const QImage& store, const QRegion& part);
  // Asks for the screen's frame count.
  void Ask();
  // The screen's frame count from the server's answer, once it has come.
  void ReadAnswers();
  void StopAsking();

  xcb_connection_t* connection_;
  xcb_window_t window_;
  QSize size_;
  xcb_pixmap_t picture_;
  std::unique_ptr<XWindowPut> intoPicture_;
  xcb_xfixes_region_t region_;
  uint32_t shown_;  // a fence, triggered once the last frame handed over is shown
  uint32_t events_ = 0;
  xcb_special_event_t* answers_ = nullptr;  // while the frame count is asked
  bool known_ = false;
  uint64_t frame_ = 0;                      // the screen's frame count, when known
  std::chrono::microseconds frameAt_{0};    // when it was that, by the server's clock
  bool waiting_ = false;
  std::chrono::steady_clock::time_point lastDue_;  // when the last frame handed over is due
  std::vector<QRegion> frames_;
  uint32_t serial_ = 0;
};

}  // namespace slalom
