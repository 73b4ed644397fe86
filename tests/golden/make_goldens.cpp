// make_goldens: renders every golden frame and writes it as DIR/<name>.png.
//   make_goldens DIR          write all golden frames
//   make_goldens --same A B   exit 0 when two PNGs hold the same pixels
//   make_goldens --sim-list   the frames slalom-sim can show too, one a line:
//                             NAME COURSE KEYS TICK (KEYS "-" for none)
#include <cstdio>
#include <string>

#include "tools/png/PalettePng.h"
#include "tests/golden/Scenes.h"

namespace {

using namespace slalom::golden;
using slalom::png::ReadPalettePng;
using slalom::png::WritePalettePng;

int Same(const std::string& a, const std::string& b) {
  const auto first = ReadPalettePng(a);
  const auto second = ReadPalettePng(b);
  if (!first || !second) {
    std::fprintf(stderr, "make_goldens: cannot read '%s'\n", (!first ? a : b).c_str());
    return 2;
  }
  if (*first == *second) return 0;
  std::fprintf(stderr, "make_goldens: '%s' and '%s' differ\n", a.c_str(), b.c_str());
  return 1;
}

int SimList() {
  for (const Scene& scene : Scenes()) {
    if (scene.moment == Moment::Countdown) continue;  // slalom-sim shows race ticks only
    const int tick = scene.moment == Moment::CourseChosen ? 0 : scene.value;
    std::printf("%s %d %s %d\n", scene.name, scene.course, *scene.keys ? scene.keys : "-", tick);
  }
  return 0;
}

int WriteAll(const std::string& dir) {
  for (const Scene& scene : Scenes()) {
    const std::string path = dir + "/" + scene.name + ".png";
    if (!WritePalettePng(path, Render(scene))) {
      std::fprintf(stderr, "make_goldens: cannot write '%s'\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--same") return Same(argv[2], argv[3]);
  if (argc == 2 && std::string(argv[1]) == "--sim-list") return SimList();
  if (argc == 2 && argv[1][0] != '-') return WriteAll(argv[1]);
  std::fprintf(stderr, "usage: make_goldens DIR | --same A.png B.png | --sim-list\n");
  return 2;
}
