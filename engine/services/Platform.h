#pragma once
// The platform services the game reports to. None of them reaches a network here: each records
// what it was told (tests read the records) and writes debug lines without secrets.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hs {

// The device's unique identifier: stable per machine, derived from /etc/machine-id when present.
std::string DeviceUniqueIdentifier();

// A light selection tick, fire-and-forget. While disabled (the player's vibration setting is off)
// ticks are dropped.
namespace Haptics {
// Whether a haptic device takes the ticks. This build drives none (a desktop has none), so the
// ticks are counted for what shows them on screen instead.
bool hasDevice();
void SelectionTick();
int tickCount();  // ticks given since start
void SetEnabled(bool enabled);
bool enabled();
}  // namespace Haptics

// The ad-mediation layer. The game requests no advert from it; it only starts it.
class AdMediation {
 public:
  static AdMediation& Instance();
  void OnInitialized(std::function<void()> handler) { initializedHandlers_.push_back(std::move(handler)); }
  void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
  void SetUserId(std::string id) { userId_ = std::move(id); }
  void SetVerboseLogging(bool on) { verbose_ = on; }
  void Initialize(const std::vector<std::string>& adUnitIds = {});

  bool hasSdkKey() const { return !sdkKey_.empty(); }
  const std::string& userId() const { return userId_; }
  bool verbose() const { return verbose_; }
  bool initialized() const { return initialized_; }
  void ResetForTesting() { *this = AdMediation(); }

 private:
  std::string sdkKey_;
  std::string userId_;
  bool verbose_ = false;
  bool initialized_ = false;
  std::vector<std::function<void()>> initializedHandlers_;
};

// The attribution layer: a configuration and the component that carries the running SDK.
struct AttributionConfig {
  enum class Environment { Sandbox, Production };
  enum class LogLevel { Verbose, Debug, Info, Warn, Error, Suppress };
  std::string appToken;
  Environment environment = Environment::Sandbox;
  bool allowSuppressLogLevel = false;
  LogLevel logLevel = LogLevel::Info;
  bool sendInBackground = false;
};

class AttributionSdk final : public ComponentT<AttributionSdk> {
 public:
  void StartSdk(const AttributionConfig& config);
  bool started() const { return started_; }
  const AttributionConfig& config() const { return config_; }

 private:
  AttributionConfig config_;
  bool started_ = false;
};

// The publisher's analytics kit.
struct AnalyticsEvent {
  enum class Kind { GameStarted, LevelStarted, LevelCompleted };
  Kind kind;
  int level = 0;
  int attempt = 0;
  int score = 0;
};

class Analytics {
 public:
  static Analytics& Instance();
  void GameStarted();
  void LevelStarted(int level, int attempt, int score);
  void LevelCompleted(int level, int attempt, int score);
  void HideDebugOverlay() { debugOverlayShown_ = false; }

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  bool debugOverlayShown() const { return debugOverlayShown_; }
  void ResetForTesting() { *this = Analytics(); }

 private:
  std::vector<AnalyticsEvent> events_;
  bool debugOverlayShown_ = true;
};

}  // namespace hs
