#include "shells/qt/GameView.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstring>

#include "display/Display.h"
#include "display/Palette.h"
#include "shells/qt/XFrameQueue.h"
#include "shells/qt/XWindowPut.h"

namespace slalom {

namespace {

// Rows of the area flushed at a time at most.
constexpr int kBandRows = 32;

// Pixels compared at a time: one 64-bit word of indexes, a whole number of
// them to a row.
constexpr int kRun = 8;
static_assert(kAreaWidth % kRun == 0);

uint64_t Word(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// A row of a race frame that differs from the last mostly does in a run or
// two: blocks of eight runs are compared at once, and only a block that
// differs is looked at run by run.
constexpr int kBlock = 8 * kRun;

bool SameBlock(const uint8_t* a, const uint8_t* b) {
  uint64_t differ = 0;
  for (int i = 0; i < kBlock; i += kRun) differ |= Word(a + i) ^ Word(b + i);
  return differ == 0;
}

// Each palette index as the opaque 32-bit pixel that shows it, and each
// pair of indexes (the first in the low four bits) as two of them.
constexpr std::array<uint32_t, 16> kColours = [] {
  static_assert(kPaletteRgb.size() == 16);
  std::array<uint32_t, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = 0xFF000000u | kPaletteRgb[i];
  return colours;
}();
constexpr std::array<std::array<uint32_t, 2>, 256> kColourPairs = [] {
  std::array<std::array<uint32_t, 2>, 256> pairs{};
  for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = {kColours[i & 15], kColours[i >> 4]};
  return pairs;
}();

// The pixel of an index; the mask keeps any stray index inside the table.
uint32_t Pixel(uint8_t index) { return kColours[index & 15]; }
// Joins the changed runs of a part, row by row from the top, into a few
// rectangles. Each rectangle repainted costs a request to the window
// system and a pass of Qt's painting, each pixel a little copying: a
// moved sprite, a changed digit should be one rectangle each, however
// many runs they span, and a few stray pixels of slack cost less than a
// rectangle more.
class ChangedRects {
 public:
  // Columns left .. right - 1 of row y changed; rows come from the top.
  void Add(int y, int left, int right) {
    if (y != row_) {
      EndRow();
      if (y != row_ + 1) CloseAll();
      row_ = y;
    }
    if (!spans_.empty() && left - spans_.back().right <= kSlack) {
      spans_.back().right = right;
    } else {
      spans_.push_back({left, y, right, y + 1});
    }
  }

  // A rectangle of its own, columns left .. right - 1 of rows top ..
  // bottom - 1, where no row is added.
  void AddBox(int left, int top, int right, int bottom) {
    EndRow();
    CloseAll();
    row_ = -2;
    done_.push_back({left, top, right, bottom});
  }

  // Every rectangle added, a few of them.
  QRegion Region() {
    EndRow();
    CloseAll();
    Reduce();
    QRegion region;
    for (const Box& b : done_) region += QRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
    return region;
  }

 private:
  // Columns left .. right - 1, rows top .. bottom - 1.
  struct Box {
    int left, top, right, bottom;
    long Area() const { return static_cast<long>(right - left) * (bottom - top); }
    bool Near(const Box& o) const { return left <= o.right + kSlack && o.left <= right + kSlack; }
    void Join(const Box& o) {
      left = std::min(left, o.left);
      top = std::min(top, o.top);
      right = std::max(right, o.right);
      bottom = std::max(bottom, o.bottom);
    }
  };
  static constexpr int kSlack = 16;     // columns between runs joined into one
  static constexpr int kMaxRects = 8;   // rectangles in a repaint at most
  static constexpr int kMaxBoxes = 64;  // boxes the joining below weighs

  // Each span of the row takes in the open rectangles above it that it
  // nearly overlaps; those it does not are complete, and the spans are the
  // open rectangles now.
  void EndRow() {
    if (spans_.empty() && open_.empty()) return;
    // The common case, a column of the wipe or a sprite's edge: one span
    // carrying on the one rectangle above it.
    if (spans_.size() == 1 && open_.size() == 1 && spans_[0].Near(open_[0])) {
      open_[0].Join(spans_[0]);
      spans_.clear();
      return;
    }
    for (Box& span : spans_) {
      std::erase_if(open_, [&](const Box& above) {
        if (!span.Near(above)) return false;
        span.Join(above);
        return true;
      });
    }
    // Spans widened by what they took in may reach each other now.
    for (std::size_t i = 0; i < spans_.size(); ++i) {
      for (std::size_t j = i + 1; j < spans_.size();) {
        if (spans_[i].Near(spans_[j])) {
          spans_[i].Join(spans_[j]);
          spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
          ++j;
        }
      }
    }
    done_.insert(done_.end(), open_.begin(), open_.end());
    open_.swap(spans_);
    spans_.clear();
  }

  void CloseAll() {
    done_.insert(done_.end(), open_.begin(), open_.end());
    open_.clear();
  }

  // Joins the pair that adds the fewest pixels until few are left; far too
  // many (a dither, noise) are first joined with their neighbours in turn.
  void Reduce() {
    while (done_.size() > kMaxBoxes) {
      std::vector<Box> halved;
      for (std::size_t i = 0; i < done_.size(); i += 2) {
        Box b = done_[i];
        if (i + 1 < done_.size()) b.Join(done_[i + 1]);
        halved.push_back(b);
      }
      done_.swap(halved);
    }
    while (done_.size() > kMaxRects) {
      std::size_t bestI = 0, bestJ = 1;
      long bestCost = -1;
      for (std::size_t i = 0; i < done_.size(); ++i) {
        for (std::size_t j = i + 1; j < done_.size(); ++j) {
          Box u = done_[i];
          u.Join(done_[j]);
          const long cost = u.Area() - done_[i].Area() - done_[j].Area();
          if (bestCost < 0 || cost < bestCost) bestCost = cost, bestI = i, bestJ = j;
        }
      }
      done_[bestI].Join(done_[bestJ]);
      done_.erase(done_.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
  }

  int row_ = -2;
  std::vector<Box> spans_;  // of row_
  std::vector<Box> open_;   // reaching the row above row_
  std::vector<Box> done_;
};

}  // namespace

GameView::GameView(const Surface& image, QWidget* parent)
    : QWidget(parent),
      image_(&image),
      shownIndexes_(static_cast<std::size_t>(kAreaWidth) * kAreaHeight),
      onX_(QGuiApplication::platformName() == QLatin1String("xcb")),
      writeIntoStore_(onX_ || QGuiApplication::platformName() == QLatin1String("offscreen")) {
  setFixedSize(kAreaWidth, kAreaHeight);
  setFocusPolicy(Qt::StrongFocus);
  // Every pixel is painted from the image; nothing shows through.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

GameView::~GameView() = default;

void GameView::ShowNow(const Surface& image, std::span<const Rect> changed) {
  image_ = &image;
  runs_.clear();
  QRegion region;
  for (const Rect& part : changed) region += Differs(QRect(part.x, part.y, part.width, part.height));
  if (region.isEmpty()) return;
  if (!PaintIntoWindow(region)) repaint(region);
}

namespace {

// A backing store image the view can write its pixels into as they are:
// 32 bits a pixel, the colour in its low 24 bits, and not shared.
bool Writable(const QImage& image) {
  const QImage::Format format = image.format();
  return (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
          format == QImage::Format_ARGB32_Premultiplied) &&
         image.isDetached();
}

// The image a backing store paints into, when it is one; else null.
QImage* ImageOf(QPaintDevice* device) {
  return device != nullptr && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}

// The device pixels a game pixel is wide and high at `scale`, when that is
// a whole number; else 0.
int WholeRatio(qreal scale) {
  const int ratio = qRound(scale);
  return ratio >= 1 && scale == ratio ? ratio : 0;
}

}  // namespace

QBackingStore* GameView::StoreOnScreen() const {
  QWidget* const top = window();
  QBackingStore* const store = backingStore();
  QWindow* const handle = top->windowHandle();
  if (!writeIntoStore_ || store == nullptr || handle == nullptr || !handle->isExposed() || !isVisible() ||
      store->size() != top->size()) {
    return nullptr;
  }
  return store;
}

// Qt's repaint of a widget (marking it dirty, an update request, the paint
// event and its painter) costs more than all the rest of a frame: the
// backing store is painted and flushed here directly, as Qt does after a
// paint event.
bool GameView::PaintIntoWindow(const QRegion& region) {
  QBackingStore* const store = StoreOnScreen();
  if (store == nullptr) return false;
  QWidget* const top = window();
  QWindow* const handle = top->windowHandle();
  const QPoint offset = mapTo(top, QPoint(0, 0));
  const QRegion inWindow = region.translated(offset);
  store->beginPaint(inWindow);
  QImage* const picture = ImageOf(store->paintDevice());
  const int ratio = picture != nullptr ? WholeRatio(picture->devicePixelRatio()) : 0;
  if (ratio == 0 || !Writable(*picture) || !picture->rect().contains(QRect(offset * ratio, size() * ratio))) {
    store->endPaint();
    return false;
  }
  // The backing store of an opaque window keeps its pixels from one paint
  // to the next, and only the runs that changed are written; that of a
  // window with alpha is cleared where it is painted, and the rectangles
  // are written whole.
  if (handle->format().hasAlpha()) {
    const Target target = TargetIn(*picture, offset * ratio, ratio);
    for (const QRect& part : region) Put(target, part);
  } else {
    const Target target = TargetIn(*picture, offset * ratio, ratio);
    for (const QRect& run : runs_) Put(target, run);
  }
  store->endPaint();
  Flush(*store, *handle, inWindow);
  emit repainted(region);
  return true;
}

void GameView::Flush(QBackingStore& store, QWindow& handle, const QRegion& inWindow) {
  if (PutOntoX(store, handle, inWindow)) return;
  // On X a large picture (the goal's band, a screen of its own) goes out
  // in bands of rows: sent over the socket (main.cpp), each rectangle is
  // copied into a buffer of Qt's own first, which keeps the size of the
  // largest. Elsewhere a flush is a frame of its own, never cut.
  const QRect bounds = inWindow.boundingRect();
  if (!onX_ || static_cast<long>(bounds.width()) * bounds.height() <= kBandRows * kAreaWidth) {
    store.flush(inWindow, &handle);
    return;
  }
  for (int y = bounds.top(); y <= bounds.bottom(); y += kBandRows) {
    store.flush(inWindow & QRect(bounds.left(), y, bounds.width(), kBandRows), &handle);
  }
}

// Qt is still told of every paint into its store (beginPaint): it keeps
// the parts painted since its own last flush and brings its copy of the
// store on the server up to date with them before it answers the window
// system's word that a part of the window is uncovered. Once the whole view
// has been painted that is one rectangle, which each paint keeps.
bool GameView::PutOntoX(QBackingStore& store, QWindow& handle, const QRegion& inWindow) {
  const QImage* const image = onX_ ? ImageOf(store.paintDevice()) : nullptr;
  if (image == nullptr) return false;
  const QImage& picture = *image;
  const int ratio = WholeRatio(picture.devicePixelRatio());
  if (ratio == 0) return false;
  if (handle.winId() != xPutFor_) {
    xPutFor_ = handle.winId();
    xPut_ = XWindowPut::For(handle, picture);
  }
  if (xPut_ == nullptr) return false;
  QRegion inDevice;
  for (const QRect& part : inWindow) inDevice += QRect(part.topLeft() * ratio, part.size() * ratio);
  if (xQueue_ != nullptr && xQueue_->Onto(handle, picture)) {
    if (queueing_) {
      xQueue_->Add(picture, inDevice);
      return true;
    }
    xQueue_->Follow(picture, inDevice);
  }
  for (const QRect& part : inDevice) xPut_->Put(picture, part);
  xPut_->Send();
  return true;
}

bool GameView::FramesAheadReady(std::chrono::milliseconds frameInterval) {
  QBackingStore* const store = StoreOnScreen();
  const QImage* const image = onX_ && store != nullptr ? ImageOf(store->paintDevice()) : nullptr;
  QWindow* const handle = window()->windowHandle();
  if (image == nullptr || xPut_ == nullptr || !xPut_->Onto(*handle)) return false;
  const QImage& picture = *image;
  // Tried once for each window and size of its store.
  if (handle->winId() != xQueueFor_ || picture.size() != xQueueSize_) {
    xQueueFor_ = handle->winId();
    xQueueSize_ = picture.size();
    xQueue_ = XFrameQueue::For(*handle, picture);
  }
  return xQueue_ != nullptr && xQueue_->Ready(frameInterval);
}

void GameView::BeginFramesAhead() { queueing_ = xQueue_ != nullptr; }

int GameView::SendFramesAhead(std::chrono::milliseconds frameInterval) {
  queueing_ = false;
  return xQueue_ != nullptr ? xQueue_->Send(frameInterval) : 0;
}

bool GameView::FramesAheadWaiting() { return xQueue_ != nullptr && xQueue_->Waiting(); }

void GameView::FlushWhatTheStoreHolds() {
  QBackingStore* const store = StoreOnScreen();
  if (store == nullptr) return;
  QWidget* const top = window();
  Flush(*store, *top->windowHandle(), QRegion(rect().translated(mapTo(top, QPoint(0, 0)))));
}

// Whatever asks for the paint (the window shown or uncovered, a handler
// back in the event loop, a grab), the part painted comes from the game's
// image as it is now.
void GameView::paintEvent(QPaintEvent* event) {
  if (image_->Width() != kAreaWidth || image_->Height() != kAreaHeight) return;
  const QRegion region = event->region() & rect();
  QPainter painter(this);
  // Nearest neighbour: at a device pixel ratio of 2 a game pixel becomes a
  // 2 x 2 block of its own colour, never a blend of two.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Into the window's backing store the pixels are written as they are;
  // into anything else (a grab) they are drawn.
  QBackingStore* const store = backingStore();
  QPaintDevice* const device = painter.paintEngine() != nullptr ? painter.paintEngine()->paintDevice() : nullptr;
  // A store not sized yet has no paint device to ask for (a grab before the
  // window was first painted, on X).
  const bool intoWindow =
      store != nullptr && device != nullptr && store->size().isValid() && device == store->paintDevice();
  QImage* const picture = intoWindow ? ImageOf(device) : nullptr;
  const QTransform toDevice = painter.deviceTransform();
  const int ratio =
      toDevice.type() <= QTransform::TxScale && toDevice.m11() == toDevice.m22() ? WholeRatio(toDevice.m11()) : 0;
  const QPointF at = toDevice.map(QPointF(0, 0));
  const QPoint origin = at.toPoint();
  const bool direct = writeIntoStore_ && picture != nullptr && ratio != 0 && Writable(*picture) && at == QPointF(origin) &&
                      picture->rect().contains(QRect(origin, size() * ratio));
  const Target target = direct ? TargetIn(*picture, origin, ratio) : Target{};
  for (const QRect& part : region) {
    if (direct) {
      Put(target, part);
    } else {
      Draw(painter, part);
      if (intoWindow) Note(part);
    }
  }
  if (intoWindow) emit repainted(region);
}

GameView::Target GameView::TargetIn(QImage& device, QPoint origin, int ratio) {
  const qsizetype stride = device.bytesPerLine() / static_cast<qsizetype>(sizeof(uint32_t));
  return {reinterpret_cast<uint32_t*>(device.bits()) + origin.y() * stride + origin.x(), stride, ratio};
}

void GameView::Put(const Target& target, const QRect& part) {
  const qsizetype stride = target.stride;
  const int ratio = target.ratio, left = part.left(), width = part.width();
  const uint8_t* const image = image_->Row(0) + left;
  uint8_t* const shown = shownIndexes_.data() + left;
  uint32_t* const pixels = target.pixels + left * ratio;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    const uint8_t* const from = image + static_cast<std::ptrdiff_t>(y) * kAreaWidth;
    uint8_t* const seen = shown + static_cast<std::ptrdiff_t>(y) * kAreaWidth;
    uint32_t* const to = pixels + y * ratio * stride;
    if (width == 1 && ratio == 1) {
      // A column of the wipe.
      *to = Pixel(*from);
      *seen = *from;
      continue;
    }
    if (ratio == 1) {
      // Two pixels at a time, through the table of pairs.
      int i = 0;
      for (; i + 2 <= width; i += 2) {
        std::memcpy(to + i, kColourPairs[(from[i] & 15) | (from[i + 1] & 15) << 4].data(), 2 * sizeof(uint32_t));
      }
      if (i < width) to[i] = Pixel(from[i]);
    } else {
      for (int i = 0; i < width; ++i) std::fill_n(to + i * ratio, ratio, Pixel(from[i]));
      for (int r = 1; r < ratio; ++r) std::copy_n(to, width * ratio, to + r * stride);
    }
    std::memcpy(seen, from, static_cast<std::size_t>(width));
  }
}

void GameView::Note(const QRect& part) {
  for (int y = part.top(); y <= part.bottom(); ++y) {
    std::memcpy(shownIndexes_.data() + static_cast<std::ptrdiff_t>(y) * kAreaWidth + part.left(),
                image_->Row(y) + part.left(), static_cast<std::size_t>(part.width()));
  }
}

void GameView::Draw(QPainter& painter, const QRect& part) const {
  QImage picture(part.size(), QImage::Format_RGB32);
  for (int y = 0; y < part.height(); ++y) {
    const uint8_t* const from = image_->Row(part.top() + y) + part.left();
    auto* const to = reinterpret_cast<uint32_t*>(picture.scanLine(y));
    for (int x = 0; x < part.width(); ++x) to[x] = Pixel(from[x]);
  }
  // One rectangle at a time: Qt copies the rows of a rectangle straight
  // across, where a clip of several would send it through its span
  // blending on a pool of threads.
  painter.setClipRect(part);
  painter.drawImage(part, picture);
}

QRegion GameView::Differs(const QRect& wanted) {
  const QRect part = wanted & rect();
  if (part.isEmpty() || image_->Width() != kAreaWidth || image_->Height() != kAreaHeight) return {};
  const int left = part.left(), end = part.right() + 1;
  const std::size_t width = static_cast<std::size_t>(end - left);
  ChangedRects rects;
  if (width < kRun) {
    // A column of the wipe: the rows that differ, top to bottom, make
    // rectangles of the part's width.
    const uint8_t* const image = image_->Row(0) + left;
    const uint8_t* const shown = shownIndexes_.data() + left;
    const auto add = [&](int top, int bottom) {
      runs_.emplace_back(left, top, end - left, bottom - top);
      rects.AddBox(left, top, end, bottom);
    };
    int top = -1;
    for (int y = part.top(); y <= part.bottom(); ++y) {
      const uint8_t* const now = image + static_cast<std::ptrdiff_t>(y) * kAreaWidth;
      const uint8_t* const then = shown + static_cast<std::ptrdiff_t>(y) * kAreaWidth;
      bool differs = false;
      for (std::size_t i = 0; i < width; ++i) differs |= now[i] != then[i];
      if (differs && top < 0) top = y;
      if (!differs && top >= 0) {
        add(top, y);
        top = -1;
      }
    }
    if (top >= 0) add(top, part.bottom() + 1);
    return rects.Region();
  }
  // Runs of eight on the grid, cut to the part at its edges: a pixel
  // outside the part is neither compared nor painted.
  const int firstWhole = (left + kRun - 1) / kRun * kRun;
  const int endWhole = end / kRun * kRun;
  const auto add = [&](int y, int runLeft, int runRight) {
    // A run just under one as wide goes on down it.
    if (!runs_.empty() && runs_.back().left() == runLeft && runs_.back().right() + 1 == runRight &&
        runs_.back().bottom() + 1 == y) {
      runs_.back().setBottom(y);
    } else {
      runs_.emplace_back(runLeft, y, runRight - runLeft, 1);
    }
    rects.Add(y, runLeft, runRight);
  };
  for (int y = part.top(); y <= part.bottom(); ++y) {
    const uint8_t* const now = image_->Row(y);
    const uint8_t* const then = shownIndexes_.data() + static_cast<std::ptrdiff_t>(y) * kAreaWidth;
    // Most rows of a frame are as they were: libc compares a row fastest.
    if (std::memcmp(now + left, then + left, width) == 0) continue;
    if (left < firstWhole && std::memcmp(now + left, then + left, static_cast<std::size_t>(firstWhole - left)) != 0) {
      add(y, left, firstWhole);
    }
    for (int x = firstWhole; x < endWhole;) {
      if (x % kBlock == 0 && x + kBlock <= endWhole && SameBlock(now + x, then + x)) {
        x += kBlock;
        continue;
      }
      if (Word(now + x) == Word(then + x)) {
        x += kRun;
        continue;
      }
      const int runLeft = x;
      do {
        x += kRun;
      } while (x < endWhole && Word(now + x) != Word(then + x));
      add(y, runLeft, x);
    }
    if (endWhole < end && std::memcmp(now + endWhole, then + endWhole, static_cast<std::size_t>(end - endWhole)) != 0) {
      add(y, endWhole, end);
    }
  }
  return rects.Region();
}

// The area looks the same with the keyboard or without: no repaint (a
// widget's own focus events repaint all of it).
// A menu closing uncovers part of the view, and the window system's word
// that it is uncovered comes a round trip later: the store holds the
// picture, so it goes on the screen again at once.
void GameView::focusInEvent(QFocusEvent*) {
  FlushWhatTheStoreHolds();
  emit keyboardBack();
}

void GameView::focusOutEvent(QFocusEvent*) {}

}  // namespace slalom
