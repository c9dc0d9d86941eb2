#pragma once
// UTF-8 to code points. Malformed bytes become U+FFFD each, so bad text shows as boxes rather
// than cutting a label short.

#include <cstdint>
#include <string_view>
#include <vector>

namespace hs {

std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace hs
