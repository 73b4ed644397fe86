#include "shells/qt/GameView.h"

#include <QPaintEvent>
#include <cstring>
#include <QPainter>

#include "display/Display.h"
#include "display/Palette.h"

namespace slalom {

namespace {

constexpr uint8_t kNotShown = 0xFF;  // no palette index
// Pixels compared, and converted when they differ, at a time: one 64-bit
// word of indexes, a whole number of them to a row.
constexpr int kRun = 8;
static_assert(kAreaWidth % kRun == 0);

std::array<QRgb, kPaletteRgb.size()> OpaqueColours() {
  std::array<QRgb, kPaletteRgb.size()> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = 0xFF000000u | kPaletteRgb[i];
  return colours;
}

}  // namespace

GameView::GameView(const Surface& image, QWidget* parent)
    : QWidget(parent),
      image_(&image),
      shown_(kAreaWidth, kAreaHeight, QImage::Format_RGB32),
      shownIndexes_(static_cast<std::size_t>(kAreaWidth) * kAreaHeight, kNotShown),
      colours_(OpaqueColours()) {
  setFixedSize(kAreaWidth, kAreaHeight);
  setFocusPolicy(Qt::StrongFocus);
  // Every pixel is painted from the image; nothing shows through.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GameView::ShowNow(const Surface& image, std::span<const Rect> changed) {
  image_ = &image;
  QRegion region;
  for (const Rect& part : changed) region += QRect(part.x, part.y, part.width, part.height);
  repaint(region);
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
    Convert(inside);
    // One rectangle at a time: Qt copies the rows of a rectangle straight
    // across, where a clip of several would send it through its span
    // blending on a pool of threads.
    painter.setClipRect(inside);
    painter.drawImage(inside, shown_, inside);
  }
}

void GameView::Convert(const QRect& part) {
  if (part.isEmpty() || image_->Width() != shown_.width() || image_->Height() != shown_.height()) {
    return;
  }
  // Whole runs: a run reaching outside the part is converted all the same,
  // only the part is drawn.
  const int first = part.left() / kRun * kRun;
  const int end = (part.right() / kRun + 1) * kRun;
  const qsizetype stride = shown_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  QRgb* const pixels = reinterpret_cast<QRgb*>(shown_.bits());
  for (int y = part.top(); y <= part.bottom(); ++y) {
    const uint8_t* from = image_->Row(y);
    uint8_t* was = shownIndexes_.data() + y * shown_.width();
    QRgb* to = pixels + y * stride;
    for (int x = first; x < end; x += kRun) {
      if (std::memcmp(from + x, was + x, kRun) == 0) continue;
      // The mask keeps any stray index inside the table.
      for (int i = x; i < x + kRun; ++i) to[i] = colours_[from[i] & 15];
      std::memcpy(was + x, from + x, kRun);
    }
  }
}

void GameView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  emit keyboardBack();
}

}  // namespace slalom
