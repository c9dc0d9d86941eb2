#pragma once
// What `hearthsmith bake` stores with the content for every sword set, and the file it lives in:
// content/baked/sword-sets.bin, binary so that start-up reads it in a fraction of a millisecond.
//
// Format (version 2), every number little-endian:
//   header   "HSSWBAKE", u32 version, u32 sword-set count, u64 payload size, u64 payload checksum
//   payload  per sword set: i32 uniqueIndex, u64 model digest, f32[3] handle point position,
//            f32[3] handle point euler, f32[3] answer-line local position, u32 surface-point count,
//            u32 answer-line point count, then the surface points and the answer-line points as
//            f32 triples
// Floats are stored as their bits, so every value reads back exactly. The model digest
// (SwordModelInputDigest) tells whether the models' inputs changed since the bake; the checksum
// refuses a damaged file.
//
//   Result<std::vector<BakedSwordSet>> stored = LoadBakedSwordSets(contentDir / kBakedSwordSetsFile);
//   if (auto diff = FirstDifference(*stored, fresh)) std::puts(diff->c_str());

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "game/model/SwordSet.h"

namespace hs::content {

inline constexpr const char* kBakedSwordSetsFile = "baked/sword-sets.bin";
inline constexpr uint32_t kBakeFormatVersion = 2;

struct BakedSwordSet {
  int uniqueIndex = 0;
  uint64_t modelDigest = 0;
  SwordSetBakeData data;
};

// The checksum of the bake's files (this one's payload, each item picture): fast, not cryptographic.
uint64_t BakeChecksum(std::string_view bytes);

// "0123456789abcdef": a digest as messages show it.
std::string DigestText(uint64_t digest);

std::string ToBakeBytes(const std::vector<BakedSwordSet>& swordSets);
// `fileName` is only used in messages.
Result<std::vector<BakedSwordSet>> ParseBakeBytes(std::string_view bytes, const std::string& fileName);
Result<std::vector<BakedSwordSet>> LoadBakedSwordSets(const std::filesystem::path& file);
Result<void> SaveBakedSwordSets(const std::filesystem::path& file,
                                const std::vector<BakedSwordSet>& swordSets);

// "sword set 3: field answerLine differs" for the first difference, in stored order; nothing when
// both hold the same sword sets with equal fields.
std::optional<std::string> FirstDifference(const std::vector<BakedSwordSet>& stored,
                                           const std::vector<BakedSwordSet>& fresh);

}  // namespace hs::content
