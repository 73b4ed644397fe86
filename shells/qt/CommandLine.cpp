/*
 * Answers a help or version request with text and an exit status. WhatIsAsked reduces the
 * arguments to one request, and AnswerCommandLine prints the matching text, then flushes it so
 * that a failed write shows in the status. An empty optional means nothing was asked.
 */
#include "shells/qt/CommandLine.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "SlalomVersion.h"

namespace slalom {
namespace {

constexpr std::string_view kUsage =
    "Usage: slalom [--help | --version]\n"
    "\n"
    "Zanbaro Slalom: a one-player downhill slalom game in a window. Pick one\n"
    "of six courses from the menu, wait for the countdown and steer the\n"
    "snowboarder through the gates: blue flags on their left, red flags on\n"
    "their right. The score is the time in tenths of a second plus 20 for\n"
    "each missed gate; lower is better.\n"
    "\n"
    "The game takes no options; any other argument is ignored.\n"
    "\n"
    "Keys:\n"
    "  Left, Right   turn the board as long as the key is held\n"
    "  Shift         with an arrow, turn three times as sharp\n"
    "\n"
    "  --help        print this text and exit\n"
    "  --version     print the version and exit\n"
    "\n"
    "The manual: man 6 slalom\n";

enum class Ask { kNothing, kHelp, kVersion };

Ask WhatIsAsked(int argc, const char* const* argv) {
  Ask ask = Ask::kNothing;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "--help") return Ask::kHelp;
    // Scanning goes on, since a later --help still wins: "--version --help" gives help, but
    // "--version -- --help" gives the version.
    if (arg == "--version") ask = Ask::kVersion;
  }
  return ask;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  const Ask ask = WhatIsAsked(argc, argv);
  if (ask == Ask::kNothing) return std::nullopt;
  if (ask == Ask::kHelp) {
    std::fwrite(kUsage.data(), 1, kUsage.size(), out);
  } else {
    std::fprintf(out, "slalom %s\n", kVersion);
  }
  // A full disk or a closed pipe: say so rather than end as if all was well.
  errno = 0;
  // Buffered output may fail only at the flush, while ferror also reports an earlier failed write;
  // errno can then still be 0, and the message omits the reason.
  if (std::fflush(out) != 0 || std::ferror(out)) {
    const int saved = errno;
    std::fprintf(err, "slalom: cannot write to standard output%s%s\n", saved != 0 ? ": " : "",
                 saved != 0 ? std::strerror(saved) : "");
    return 1;
  }
  return 0;
}

}  // namespace slalom
