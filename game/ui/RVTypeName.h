/*
 * Numbers the kinds of rewarded video and gives each a printable name, spelled like its
 * enumerator.
 */
#pragma once
// The kinds of rewarded video an offer button asks the broker for; each kind has its own success
// action (AdManager::OnVideoSuccessEvent).

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace hs {

// The values are written out, so moving a line changes no number. A new kind takes the next free
// value, 9; renumbering would change what an already stored number means.
enum class RVTypeName : int32_t {
  AfterPopUp_GaugeGet_Claim = 0,
  AfterPopUp_GiftBox_MoreKey = 1,
  AfterPopUp_SwordComparison_ClaimMoreCoin = 2,
  Mission_SpecialLevel_Accept = 3,
  Mission_BonusLevel_Accept = 4,
  UnlockForThisLevel_Blade = 5,
  UnlockForThisLevel_Ore = 6,
  UnlockForThisLevel_BladeHandle = 7,
  AfterPopUp_SwordComparison_MissionSkip = 8,
};

template <>
struct EnumNames<RVTypeName> {
  // Kept in step with the enum by hand. The compiler does not tie the two together, so a kind
  // added above without a row here would have no name to look up.
  static constexpr std::pair<RVTypeName, const char*> table[] = {
      {RVTypeName::AfterPopUp_GaugeGet_Claim, "AfterPopUp_GaugeGet_Claim"},
      {RVTypeName::AfterPopUp_GiftBox_MoreKey, "AfterPopUp_GiftBox_MoreKey"},
      {RVTypeName::AfterPopUp_SwordComparison_ClaimMoreCoin, "AfterPopUp_SwordComparison_ClaimMoreCoin"},
      {RVTypeName::Mission_SpecialLevel_Accept, "Mission_SpecialLevel_Accept"},
      {RVTypeName::Mission_BonusLevel_Accept, "Mission_BonusLevel_Accept"},
      {RVTypeName::UnlockForThisLevel_Blade, "UnlockForThisLevel_Blade"},
      {RVTypeName::UnlockForThisLevel_Ore, "UnlockForThisLevel_Ore"},
      {RVTypeName::UnlockForThisLevel_BladeHandle, "UnlockForThisLevel_BladeHandle"},
      {RVTypeName::AfterPopUp_SwordComparison_MissionSkip, "AfterPopUp_SwordComparison_MissionSkip"}};
};

}  // namespace hs
