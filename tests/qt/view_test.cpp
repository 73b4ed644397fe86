#include <xcb/xcb.h>

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <memory>
#include <random>

#include "WindowFixture.h"
#include "display/Palette.h"
#include "shells/qt/GameView.h"

namespace slalom {
namespace {

using ViewTest = WindowTest;

TEST_F(ViewTest, DrawingAreaIs640By400UnderTheMenuBar) {
  window.ShowCentred();
  GameView& view = window.view();
  EXPECT_EQ(view.size(), QSize(640, 400));
  const QPoint topLeft = view.mapTo(&window, QPoint(0, 0));
  EXPECT_EQ(topLeft.x(), 0);
  EXPECT_EQ(topLeft.y(), window.menuBar()->geometry().bottom() + 1);
  // Nothing follows a resize: the area stays where it was, as it was.
  window.resize(900, 700);
  QCoreApplication::processEvents();
  EXPECT_EQ(view.size(), QSize(640, 400));
  EXPECT_EQ(view.mapTo(&window, QPoint(0, 0)), topLeft);
}

TEST_F(ViewTest, WindowIsCentredOnItsScreen) {
  window.ShowCentred();
  const QRect screen = window.screen()->geometry();
  const QRect outer = window.frameGeometry();
  // Equal room on both sides, or one pixel more on the right or bottom.
  const int roomLeft = outer.left() - screen.left();
  const int roomRight = screen.right() - outer.right();
  const int roomTop = outer.top() - screen.top();
  const int roomBottom = screen.bottom() - outer.bottom();
  EXPECT_GE(roomRight - roomLeft, 0);
  EXPECT_LE(roomRight - roomLeft, 1);
  EXPECT_GE(roomBottom - roomTop, 0);
  EXPECT_LE(roomBottom - roomTop, 1);
}

// The pixels of `image` that `screen` (32-bit, ratio x ratio device pixels
// a game pixel, the view's top-left at `origin`) does not show.
int WrongPixels(const QImage& screen, QPoint origin, int ratio, const Surface& image) {
  int wrong = 0;
  for (int y = 0; y < 400 * ratio; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(origin.y() + y));
    for (int x = 0; x < 640 * ratio; ++x) {
      if ((row[origin.x() + x] & 0xFFFFFFu) != kPaletteRgb[image.At(x / ratio, y / ratio)]) ++wrong;
    }
  }
  return wrong;
}

// Each game pixel must come out as a solid block of exactly its palette
// colour: no blending at the edges, also at a device pixel ratio of 2.
class ViewPixels : public WindowTest {
 protected:
  // Shows the window; on a real X server it is on the screen only once the
  // server says it is exposed, which a busy machine may take a while to say.
  void ShowWindow() {
    window.ShowCentred();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 60000));
    }
    QCoreApplication::processEvents();
  }

  void ExpectViewShowsImage() {
    const QImage shown = window.view().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int ratio = qRound(shown.devicePixelRatio());
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == "2") {
      EXPECT_EQ(ratio, 2);
    }
    ASSERT_EQ(shown.size(), QSize(640 * ratio, 400 * ratio));
    EXPECT_EQ(WrongPixels(shown, QPoint(0, 0), ratio, game.display.window), 0);
  }

  // Paints a pattern into a few parts of the image, refreshes just those
  // and checks the screen there.
  void ExpectRefreshShows(int pattern) {
    Surface& image = game.display.window;
    const Rect parts[] = {{7, 0, 1, 400}, {491, 0, 1, 400}, {200, 100, 300, 200}};
    for (const Rect& p : parts) {
      for (int y = p.y; y < p.y + p.height; ++y) {
        for (int x = p.x; x < p.x + p.width; ++x) {
          image.Set(x, y, static_cast<uint8_t>((x + 3 * y + 5 * pattern) % 16));
        }
      }
    }
    toolkit.Refresh(image, parts);
    // The window's backing store: what its last paints put out, at device
    // pixels.
    const auto* painted = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    ASSERT_NE(painted, nullptr);
    const QImage screen = painted->convertToFormat(QImage::Format_RGB32);
    const QPoint origin = window.view().mapTo(&window, QPoint(0, 0));
    const int ratio = qRound(screen.devicePixelRatio());
    ASSERT_EQ(screen.height(), (origin.y() + 400) * ratio);
    int wrong = 0;
    for (const Rect& p : parts) {
      for (int y = p.y; y < p.y + p.height; ++y) {
        for (int x = p.x; x < p.x + p.width; ++x) {
          const QRgb want = 0xFF000000u | kPaletteRgb[image.At(x, y)];
          const QPoint at = (origin + QPoint(x, y)) * ratio;
          for (int d = 0; d < ratio * ratio; ++d) {
            if (screen.pixel(at + QPoint(d % ratio, d / ratio)) != want) ++wrong;
          }
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(ViewPixels, TitleScreen) {
  ShowWindow();
  ExpectViewShowsImage();
}

TEST_F(ViewPixels, EveryColourInFineStripes) {
  ShowWindow();
  Surface& image = game.display.window;
  // Neighbours differ everywhere, so any blend or one-pixel shift shows.
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) image.Set(x, y, static_cast<uint8_t>((x * 5 + y * 3 + x / 7) % 16));
  }
  toolkit.RefreshAll(image);
  ExpectViewShowsImage();
}

// A refresh of a few parts puts them on the screen at once, with no event
// processed, in their exact colours at any device pixel ratio; also when a
// pixel changes back to what it was two refreshes before.
TEST_F(ViewPixels, RefreshedPartsReachTheScreenAtOnce) {
  ShowWindow();
  for (int round : {0, 1, 0}) {
    SCOPED_TRACE(round);
    ExpectRefreshShows(round);
  }
}

// What the drawing area paints into the window, as it names it.
class PaintLog {
 public:
  explicit PaintLog(GameView& view) {
    QObject::connect(&view, &GameView::repainted, &view, [this](const QRegion& part) { painted += part; });
  }
  QRegion painted;
};

// What the X server shows of the window, read back from it (the reply comes
// after every request sent before it is done); null off X.
QImage OnTheXServer(QWidget& top) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || top.windowHandle() == nullptr) return {};
  xcb_connection_t* const c = x11->connection();
  const QSize size = top.windowHandle()->size() * top.devicePixelRatio();
  const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
      xcb_get_image_reply(c,
                          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(top.winId()), 0, 0,
                                        static_cast<uint16_t>(size.width()), static_cast<uint16_t>(size.height()),
                                        ~0u),
                          nullptr),
      &std::free);
  if (reply == nullptr || reply->depth != 24) return {};
  return QImage(xcb_get_image_data(reply.get()), size.width(), size.height(), QImage::Format_RGB32).copy();
}

