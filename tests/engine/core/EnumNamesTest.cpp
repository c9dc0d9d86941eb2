/*
 * Checks that a table of enum values and names serves both directions, using an enum with gaps.
 */
#include <gtest/gtest.h>

#include "engine/core/EnumNames.h"

namespace hs {

enum class Tint : int { Ember = 0, Ash = 1, Gold = 4 };

// Stands outside the unnamed namespace, since a specialization must be declared in a namespace
// enclosing its template.
template <>
struct EnumNames<Tint> {
  static constexpr std::pair<Tint, const char*> table[] = {
      {Tint::Ember, "Ember"}, {Tint::Ash, "Ash"}, {Tint::Gold, "Gold"}};
};

namespace {

TEST(EnumNamesTest, EveryValueReadsBackFromItsName) {
  for (Tint t : EnumValues<Tint>()) EXPECT_EQ(ParseEnum<Tint>(ToString(t)), t) << ToString(t);
  EXPECT_EQ(EnumValues<Tint>().size(), 3u);
  EXPECT_EQ(EnumNameList<Tint>(), "Ember, Ash, Gold");
}

TEST(EnumNamesTest, OutsideTheTableIsRefusedOrMarked) {
  for (const char* name : {"", "ember", "Ember ", "Coal"})
    EXPECT_EQ(ParseEnum<Tint>(name), std::nullopt) << name;
  // 2 lies in the gap between Ash and Gold.
  EXPECT_STREQ(ToString(static_cast<Tint>(2)), "?");
}

}  // namespace
}  // namespace hs
