/*
 * Checks that reseeding the shared generator repeats its integer sequence, and that integer ranges
 * leave out their upper end while float ranges may reach it.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace hs {
namespace {

TEST(Random, SameSeedSameSequence) {
  Random::Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  Random::Seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);
}

TEST(Random, RangesHonourTheirEnds) {
  Random::Seed(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-1, 1);
    EXPECT_TRUE(v == -1 || v == 0);  // upper bound excluded
    seen.insert(v);
    const float f = Random::Range(2.f, 3.f);
    EXPECT_GE(f, 2.f);
    EXPECT_LE(f, 3.f);
  }
  // A generator stuck on -1 or 0 would pass the loop but fails here.
  EXPECT_EQ(seen.size(), 2u);
  // An empty range gives back its bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_NEAR(glm::length(Random::onUnitSphere()), 1.f, 1e-5f);
}

}  // namespace
}  // namespace hs