// A refresh repaints only what changed; sprites of every size moved about,
// single pixels on and off the 8-pixel grid, pixels changed back: after
// each refresh every changed pixel was in what was painted, and the whole
// screen shows the image, at any device pixel ratio. On X the screen is
// what the X server shows, since the view puts its pixels there itself.
TEST_F(ViewPixels, RepaintsNeverMissAChangedPixel) {
  ShowWindow();
  const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
  Surface& image = game.display.window;
  const QPoint origin = window.view().mapTo(&window, QPoint(0, 0));
  PaintLog log(window.view());
  std::mt19937 random(20);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE(frame);
    const Surface before = image;
    const int boxes = frame % 10 == 9 ? 0 : 1 + below(12);
    for (int b = 0; b < boxes; ++b) {
      const int w = b % 3 == 0 ? 1 : 1 + below(90), h = b % 3 == 0 ? 1 : 1 + below(120);
      const int x0 = below(640 - w + 1), y0 = below(400 - h + 1);
      const uint8_t colour = static_cast<uint8_t>(below(16));
      for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) image.Set(x, y, colour);
      }
    }
    log.painted = QRegion();
    toolkit.RefreshAll(image);

    int missed = 0;
    for (int y = 0; y < 400; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (image.At(x, y) != before.At(x, y) && !log.painted.contains(QPoint(x, y))) ++missed;
      }
    }
    EXPECT_EQ(missed, 0);
    if (image == before) {
      EXPECT_TRUE(log.painted.isEmpty());
    }

    // The store is kept whole on X too: Qt answers the window system's
    // word that a part is uncovered from it.
    const auto* store = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    ASSERT_NE(store, nullptr);
    const QImage inStore = store->convertToFormat(QImage::Format_RGB32);
    const int ratio = qRound(inStore.devicePixelRatio());
    ASSERT_EQ(WrongPixels(inStore, origin * ratio, ratio, image), 0);
    if (onX) {
      const QImage shown = OnTheXServer(window);
      ASSERT_FALSE(shown.isNull());
      ASSERT_EQ(WrongPixels(shown, origin * ratio, ratio, image), 0) << "on the X server";
    }
  }
}

// The goal's wipe paced by the display, as a player sees it. On X the rest
// of its steps are handed to the X server at once, one frame for each
// step, once the server has said which frame the screen is at; a refresh
// while those frames wait (here a box over the left of the race view,
// drawn once they are handed over) must not be painted over by a frame
// shown later. Once the server says the last frame is shown, it shows the
// game's image, result and box included.
TEST_F(ViewPixels, WipeHandedOverAheadEndsOnTheGameImage) {
  window.runTimer().PaceByDisplay(true);
  ShowWindow();
  const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
  Surface& image = game.display.window;
  int queued = -1;
  QObject::connect(&window.runTimer(), &RunTimer::framesQueued, &window, [&](int frames) {
    queued = frames;
    const Rect box{0, 0, 250, 400};
    for (int y = 0; y < box.height; ++y) {
      for (int x = 0; x < box.width; ++x) image.Set(x, y, static_cast<uint8_t>((x / 10 + y / 10 + queued) % 16));
    }
    toolkit.Refresh(image, {&box, 1});
  });
  // A second run's wipe is handed over as the first one's was.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    queued = -1;
    Click(MenuItem::Start);
    ProcessEventsUntilIdle(game);
    // The first step after the pause asks the screen's frame count; the
    // steps taken before the answer comes are shown one a frame as
    // elsewhere.
    if (onX) {
      EXPECT_GT(queued, 0);
      EXPECT_LE(queued, 124);
    } else {
      EXPECT_EQ(queued, -1);
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window.view().FramesAheadWaiting(); }, 60000));

    const auto* store = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    ASSERT_NE(store, nullptr);
    const QImage inStore = store->convertToFormat(QImage::Format_RGB32);
    const int ratio = qRound(inStore.devicePixelRatio());
    const QPoint origin = window.view().mapTo(&window, QPoint(0, 0));
    EXPECT_EQ(WrongPixels(inStore, origin * ratio, ratio, image), 0);
    if (onX) {
      const QImage shown = OnTheXServer(window);
      ASSERT_FALSE(shown.isNull());
      EXPECT_EQ(WrongPixels(shown, origin * ratio, ratio, image), 0) << "on the X server";
    }
  }
}

TEST_F(ViewPixels, CourseChoiceShowsTheStartLine) {
  ShowWindow();
  Click(CourseItem(3));
  ExpectViewShowsImage();
}

}  // namespace
}  // namespace slalom
