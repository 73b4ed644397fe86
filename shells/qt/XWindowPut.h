// Puts pixels of the window's backing store on an X window straight over
// Qt's own connection: one PutImage request for each rectangle (or band of
// rows of a large one). Qt's flush of the store, when pictures go over the
// socket, puts them into a pixmap of its own on the server and copies that
// onto the window, with the bookkeeping of a region for each; the few
// rectangles of a game frame cost less, in the game and in the X server,
// sent onto the window at once.
#pragma once

#include <xcb/xcb.h>

#include <QRect>
#include <cstdint>
#include <memory>

class QImage;
class QWindow;

namespace slalom {

class XWindowPut {
 public:
  // For `window` on X, when the server takes its pixels as the backing
  // store holds them: 24-bit colour, 32 bits a pixel, in this machine's
  // byte order. Null otherwise (another platform, a window with alpha).
  static std::unique_ptr<XWindowPut> For(QWindow& window, const QImage& store);
  // The same onto another drawable of that depth on `connection` (a
  // pixmap of the window's), once For has found the layout right.
  static std::unique_ptr<XWindowPut> Into(xcb_connection_t* connection, xcb_drawable_t drawable, uint8_t depth);
  ~XWindowPut();
  XWindowPut(const XWindowPut&) = delete;
  XWindowPut& operator=(const XWindowPut&) = delete;

  // Whether this still puts onto `window` (Qt makes a new X window when a
  // window is shown again after it was destroyed).
  bool Onto(const QWindow& window) const;
  // Puts `rect` (device pixels) of the store's image at the same place of
  // the window; nothing goes out before Send.
  void Put(const QImage& store, const QRect& rect);
  void Send();

 private:
  XWindowPut(xcb_connection_t* connection, xcb_window_t window, uint8_t depth);

  xcb_connection_t* connection_;
  xcb_window_t window_;
  xcb_gcontext_t gc_;
  uint8_t depth_;
  // Pixels a request carries at most.
  std::size_t maxPixels_;
  // Rows of a rectangle narrower than the store, gathered end to end.
  std::unique_ptr<uint32_t[]> band_;
};

}  // namespace slalom
