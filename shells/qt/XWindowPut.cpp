#include "shells/qt/XWindowPut.h"

#include <QGuiApplication>
#include <QImage>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace slalom {

namespace {

// A band of rows keeps the copy buffer and each request small (the server
// takes 256 KB a request without the big-requests extension).
constexpr std::size_t kBandPixels = 32 * 1024;
// A PutImage request's own fields, before its pixels.
constexpr std::size_t kRequestHeader = 24;

// Whether the server keeps pixels of `depth` 32 bits each, padded to 32
// bits a row, in this machine's byte order.
bool TakesStorePixels(const xcb_setup_t* setup, uint8_t depth) {
  if (std::endian::native != std::endian::little || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
    return false;
  }
  const xcb_format_t* formats = xcb_setup_pixmap_formats(setup);
  const int count = xcb_setup_pixmap_formats_length(setup);
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == depth) return formats[i].bits_per_pixel == 32 && formats[i].scanline_pad == 32;
  }
  return false;
}

}  // namespace

std::unique_ptr<XWindowPut> XWindowPut::For(QWindow& window, const QImage& store) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // 32 bits a pixel, the colour in the low 24 (the X server ignores the
  // top byte of a 24-bit window's pixels).
  const QImage::Format format = store.format();
  if (x11 == nullptr || x11->connection() == nullptr ||
      (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
       format != QImage::Format_ARGB32_Premultiplied)) {
    return nullptr;
  }
  xcb_connection_t* const connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window.winId());
  // Asked once, when the window is first painted this way.
  xcb_get_geometry_reply_t* const geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
  if (geometry == nullptr) return nullptr;
  const uint8_t depth = geometry->depth;
  std::free(geometry);
  if (depth != 24 || !TakesStorePixels(xcb_get_setup(connection), depth)) return nullptr;
  return std::unique_ptr<XWindowPut>(new XWindowPut(connection, id, depth));
}

std::unique_ptr<XWindowPut> XWindowPut::Into(xcb_connection_t* connection, xcb_drawable_t drawable, uint8_t depth) {
  return std::unique_ptr<XWindowPut>(new XWindowPut(connection, drawable, depth));
}

XWindowPut::XWindowPut(xcb_connection_t* connection, xcb_window_t window, uint8_t depth)
    : connection_(connection), window_(window), gc_(xcb_generate_id(connection)), depth_(depth) {
  // No exposure events for what a put could not reach: Qt's own paints
  // follow the window system's word that a part is uncovered.
  const uint32_t noExposures = 0;
  xcb_create_gc(connection_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  const std::size_t maxBytes = static_cast<std::size_t>(xcb_get_maximum_request_length(connection_)) * 4;
  maxPixels_ = std::min(kBandPixels, (maxBytes - kRequestHeader) / sizeof(uint32_t));
  // Left as it comes: only the rows a put gathers are ever touched.
  band_ = std::make_unique_for_overwrite<uint32_t[]>(maxPixels_);
}

XWindowPut::~XWindowPut() { xcb_free_gc(connection_, gc_); }

bool XWindowPut::Onto(const QWindow& window) const { return static_cast<xcb_window_t>(window.winId()) == window_; }

void XWindowPut::Put(const QImage& store, const QRect& wanted) {
  const QRect rect = wanted & store.rect();
  if (rect.isEmpty()) return;
  const int width = rect.width();
  const int bandRows = std::max(1, static_cast<int>(maxPixels_) / width);
  const qsizetype stride = store.bytesPerLine() / static_cast<qsizetype>(sizeof(uint32_t));
  const uint32_t* const first = reinterpret_cast<const uint32_t*>(store.constBits()) + rect.left();
  // Whole rows of the store lie end to end in it already.
  const bool wholeRows = width == stride;
  for (int top = rect.top(); top <= rect.bottom(); top += bandRows) {
    const int rows = std::min(bandRows, rect.bottom() + 1 - top);
    const uint32_t* from = first + top * stride;
    const uint32_t* data = from;
    if (!wholeRows) {
      uint32_t* to = band_.get();
      if (width == 1) {  // a column of the wipe
        for (int r = 0; r < rows; ++r, from += stride) to[r] = *from;
      } else {
        for (int r = 0; r < rows; ++r, from += stride, to += width) std::copy_n(from, width, to);
      }
      data = band_.get();
    }
    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<uint16_t>(width),
                  static_cast<uint16_t>(rows), static_cast<int16_t>(rect.left()), static_cast<int16_t>(top), 0,
                  depth_, static_cast<uint32_t>(width * rows * sizeof(uint32_t)),
                  reinterpret_cast<const uint8_t*>(data));
  }
}

void XWindowPut::Send() { xcb_flush(connection_); }

}  // namespace slalom
