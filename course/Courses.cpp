#include "course/Courses.h"

namespace slalom {

// A malformed built-in course can never reach a player: the build stops.
static_assert([] {
  for (auto text : kCourseStrings) {
    if (!IsWellFormedCourse(text)) return false;
  }
  return true;
}(), "a built-in course string is malformed");

void LoadCourses(GameState& s) {
  for (int c = 0; c < kCourses; ++c) {
    s.courseData[c] = kCourseStrings[c];
    s.courseGates[c] = static_cast<int16_t>(s.courseData[c].size() / 4);
    const int gates = s.courseGates[c];
    for (int g = 0; g < gates; ++g) {
      s.gateX[g][c] = static_cast<int16_t>(DecodeGateX(s.courseData[c], g));
      s.gateY[g][c] = static_cast<int16_t>(DecodeGateY(s.courseData[c], g));
    }
  }
}

}  // namespace slalom
