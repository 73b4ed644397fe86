// The two arguments the game answers without opening a window: --help and
// --version. Any other argument is left to Qt, which ignores what it does
// not know.
#pragma once

#include <cstdio>
#include <optional>

namespace slalom {

// When the arguments ask for the usage or the version, writes it to `out`
// and returns the exit status (0, or 1 when it could not be written, with a
// line on `err`); otherwise returns nothing and the game starts. --help wins
// over --version; arguments after "--" are not looked at.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace slalom
