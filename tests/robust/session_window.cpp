// robust-session-window: a whole scripted session in the real Qt window
// (offscreen or under X), on a clock that the frame clock's waits move on
// at once: the title screen, three runs with keys on three courses, the
// high-score screen and the end item, all from the application's event
// loop as a player's clicks would come.
//
//   robust-session-window     exit 0 when the runs reached the goal and the
//                             end item ended the event loop
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

#include "game/Handlers.h"
#include "game/Run.h"
#include "shells/qt/GameWindow.h"
#include "shells/qt/GameView.h"
#include "shells/qt/QtSession.h"
#include "shells/scripted/ScriptedClock.h"

namespace {

using namespace slalom;

struct KeyTouch {
  int raceTick;
  bool down;
  Qt::Key key;
};

struct RunScript {
  int course;
  std::vector<KeyTouch> keys;
};

const RunScript kRuns[] = {
    {0, {}},
    {2, {{5, true, Qt::Key_Right}, {8, false, Qt::Key_Right}}},
    {5, {{3, true, Qt::Key_Shift}, {4, true, Qt::Key_Left}, {6, false, Qt::Key_Left},
         {7, false, Qt::Key_Shift}}},
};

class Session {
 public:
  Session() {
    // The scripted clock jumps to each tick at once; so do the wipe's frames.
    window_.runTimer().PaceByDisplay(false);
    window_.ShowCentred();
  }

  // Plays the whole session from the event loop; true when it went as planned.
  bool Play() {
    QTimer::singleShot(0, &window_, [this] { Script(); });
    const int code = QApplication::exec();
    return ok_ && code == 0 && game_.ended;
  }

 private:
  // The event loop runs until the choice's run, if any, is over.
  void Click(MenuItem item) {
    window_.action(item)->trigger();
    while (RunInProgress(game_)) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  void Script() {
    for (const RunScript& run : kRuns) PlayRun(run);
    Click(MenuItem::HighScore);
    Click(MenuItem::End);
  }

  void PlayRun(const RunScript& run) {
    Click(CourseItem(run.course));
    int lastTick = -1;
    // Keys arrive with the events of the tick after the one named.
    clock_.onSleep = [this, &run, &lastTick] {
      const GameState& s = game_.state;
      if (s.countdown != 0 || s.raceTime == lastTick) return;
      lastTick = s.raceTime;
      for (const KeyTouch& k : run.keys) {
        if (k.raceTick != s.raceTime) continue;
        QCoreApplication::postEvent(&window_.view(),
                                    new QKeyEvent(k.down ? QEvent::KeyPress : QEvent::KeyRelease,
                                                  k.key, Qt::NoModifier));
      }
    };
    Click(MenuItem::Start);
    clock_.onSleep = nullptr;
    const GameState& s = game_.state;
    std::printf("course %d: raceTime %d missCount %d score %d\n", run.course + 1, s.raceTime,
                s.missCount, s.score);
    ok_ = ok_ && s.nextGate == s.gateCount && window_.action(MenuItem::Start)->isEnabled();
  }

  ScriptedClock clock_;
  QtSession session_{clock_};
  Game& game_ = session_.game;
  GameWindow& window_ = session_.window;
  bool ok_ = true;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool ok = Session().Play();
  std::printf("%s\n", ok ? "ok" : "FAILED");
  return ok ? 0 : 1;
}
