// The menus' type: IPAGothic, the font the game's own text is made from,
// large enough that the half-width katakana of the captions read clearly.
#pragma once

#include <QFont>
#include <ostream>

namespace slalom {

inline constexpr const char* kMenuFontFamily = "IPAGothic";
// Half-width katakana come out 14-15 pixels tall (9-10 in Qt's default).
inline constexpr int kMenuFontPixels = 18;

QFont MenuFont();

// When `font` does not resolve to IPAGothic, as when the font is not
// installed and the captions may show as blanks or boxes, writes one line
// to `err` that says so and names the package. True when it wrote.
bool ReportMissingMenuFont(const QFont& font, std::ostream& err);

}  // namespace slalom
