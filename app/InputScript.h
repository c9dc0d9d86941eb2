#pragma once
// Pointer input from a text file, for repeatable headless runs (--input-script FILE).
//
//   # frame  action   x    y      (screen pixels, lower-left origin; frames count from 1)
//   120      tap      270  388
//   200      press    100  500
//   203      move     160  500
//   205      release  160  500
//
// `tap` presses in its frame and releases in the next. Blank lines and lines starting with # are
// skipped; anything else that does not read as above is an error naming the file and line.

#include <filesystem>

#include "engine/core/Input.h"
#include "engine/core/Result.h"

namespace hs {

Result<void> LoadInputScript(const std::filesystem::path& file, ScriptedInput& script);

}  // namespace hs
