#pragma once
// The source tree's content folder, which tests build the game scene from.

#include <filesystem>

namespace hs::testing {

inline std::filesystem::path TestContentDir() { return HS_TEST_CONTENT_DIR; }

}  // namespace hs::testing
