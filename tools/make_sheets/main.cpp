// make_sheets: draws the flag and rider sheets and writes them into the
// assets directory, with enlarged previews of how they look in the game.
// The committed text maps are what the game embeds; run this only to redraw
// them:  make_sheets <assets-dir>
#include <cstdio>
#include <string>

#include "display/Surface.h"
#include "tools/make_sheets/FlagArt.h"
#include "tools/make_sheets/RiderArt.h"
#include "tools/make_sheets/SheetFiles.h"

namespace {

using slalom::Surface;

// The sheet above, and below it every cell put with the masked blit over the
// ground it is drawn on in the race view.
Surface Preview(const Surface& sheet, int cellW, int skyRows) {
  Surface out(sheet.Width(), sheet.Height() + 96);
  slalom::BitBlt(out, 0, 0, sheet.Width(), sheet.Height(), sheet, 0, 0, slalom::RasterOp::Copy);
  const int top = sheet.Height();
  if (skyRows > 0) out.FillBox(0, top, out.Width() - 1, top + skyRows - 1, slalom::kLightCyan);
  out.FillBox(0, top + skyRows, out.Width() - 1, top + 95, slalom::kBrightWhite);
  for (int x = 0; x < sheet.Width(); x += cellW) slalom::MaskedBlit(out, x, top, sheet, x, cellW);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sheets <assets-dir>\n");
    return 2;
  }
  const std::string dir = argv[1];
  const Surface flags = slalom::sheets::BuildFlagSheet();
  const Surface rider = slalom::sheets::BuildRiderSheet();
  const char* legend =
      "rows 0-95 images on black, rows 96-191 masks (black sprite on bright white).\n"
      "One character per pixel: '.' black, else the palette index in hex.\n"
      "Drawn by tools/make_sheets; edit here or there.";
  bool ok = slalom::sheets::WriteTextMap(
      dir + "/flags.txt", flags,
      std::string("Flag sheet 320 x 192: cells of 16, blue sizes 0-9 then red 0-9;\n") + legend);
  ok = slalom::sheets::WriteTextMap(
           dir + "/rider.txt", rider,
           std::string("Rider sheet 360 x 192: pose cells of 72, hard right, right, straight,\n"
                       "left, hard left; ") +
               legend) &&
       ok;
  ok = slalom::sheets::WritePng(dir + "/preview-flags.png", Preview(flags, 16, 60), 4) && ok;
  ok = slalom::sheets::WritePng(dir + "/preview-rider.png", Preview(rider, 72, 0), 4) && ok;
  if (!ok) std::fprintf(stderr, "make_sheets: could not write into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
