// The menus' type: IPAGothic, the font the game's own text is made from,
// large enough that the half-width katakana of the captions read clearly.
#pragma once

#include <QFont>
#include <optional>
#include <ostream>

namespace slalom {

inline constexpr const char* kMenuFontFamily = "IPAGothic";
// Half-width katakana come out 14-15 pixels tall (9-10 in Qt's default).
inline constexpr int kMenuFontPixels = 18;

QFont MenuFont();

// Whether the font Qt draws `font` with is IPAGothic, whatever name the
// user's language gives it; nothing when Qt cannot tell (a platform with no
// fonts of its own, such as minimal).
std::optional<bool> UsesMenuFont(const QFont& font);

// When `font` is drawn with another font than IPAGothic, as when the font
// is not installed and the captions may show as blanks or boxes, writes one
// line to `err` that says so and names the package. True when it wrote.
bool ReportMissingMenuFont(const QFont& font, std::ostream& err);

}  // namespace slalom
