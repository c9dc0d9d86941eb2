/*
 * Builds the closing line of a run from the name of the current scene plan and a hash over the
 * save store's entries. The hash is fed in the order the store returns its entries, so two runs
 * match when that order, the keys, the types and the values all match. A store that cannot be read
 * gives "unreadable" in place of a hash.
 */
#include "app/RunSummary.h"

#include <cstdint>
#include <cstdio>

#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"

namespace hs {
namespace {

std::string StoreDigest() {
  Result<std::vector<StoreEntry>> entries = SaveStore::Get().Entries();
  if (!entries) return "unreadable";
  uint64_t hash = 14695981039346656037ull;
  // Each text with its length in front, so neighbouring texts cannot run together.
  const auto mix = [&hash](const std::string& text) {
    for (char c : std::to_string(text.size()) + ":" + text) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
  };
  for (const StoreEntry& entry : *entries) {
    mix(entry.key);
    mix(ToString(entry.type()));
    if (const int* i = std::get_if<int>(&entry.value))
      mix(std::to_string(*i));
    else if (const float* f = std::get_if<float>(&entry.value)) {
      char text[32];
      // %a writes the float in hexadecimal, so nothing is rounded away and a difference in the
      // last bit still changes the digest.
      std::snprintf(text, sizeof text, "%a", static_cast<double>(*f));
      mix(text);
    } else if (const std::string* s = std::get_if<std::string>(&entry.value))
      mix(*s);
  }
  char text[32];
  std::snprintf(text, sizeof text, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

std::string RunEndState() {
  const GameManager* game = GameManager::Instance();
  const ScenePlan* now = game ? game->nowScenePlan.Get() : nullptr;
  return std::string("scene ") + (now ? ToString(now->sceneName) : "none") + ", store " + StoreDigest();
}

}  // namespace hs
