/*
 * Bakes the sword sets once for the whole suite and checks the result from several sides: the
 * shape of each answer line, the stored byte format, the digest of the model inputs, and the
 * comparison that reports the first difference. Tests that need damaged or altered data work on
 * copies of the shared bake, so they do not affect one another. A separate test outside the
 * fixture uses a hand-made sword set, which checks the format without running any bake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/model/BladeDesigns.h"
#include "content/model/SwordModels.h"
#include "content/model/SwordSetBake.h"
#include "tests/support/ContentDir.h"

namespace hs::content {
namespace {

// 2D segments (x, z) cross properly: each one's ends lie strictly on both sides of the other.
bool Cross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  // Gives twice the signed area of triangle p, q, r, so the sign tells which side of the line p-q
  // the point r is on. With p = (0, 0) and q = (2, 0), r = (1, 1) gives 2 and r = (1, -1) gives
  // -2.
  const auto side = [](Vector2 p, Vector2 q, Vector2 r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  const float d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
  // The comparisons are strict: a point exactly on the other line gives 0 and does not count, so
  // segments that merely touch are not crossings.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

class SwordSetBakeTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, so the costly bake is not repeated; the result is
  // static because there is no fixture object yet.
  static void SetUpTestSuite() {
    Result<std::vector<BakedSwordSet>> result = BakeEverySwordSet(testing::TestContentDir());
    ASSERT_TRUE(result) << result.error();
    baked = new std::vector<BakedSwordSet>(std::move(*result));
  }
  static void TearDownTestSuite() {
    delete baked;
    baked = nullptr;
  }
  static std::vector<BakedSwordSet>* baked;
};

std::vector<BakedSwordSet>* SwordSetBakeTest::baked = nullptr;

TEST_F(SwordSetBakeTest, EveryBladeTracesAClosedSimpleLoopInsideItsCuttingPart) {
  ASSERT_EQ(baked->size(), 13u);
  for (const BakedSwordSet& s : *baked) {
    SCOPED_TRACE("sword set " + std::to_string(s.uniqueIndex));
    Result<SwordModel> model = BuildSwordModel(s.uniqueIndex);
    ASSERT_TRUE(model);
    const Bounds part = model->cuttingPart->bounds();
    const std::vector<Vector3>& line = s.data.answerLine;
    ASSERT_GT(line.size(), 300u);
    for (const Vector3& p : line) {
      EXPECT_GE(p.x, part.min().x - 1e-3f);
      EXPECT_LE(p.x, part.max().x + 1e-3f);
      EXPECT_GE(p.z, part.min().z - 1e-3f);
      EXPECT_LE(p.z, part.max().z + 1e-3f);
      // The line lies flat at the height of the part's centre, which is why the crossing check
      // below can drop y and work in x and z.
      EXPECT_NEAR(p.y, part.center.y, 1e-3f);
    }
    // The walk reaches both ends of the blade and comes back to within a few steps of its start;
    // the loop flag draws the rest.
    float minX = 1e9f, maxX = -1e9f;
    for (const Vector3& p : line) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    EXPECT_NEAR(minX, part.min().x, 0.03f);
    EXPECT_NEAR(maxX, part.max().x, 0.03f);
    // The line is stored open, without repeating its first point, so the gap between its ends has
    // to be small for the closing segment to be harmless.
    EXPECT_LT(glm::length(line.back() - line.front()), 0.15f);
    const size_t n = line.size();
    int crossings = 0;
    // Compares each pair of segments that are not neighbours. Segment i runs from point i to point
    // i + 1, and the last one wraps to point 0. Starting j at i + 2 skips the neighbour that
    // shares a point. With 5 points this leaves 5 pairs: 0-2, 0-3, 1-3, 1-4 and 2-4.
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 2; j < n; ++j) {
        if (i == 0 && j == n - 1) continue;  // the closing segment meets the first at a point
        const Vector3 &a = line[i], &b = line[(i + 1) % n], &c = line[j], &d = line[(j + 1) % n];
        crossings += Cross({a.x, a.z}, {b.x, b.z}, {c.x, c.z}, {d.x, d.z}) ? 1 : 0;
      }
    EXPECT_EQ(crossings, 0);
    EXPECT_EQ(s.data.blade.randomPosOnBlade.size(), 2000u);
    EXPECT_EQ(s.data.blade.handlePointLocalPosition, Blade::kHandlePointLocalPosition);
  }
}

TEST_F(SwordSetBakeTest, StoredFormatReadsBackBitForBit) {
  const std::string bytes = ToBakeBytes(*baked);
  Result<std::vector<BakedSwordSet>> read = ParseBakeBytes(bytes, "sword-sets.bin");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(FirstDifference(*baked, *read), std::nullopt);
  // Writing the parsed sets again and comparing bytes also covers anything that FirstDifference
  // might not look at.
  EXPECT_EQ(ToBakeBytes(*read), bytes);
}

TEST_F(SwordSetBakeTest, StoredDigestIsOfTheModelsInputsAndMovesWithThem) {
  for (const BakedSwordSet& s : *baked) {
    // Works the digest out afresh from the model's inputs; the stored one must agree, because
    // loading uses it to notice models that changed after the bake.
    Result<uint64_t> digest = SwordModelInputDigest(s.uniqueIndex);
    ASSERT_TRUE(digest) << digest.error();
    EXPECT_EQ(s.modelDigest, *digest) << "sword set " << s.uniqueIndex;
  }
  // Sword sets of different designs never share a digest.
  for (size_t i = 0; i + 1 < baked->size(); ++i)
    EXPECT_NE((*baked)[i].modelDigest, (*baked)[i + 1].modelDigest);
  // An index equal to the count is already out of range and has to give an error.
  EXPECT_FALSE(SwordModelInputDigest(kSwordSetCount));
}

// Every way the file can be damaged is refused with its name and what is wrong, before any of it
// is used.
TEST_F(SwordSetBakeTest, RefusesDamagedFiles) {
  const std::string good = ToBakeBytes(*baked);
  // XOR with 0x10 flips one bit, so the byte is sure to change while the length stays the same.
  const auto flipped = [&](size_t at) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    return bytes;
  };
  // The header's sword-set count (bytes 12-15) lies outside the checksum: one claiming more than
  // the bytes hold must be refused before anything is allocated for them.
  std::string tooMany = ToBakeBytes({baked->front()});
  const uint32_t huge = 0xffffffffu;
  // All four bytes are 0xff, so the count reads as 4294967295 whatever the byte order, while the
  // data holds a single sword set.
  std::memcpy(tooMany.data() + 12, &huge, sizeof(huge));
  // The cases with bytes missing or added must fail on length, before the contents are judged. The
  // two flips keep the length right and so can be caught only by the checksum; offset 32 + 4 lies
  // past the header and the first set's index, in its digest.
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "not a sword-set bake"},
      {"other file", "{\"format\": \"hearthsmith-sword-set-bake\"}", "not a sword-set bake"},
      {"header cut short", good.substr(0, 20), "header is cut short"},
      {"newer version",
       [&] {
         std::string b = good;
         // Byte 8 is the low byte of the format version, so this turns version 2 into 3.
         b[8] = 3;
         return b;
       }(),
       "format version 3, this game reads 2"},
      {"cut short", good.substr(0, good.size() - 5), "bytes of sword sets, its header says"},
      {"bytes added", good + "x", "bytes of sword sets, its header says"},
      {"a point changed", flipped(good.size() / 2), "damaged"},
      {"a digest changed", flipped(32 + 4), "damaged"},
      {"count past the bytes", tooMany, "too short for its 4294967295 sword sets"},
  };
  for (const auto& c : cases) {
    Result<std::vector<BakedSwordSet>> read = ParseBakeBytes(c.bytes, "sword-sets.bin");
    ASSERT_FALSE(read) << c.what;
    EXPECT_NE(read.error().find(c.message), std::string::npos) << c.what << ": " << read.error();
    EXPECT_NE(read.error().find("sword-sets.bin"), std::string::npos) << c.what;
    EXPECT_NE(read.error().find("run `hearthsmith bake`"), std::string::npos) << c.what;
  }
}

TEST_F(SwordSetBakeTest, CheckNamesTheFirstSwordSetAndFieldThatDiffer) {
  const BakedSwordSet& first = baked->front();
  const struct {
    const char* field;
    void (*change)(BakedSwordSet&);
  } cases[] = {
      {"modelDigest", [](BakedSwordSet& s) { s.modelDigest ^= 1; }},
      {"handlePoint", [](BakedSwordSet& s) { s.data.blade.handlePointLocalEuler.x += 1.f; }},
      {"randomPosOnBlade",
       [](BakedSwordSet& s) {
         // Moves the last of the 2000 points by the smallest step a float allows, so a comparison
         // with a tolerance, or one that stops early, would miss it.
         s.data.blade.randomPosOnBlade[1999].y = std::nextafter(s.data.blade.randomPosOnBlade[1999].y, 1.f);
       }},
      {"answerLine", [](BakedSwordSet& s) { s.data.answerLine.pop_back(); }},
      {"answerLine", [](BakedSwordSet& s) { s.data.answerLineLocalPosition.y += 0.01f; }},
  };
  // Two sword sets get the same change, at positions 3 and 5, and only the earlier one may be
  // reported.
  for (const auto& c : cases) {
    std::vector<BakedSwordSet> stored = *baked;
    c.change(stored[3]);
    c.change(stored[5]);
    EXPECT_EQ(FirstDifference(stored, *baked),
              "sword set " + std::to_string(stored[3].uniqueIndex) + ": field " + c.field + " differs");
  }
  // The stored bake is the first argument and the fresh one the second. Leaving the first set out
  // of either side has to give a different message, so swapping the arguments would mislead
  // whoever reads it.
  std::vector<BakedSwordSet> fewer(baked->begin() + 1, baked->end());
  EXPECT_EQ(FirstDifference(fewer, *baked),
            "sword set " + std::to_string(first.uniqueIndex) + ": not in the stored bake");
  EXPECT_EQ(FirstDifference(*baked, fewer),
            "sword set " + std::to_string(first.uniqueIndex) + ": stored but no longer in the catalogue");
}

TEST(SwordSetBakeStoreTest, ReadsAHandWrittenFileAndRefusesADirectory) {
  BakedSwordSet one;
  one.uniqueIndex = 4;
  one.modelDigest = 0xabcdef;
  // One point and no answer line: the format has to carry a list of length 0 unchanged, even
  // though loading into templates refuses an empty answer line.
  one.data.blade.randomPosOnBlade = {{0.f, 1.f, -2.f}};
  Result<std::vector<BakedSwordSet>> read = ParseBakeBytes(ToBakeBytes({one}), "sword-sets.bin");
  ASSERT_TRUE(read) << read.error();
  ASSERT_EQ(read->size(), 1u);
  EXPECT_EQ((*read)[0].uniqueIndex, 4);
  EXPECT_EQ((*read)[0].modelDigest, 0xabcdefu);
  EXPECT_EQ((*read)[0].data.blade.randomPosOnBlade, (std::vector<Vector3>{{0.f, 1.f, -2.f}}));
  EXPECT_TRUE((*read)[0].data.answerLine.empty());

  // The path exists but is a directory, so checking for existence is not enough; the read itself
  // must be seen to fail.
  Result<std::vector<BakedSwordSet>> directory = LoadBakedSwordSets(std::filesystem::temp_directory_path());
  ASSERT_FALSE(directory);
  EXPECT_NE(directory.error().find("cannot be read"), std::string::npos) << directory.error();
}

}  // namespace
}  // namespace hs::content
