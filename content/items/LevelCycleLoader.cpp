/*
 * Reads the level cycle from JSON text or a file into a vector of plans in slot order. Both entry
 * points meet in CycleFromJson, which stops at the first bad field, so a caller gets the full
 * cycle or an Error.
 */
#include "content/items/LevelCycleLoader.h"

#include "content/items/ContentJson.h"

namespace hs {
namespace {

Result<std::vector<LevelProgressPlan>> CycleFromJson(const nlohmann::json& root,
                                                     const std::string& fileName) {
  EntryReader top(fileName, "levels", root);
  top.AllowOnly({"slots"});
  // The order of the tests matters: contains() must come before root["slots"], because operator[]
  // on a const json is undefined for a missing key.
  if (top.ok() && (!root.contains("slots") || !root["slots"].is_array() || root["slots"].empty()))
    top.Fail("slots", "expected a list of at least one slot");
  else if (top.ok() && root["slots"].size() > kMaxLevelSlots)
    top.Fail("slots", "holds " + std::to_string(root["slots"].size()) + " slots, at most " +
                          std::to_string(kMaxLevelSlots) + " are allowed");
  if (!top.ok()) return top.error();

  std::vector<LevelProgressPlan> slots;
  const nlohmann::json& list = root["slots"];
  for (size_t i = 0; i < list.size(); ++i) {
    EntryReader r(fileName, "slots[" + std::to_string(i) + "]", list[i]);
    LevelProgressPlan plan;
    // Taken from the place in the list, so the third slot gets 2; an "index" field in the file is
    // refused by AllowOnly.
    plan.index = static_cast<int>(i);
    plan.levelType = r.Enum<LevelType>("levelType");
    plan.useAfterPopUp_giftBox = r.Bool("giftBox", false);
    r.AllowOnly({"levelType", "giftBox"});
    // Tested before the push, so a plan filled with fallback values never joins the cycle.
    if (!r.ok()) return r.error();
    slots.push_back(plan);
  }
  return slots;
}

}  // namespace

Result<std::vector<LevelProgressPlan>> ParseLevelCycle(std::string_view json, const std::string& fileName) {
  Result<nlohmann::json> root = ParseJsonText(json, fileName);
  if (!root) return Error{root.error()};
  return CycleFromJson(*root, fileName);
}

Result<std::vector<LevelProgressPlan>> LoadLevelCycle(const std::filesystem::path& file) {
  Result<nlohmann::json> root = ReadJsonFile(file);
  if (!root) return Error{root.error()};
  return CycleFromJson(*root, file.string());
}

}  // namespace hs
