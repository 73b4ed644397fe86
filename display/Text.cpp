// PLACEHOLDER until the FreeType text lands: draws nothing.
#include "display/Text.h"

namespace slalom {

struct Fonts::Impl {};
Fonts::Fonts() = default;
Fonts::~Fonts() = default;
void Fonts::Draw(Surface&, int, int, int, uint8_t, std::string_view) {}

}  // namespace slalom
