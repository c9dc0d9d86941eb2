/*
 * Checks the small helpers of StaticMethod: layer masks, random draws, number remapping and
 * reductions, vector and colour edits, and dates as text. They are called directly with no scene
 * or fixture. The random tests seed the shared generator first, which makes their draws
 * repeatable, and the date tests capture the log because a failed parse is reported there as well
 * as in the empty result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/anim/CurvName.h"
#include "game/anim/StaticMethod.h"

namespace hs {
namespace {

namespace SM = StaticMethod;

struct LayerCase {
  int mask;
  int layer;
};

class ToLayerTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(ToLayerTest, GivesHighestSetBit) { EXPECT_EQ(SM::ToLayer(GetParam().mask), GetParam().layer); }

// Bits 3 and 5 together give 5, the higher one. An empty mask gives 31, the same answer as a mask
// whose sign bit is set, so a caller can't tell the two apart by the result.
INSTANTIATE_TEST_SUITE_P(Masks, ToLayerTest,
                         ::testing::Values(LayerCase{(1 << 3) | (1 << 5), 5}, LayerCase{0, 31},
                                           LayerCase{1, 0}, LayerCase{1 << 30, 30}, LayerCase{INT_MIN, 31},
                                           LayerCase{-1, 31}));

// Takes its list by value, so sorting leaves the caller's list in its order.
std::vector<int> Sorted(std::vector<int> v) {
  std::ranges::sort(v);
  return v;
}

TEST(StaticMethodRandom, ListDrawsKeepElementsAndInput) {
  Random::Seed(11);
  const std::vector<int> input = {4, 8, 15, 16, 23, 42};
  bool reordered = false;
  for (int round = 0; round < 20; ++round) {
    // Asking for 100 of 6 elements gives all 6: the count is capped at the list's size.
    const std::vector<int> all = SM::GetRandomIntList(input, 100);
    EXPECT_EQ(Sorted(all), input);
    // One shuffle may give back the input order by chance, so a changed order is asked for only
    // once over the 20 rounds.
    reordered = reordered || all != input;
    EXPECT_EQ(Sorted(SM::MixUpIntList(input)), input);

    const std::vector<int> two = SM::GetRandomIntList(input, 2);
    ASSERT_EQ(two.size(), 2u);
    // The input has no duplicates, so two different values mean two different positions were
    // drawn.
    EXPECT_NE(two[0], two[1]);
    EXPECT_TRUE(SM::IsContain(input, two[0]) && SM::IsContain(input, two[1]));
  }
  EXPECT_TRUE(reordered);
  EXPECT_TRUE(SM::GetRandomIntList(input, 0).empty());
  EXPECT_TRUE(SM::GetRandomIntList(input, -3).empty());
  EXPECT_EQ(input, (std::vector<int>{4, 8, 15, 16, 23, 42}));
}

TEST(StaticMethodRandom, ShuffleDrawsFromTheRemainingTail) {
  // For i, j in [i, n): replaying the same draws by hand gives the same order.
  const std::vector<int> input = {0, 1, 2, 3, 4, 5, 6, 7};
  Random::Seed(5);
  const std::vector<int> mixed = SM::MixUpIntList(input);
  // The same seed again gives the same draws, so the result matches only if the helper makes them
  // in this order and with these bounds. At i = 7 the range is [7, 8), and the last element can
  // only swap with itself.
  Random::Seed(5);
  std::vector<int> expected = input;
  for (int i = 0; i < 8; ++i)
    std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(Random::Range(i, 8))]);
  EXPECT_EQ(mixed, expected);
}

TEST(StaticMethodRandom, DrawRangesHoldTheirBounds) {
  Random::Seed(3);
  for (int i = 0; i < 2000; ++i) {
    // Both ends are certain: a chance of 0 must fail and a chance of 1 must succeed whatever the
    // draw, hence the many rounds.
    EXPECT_FALSE(SM::RandomPossibility(0.f));
    EXPECT_TRUE(SM::RandomPossibility(1.f));
    const Vector3 v = SM::RandomVec();
    // Each component is -1 or 0; +1 is not among the results.
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(v[c] == -1.f || v[c] == 0.f);
    const int sign = SM::RandomBoolInt();
    EXPECT_TRUE(sign == 1 || sign == -1);
  }
}

struct RemapCase {
  float in;
  float expected;
};

class RemapFloatTest : public ::testing::TestWithParam<RemapCase> {};

TEST_P(RemapFloatTest, MapsWithoutClamping) {
  // The input range 10 to 20 goes to 0 to 1, so 15 gives (15 - 10) / 10 = 0.5. Values outside go
  // on along the same line: 30 gives 2 and 5 gives -0.5.
  EXPECT_FLOAT_EQ(SM::RemapFloat(GetParam().in, {10, 20}, {0, 1}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, RemapFloatTest,
                         ::testing::Values(RemapCase{15, 0.5f}, RemapCase{10, 0.f}, RemapCase{30, 2.f},
                                           RemapCase{5, -0.5f}));

TEST(StaticMethodNumbers, PingPongAndListReductions) {
  // One full swing takes 1: up to 1 at 0.5 and back to 0 at each whole number tested. The input 3
  // gets a wider tolerance, as rounding grows with the argument.
  EXPECT_NEAR(SM::SmoothPingPong(0.f), 0.f, 1e-6f);
  EXPECT_NEAR(SM::SmoothPingPong(0.5f), 1.f, 1e-6f);
  EXPECT_NEAR(SM::SmoothPingPong(3.f), 0.f, 1e-5f);
  EXPECT_NEAR(SM::SmoothPingPong(0.25f), 0.5f, 1e-6f);

  EXPECT_TRUE(SM::IsSimilar(1.f, 1.05f, 0.1f));
  // As floats, 1.1 - 1 comes to about 0.10000002, just above the 0.1 allowed.
  EXPECT_FALSE(SM::IsSimilar(1.f, 1.1f, 0.1f));
  EXPECT_EQ(SM::ToAvg({{0, 0, 0}, {2, 4, 6}}), Vector3(1, 2, 3));
  EXPECT_EQ(SM::SmallestFloat({3.f, -1.5f, 2.f}), -1.5f);
  EXPECT_EQ(SM::BiggestFloat({3.f, -1.5f, 2.f}), 3.f);
  EXPECT_EQ(SM::SmallestInteger({7, 2, 9}), 2.f);
  EXPECT_EQ(SM::BiggestInteger({7, 2, 9}), 9.f);
  // Checked while compiling, so a changed number of curve names stops the build here.
  static_assert(SM::EnumCount<CurvName>() == 9);
}

TEST(StaticMethodEdits, ReplaceOneComponent) {
  EXPECT_EQ(SM::ModifiedX(Vector3(1, 2, 3), 9), Vector3(9, 2, 3));
  // Setting z on a Vector2 widens it to a Vector3, while setting y keeps it a Vector2.
  EXPECT_EQ(SM::ModifiedZ(Vector2(1, 2), 9), Vector3(1, 2, 9));
  EXPECT_EQ(SM::ModifiedY(Vector2(1, 2), 9), Vector2(1, 9));
  EXPECT_EQ(SM::ModifiedAlpha(Color(0.1f, 0.2f, 0.3f, 1.f), 0.5f), Color(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST(StaticMethodDates, FormatsAsYearMonthDayWithSlashes) {
  using namespace std::chrono;
  EXPECT_EQ(SM::ToDateString(year(2026) / March / day(7)), "2026/03/07");
  // The year is padded to four digits as well, so 987 becomes 0987.
  EXPECT_EQ(SM::ToDateString(year(987) / December / day(31)), "0987/12/31");
}

struct DateCase {
  const char* text;
  bool valid;
};

class ToDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(ToDateTest, ParsesOrWarns) {
  // The capture has to exist before the parse, or the warning would be missed.
  LogCapture log;
  const auto date = SM::ToDate(GetParam().text);
  EXPECT_EQ(date.has_value(), GetParam().valid);
  EXPECT_EQ(log.Contains(LogLevel::Warning, "날짜"), !GetParam().valid);
  // Only the year is compared, because accepted text need not be in the output form: 2026/3/7
  // comes back as 2026/03/07.
  if (date) { EXPECT_EQ(SM::ToDateString(*date).substr(0, 4), std::string(GetParam().text).substr(0, 4)); }
}

// Month and day may have one or two digits but not three, and both separators must be the same.
// The day must exist in the calendar: February 29 passes in 2024, a leap year, and fails in 2026.
INSTANTIATE_TEST_SUITE_P(Texts, ToDateTest,
                         ::testing::Values(DateCase{"2026/03/07", true}, DateCase{"2026/3/7", true},
                                           DateCase{"2024-02-29", true}, DateCase{"2026/02/29", false},
                                           DateCase{"2026/13/01", false}, DateCase{"2026/03", false},
                                           DateCase{"2026/03-07", false}, DateCase{"abcd/ef/gh", false},
                                           DateCase{"", false}, DateCase{"2026/003/07", false}));

TEST(StaticMethodDates, RoundTrips) {
  const auto date = SM::ToDate("2025/11/09");
  ASSERT_TRUE(date);
  EXPECT_EQ(SM::ToDateString(*date), "2025/11/09");
}

}  // namespace
}  // namespace hs
