#include "shells/qt/GameView.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "display/Display.h"
#include "display/Palette.h"

namespace slalom {

namespace {

// What the picture holds before the game's first image is converted into
// it: the colour most of the title screen has, so the first frame converts
// little more than the title's text. Until the first paint the screen shows
// nothing, and that paints the whole area from the picture.
constexpr uint8_t kFirstColour = kBrightWhite;
// Pixels compared, and converted when they differ, at a time: one 64-bit
// word of indexes, a whole number of them to a row.
constexpr int kRun = 8;
static_assert(kAreaWidth % kRun == 0);

// A frame of the race differs from the last in a few per cent of its runs:
// blocks of eight runs are compared at once, and only a block that differs
// is looked at run by run.
constexpr int kBlock = 8 * kRun;

bool SameBlock(const uint8_t* a, const uint8_t* b) {
  uint64_t differ = 0;
  for (int i = 0; i < kBlock; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    differ |= x ^ y;
  }
  return differ == 0;
}

std::array<QRgb, kPaletteRgb.size()> OpaqueColours() {
  std::array<QRgb, kPaletteRgb.size()> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = 0xFF000000u | kPaletteRgb[i];
  return colours;
}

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
      shown_(kAreaWidth, kAreaHeight, QImage::Format_RGB32),
      shownIndexes_(static_cast<std::size_t>(kAreaWidth) * kAreaHeight, kFirstColour),
      colours_(OpaqueColours()) {
  shown_.fill(colours_[kFirstColour]);
  setFixedSize(kAreaWidth, kAreaHeight);
  setFocusPolicy(Qt::StrongFocus);
  // Every pixel is painted from the image; nothing shows through.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GameView::ShowNow(const Surface& image, std::span<const Rect> changed) {
  image_ = &image;
  QRegion region;
  for (const Rect& part : changed) region += Convert(QRect(part.x, part.y, part.width, part.height));
  if (region.isEmpty()) return;
  converted_ = region;
  repaint(region);
  converted_ = QRegion();
}

// Whatever asks for the paint (a refresh, the window uncovered, a handler
// back in the event loop), the part painted is converted from the game's
// image first, so the screen never shows an old picture there.
void GameView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Nearest neighbour: at a device pixel ratio of 2 a game pixel becomes a
  // 2 x 2 block of its own colour, never a blend of two.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (const QRect& part : event->region()) {
    const QRect inside = part & shown_.rect();
    if (!(QRegion(inside) - converted_).isEmpty()) Convert(inside);
    // One rectangle at a time: Qt copies the rows of a rectangle straight
    // across, where a clip of several would send it through its span
    // blending on a pool of threads.
    painter.setClipRect(inside);
    painter.drawImage(inside, shown_, inside);
  }
}

QRegion GameView::Convert(const QRect& wanted) {
  const QRect part = wanted & shown_.rect();
  if (part.isEmpty() || image_->Width() != shown_.width() || image_->Height() != shown_.height()) {
    return {};
  }
  // Runs on the grid of 8, cut to the part at its edges: a pixel outside
  // the part is neither converted nor painted.
  const int left = part.left(), end = part.right() + 1;
  const qsizetype stride = shown_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  QRgb* const pixels = reinterpret_cast<QRgb*>(shown_.bits());
  ChangedRects rects;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    const uint8_t* from = image_->Row(y);
    uint8_t* was = shownIndexes_.data() + static_cast<std::ptrdiff_t>(y) * kAreaWidth;
    QRgb* to = pixels + y * stride;
    // Most rows of a frame are as they were: libc compares a row fastest.
    if (end - left >= kBlock && std::memcmp(from + left, was + left, static_cast<std::size_t>(end - left)) == 0) {
      continue;
    }
    for (int x = left; x < end;) {
      if (x % kBlock == 0 && x + kBlock <= end && SameBlock(from + x, was + x)) {
        x += kBlock;
        continue;
      }
      const int runEnd = std::min((x / kRun + 1) * kRun, end);
      const std::size_t n = static_cast<std::size_t>(runEnd - x);
      // A whole run is compared as one 64-bit word, a cut one (a column
      // of the wipe) byte by byte.
      bool differs = false;
      if (n == kRun) {
        differs = std::memcmp(from + x, was + x, kRun) != 0;
      } else {
        for (int i = x; i < runEnd; ++i) differs |= from[i] != was[i];
      }
      if (differs) {
        // The mask keeps any stray index inside the table.
        for (int i = x; i < runEnd; ++i) to[i] = colours_[from[i] & 15];
        std::memcpy(was + x, from + x, n);
        rects.Add(y, x, runEnd);
      }
      x = runEnd;
    }
  }
  return rects.Region();
}

void GameView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  emit keyboardBack();
}

}  // namespace slalom
