#pragma once
// Build and publishing settings (SDK keys and tokens). They are read from the environment or from
// `settings.ini` (KEY=VALUE lines) in the data directory, never compiled in and never logged.
//
//   Settings::Load(dataDir);
//   std::string key = Settings::Get("HEARTHSMITH_AD_SDK_KEY");

#include <filesystem>
#include <string>

namespace hs::Settings {

// Reads settings.ini from `dataDir` if present; the environment wins over the file.
void Load(const std::filesystem::path& dataDir);
// Empty when unset.
std::string Get(const std::string& name);

}  // namespace hs::Settings
