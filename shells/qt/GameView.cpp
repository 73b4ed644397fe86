#include "shells/qt/GameView.h"

#include <QImage>
#include <QPainter>

#include "display/Display.h"
#include "display/Palette.h"

namespace slalom {

namespace {

QList<QRgb> PaletteColours() {
  QList<QRgb> colours;
  for (uint32_t rgb : kPaletteRgb) colours.append(0xFF000000u | rgb);
  return colours;
}

}  // namespace

GameView::GameView(const Surface& image, QWidget* parent)
    : QWidget(parent), image_(&image), colours_(PaletteColours()) {
  setFixedSize(kAreaWidth, kAreaHeight);
  setFocusPolicy(Qt::StrongFocus);
  // Every pixel is painted from the image; nothing shows through.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GameView::ShowNow(const Surface& image) {
  image_ = &image;
  repaint();
}

void GameView::paintEvent(QPaintEvent*) {
  // Wraps the palette indexes without copying them.
  QImage indexed(image_->Pixels().data(), image_->Width(), image_->Height(), image_->Width(),
                 QImage::Format_Indexed8);
  indexed.setColorTable(colours_);
  QPainter painter(this);
  // Nearest neighbour: at a device pixel ratio of 2 a game pixel becomes a
  // 2 x 2 block of its own colour, never a blend of two.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(0, 0, image_->Width(), image_->Height()), indexed);
}

void GameView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  emit keyboardBack();
}

}  // namespace slalom
