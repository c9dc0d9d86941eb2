/*
 * Keeps in-memory records of what the game reports and logs a debug line for most calls. Ad
 * mediation and analytics are process-wide instances created on first use, while the attribution
 * state lives in its component. A missing key or token is only logged, and the start still goes
 * ahead.
 */
#include "engine/services/Platform.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"

namespace hs {

std::string DeviceUniqueIdentifier() {
  // The initialiser runs on the first call alone, so the file is read once and later calls return
  // the same string.
  static std::string id = [] {
    std::string seed;
    std::ifstream("/etc/machine-id") >> seed;
    if (seed.empty()) seed = "hearthsmith-device";
    // FNV-1a, salted with the game's name so the raw machine id is not handed out.
    uint64_t h = 1469598103934665603ULL;
    // The cast to an unsigned byte keeps a char above 0x7f from sign-extending into the upper bits
    // of the hash.
    for (char c : "hearthsmith:" + seed) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ULL;
    // Sixteen hex digits, zero-padded, and the terminating NUL.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(h));
    return std::string(buffer);
  }();
  return id;
}

namespace Haptics {
namespace {
int ticks = 0;
bool on = true;
}  // namespace
bool hasDevice() { return false; }
void SelectionTick() {
  if (on) ++ticks;
}
int tickCount() { return ticks; }
void SetEnabled(bool enabled) { on = enabled; }
bool enabled() { return on; }
}  // namespace Haptics

AdMediation& AdMediation::Instance() {
  static AdMediation instance;
  return instance;
}

// Handlers run synchronously, in the order they were added, after initialized_ is set; one added
// later waits for another Initialize call.
void AdMediation::Initialize(const std::vector<std::string>& adUnitIds) {
  if (!hasSdkKey()) Log::Debug("ad mediation: no SDK key is set (HEARTHSMITH_AD_SDK_KEY)");
  initialized_ = true;
  Log::Debug("ad mediation initialised for user ", userId_, " with ", adUnitIds.size(), " ad units");
  for (auto& handler : initializedHandlers_) handler();
}

void AttributionSdk::StartSdk(const AttributionConfig& config) {
  if (config.appToken.empty()) Log::Debug("attribution: no app token is set (HEARTHSMITH_ATTRIBUTION_TOKEN)");
  config_ = config;
  started_ = true;
  Log::Debug("attribution started (",
             config.environment == AttributionConfig::Environment::Production ? "production" : "sandbox",
             ")");
}

Analytics& Analytics::Instance() {
  static Analytics instance;
  return instance;
}

void Analytics::GameStarted() {
  events_.push_back({AnalyticsEvent::Kind::GameStarted});
  Log::Debug("analytics: game started");
}

void Analytics::LevelStarted(int level, int attempt, int score) {
  events_.push_back({AnalyticsEvent::Kind::LevelStarted, level, attempt, score});
  Log::Debug("analytics: level ", level, " started (attempt ", attempt, ", score ", score, ")");
}

void Analytics::LevelCompleted(int level, int attempt, int score) {
  events_.push_back({AnalyticsEvent::Kind::LevelCompleted, level, attempt, score});
  Log::Debug("analytics: level ", level, " completed (attempt ", attempt, ", score ", score, ")");
}

}  // namespace hs
