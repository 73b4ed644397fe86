#include "shells/qt/GameView.h"

#include <QPaintEvent>
#include <QPainter>

#include "display/Display.h"
#include "display/Palette.h"

namespace slalom {

namespace {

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
    painter.drawImage(inside, shown_, inside);
  }
}

void GameView::Convert(const QRect& part) {
  if (part.isEmpty() || image_->Width() != shown_.width() || image_->Height() != shown_.height()) {
    return;
  }
  const qsizetype stride = shown_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  QRgb* row = reinterpret_cast<QRgb*>(shown_.bits()) + part.top() * stride + part.left();
  for (int y = part.top(); y <= part.bottom(); ++y, row += stride) {
    const uint8_t* from = image_->Row(y) + part.left();
    // The mask keeps any stray index inside the table.
    for (int x = 0; x < part.width(); ++x) row[x] = colours_[from[x] & 15];
  }
}

void GameView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  emit keyboardBack();
}

}  // namespace slalom
