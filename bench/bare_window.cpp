// The yardstick for the game's window: a bare Qt 6 window of the same shape,
// a main window with the game's two menus over a 640 x 400 area. Its first
// menu's first item starts repainting the area at once every 100 ms from a
// prepared 32-bit image, for as long as the program runs; it does nothing
// else. bench/window_cost.sh measures the game against it.
//
//   bench_bare_window
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class Area : public QWidget {
 public:
  Area() : image_(640, 400, QImage::Format_RGB32) {
    setFixedSize(640, 400);
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(QColor(0x00, 0xFF, 0xFF));
    QPainter painter(&image_);
    painter.fillRect(0, 200, 500, 200, Qt::white);
    painter.fillRect(500, 0, 140, 400, Qt::black);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

 private:
  QImage image_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("bare window"));
  auto* area = new Area;
  window.setCentralWidget(area);

  QTimer frames;
  frames.setTimerType(Qt::PreciseTimer);
  frames.setInterval(100);
  QObject::connect(&frames, &QTimer::timeout, area, [area] { area->repaint(); });

  QMenu* game = window.menuBar()->addMenu(QStringLiteral("ｹﾞｰﾑ"));
  QObject::connect(game->addAction(QStringLiteral("ｽﾀｰﾄ")), &QAction::triggered, &frames,
                   [&frames] { frames.start(); });
  game->addAction(QStringLiteral("ﾊｲｽｺｱ"));
  QObject::connect(game->addAction(QStringLiteral("終了")), &QAction::triggered, &app,
                   &QApplication::quit);
  QMenu* courses = window.menuBar()->addMenu(QStringLiteral("ｺｰｽ"));
  for (int n = 1; n <= 6; ++n) courses->addAction(QStringLiteral("ｺｰｽ%1").arg(n))->setCheckable(true);

  window.show();
  return QApplication::exec();
}
