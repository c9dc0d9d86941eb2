/*
 * Load parses settings.ini into a process-wide map, and Get consults the environment before that
 * map, so a lookup made before Load sees environment variables alone.
 */
#include "engine/services/Settings.h"

#include <cstdlib>
#include <fstream>
#include <map>

namespace hs::Settings {
namespace {
std::map<std::string, std::string>& FileValues() {
  static std::map<std::string, std::string> values;
  return values;
}
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}
}  // namespace

void Load(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / "settings.ini");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // A repeated key keeps its last value, and only the first '=' splits: "A = b=c" stores "b=c"
    // under "A".
    FileValues()[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
  }
}

std::string Get(const std::string& name) {
  // A variable set to an empty string counts as unset, so the file's value is used.
  if (const char* env = std::getenv(name.c_str()); env && *env) return env;
  auto it = FileValues().find(name);
  return it == FileValues().end() ? std::string() : it->second;
}

}  // namespace hs::Settings
