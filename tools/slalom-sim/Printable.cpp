#include "tools/slalom-sim/Printable.h"

namespace slalom::sim {

namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at the start of `s`, or 0. Overlong
// forms, surrogates and code points beyond U+10FFFF are not valid.
std::size_t SequenceLength(std::string_view s) {
  const auto at = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = at(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < length || at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!Continuation(at(i))) return 0;
  }
  return length;
}

// C0 controls, DEL, C1 controls (U+0080..U+009F), U+2028 and U+2029.
bool IsControl(std::string_view seq) {
  const auto c = static_cast<unsigned char>(seq[0]);
  if (seq.size() == 1) return c < 0x20 || c == 0x7F;
  if (seq.size() == 2) return c == 0xC2 && static_cast<unsigned char>(seq[1]) < 0xA0;
  return seq == "\u2028" || seq == "\u2029";
}

void AppendEscaped(std::string& out, std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  for (const char b : bytes) {
    const auto c = static_cast<unsigned char>(b);
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
  }
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = SequenceLength(text);
    const std::string_view seq = text.substr(0, length == 0 ? 1 : length);
    if (length == 0 || IsControl(seq)) {
      AppendEscaped(out, seq);
    } else {
      out += seq;
    }
    text.remove_prefix(seq.size());
  }
  return out;
}

}  // namespace slalom::sim
