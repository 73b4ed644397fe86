// Text from the command line or the file system, made safe to print on one
// line of a terminal.
#pragma once

#include <string>
#include <string_view>

namespace slalom::sim {

// `text` with every control character (C0, DEL, C1, the line and paragraph
// separators) and every byte that is not part of valid UTF-8 written as
// \xNN, one escape per byte. Everything else, other scripts included, is
// kept as it is.
std::string Printable(std::string_view text);

}  // namespace slalom::sim
