#pragma once
// What `hearthsmith bake` stores with the content for every sword set, and the file it lives in:
// content/baked/sword-sets.json.
//
// Format (version 1):
//   {"format": "hearthsmith-sword-set-bake", "version": 1,
//    "swordSets": [{"uniqueIndex": 0, "modelDigest": "9f...16 hex digits",
//                   "handlePoint": {"position": [x, y, z], "euler": [x, y, z]},
//                   "randomPosOnBlade": "<base64>",
//                   "answerLine": {"localPosition": [x, y, z], "points": "<base64>"}}, ...]}
// Point lists are little-endian float32 triples in base64, so every value reads back bit for bit
// and the file stays small. The model digest (FNV-1a 64 of the blade, mold and cutting-part
// meshes) tells whether the models changed since the bake.
//
//   Result<std::vector<BakedSwordSet>> stored = LoadBakedSwordSets(contentDir / kBakedSwordSetsFile);
//   if (auto diff = FirstDifference(*stored, fresh)) std::puts(diff->c_str());

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/model/SwordModels.h"
#include "engine/core/Result.h"
#include "game/model/SwordSet.h"

namespace hs::content {

inline constexpr const char* kBakedSwordSetsFile = "baked/sword-sets.json";
inline constexpr int kBakeFormatVersion = 1;

struct BakedSwordSet {
  int uniqueIndex = 0;
  std::string modelDigest;
  SwordSetBakeData data;
};

std::string ModelDigest(const SwordModel& model);

std::string ToBakeJson(const std::vector<BakedSwordSet>& swordSets);
// `fileName` is only used in messages.
Result<std::vector<BakedSwordSet>> ParseBakeJson(std::string_view json, const std::string& fileName);
Result<std::vector<BakedSwordSet>> LoadBakedSwordSets(const std::filesystem::path& file);
Result<void> SaveBakedSwordSets(const std::filesystem::path& file,
                                const std::vector<BakedSwordSet>& swordSets);

// "sword set 3: field answerLine differs" for the first difference, in stored order; nothing when
// both hold the same sword sets with equal fields.
std::optional<std::string> FirstDifference(const std::vector<BakedSwordSet>& stored,
                                           const std::vector<BakedSwordSet>& fresh);

}  // namespace hs::content
