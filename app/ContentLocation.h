#pragma once
// Where the game's content (data/catalogue.json, data/levels.json) is found at run time.
//
// Installed, the binary is <prefix>/bin/hearthsmith and the content <prefix>/share/hearthsmith/content.
// The build tree has the same shape: <build>/share/hearthsmith/content links to the source tree's
// content/, so a build runs its own sources' data. `--content-dir DIR` overrides both.

#include <filesystem>

namespace hs {

// <directory of the running executable>/../share/hearthsmith/content; empty when the executable's
// own path cannot be read.
std::filesystem::path DefaultContentDir();

}  // namespace hs
