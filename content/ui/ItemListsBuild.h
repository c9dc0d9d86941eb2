#pragma once
// The three item selection lists on the HUD, as a content builder (see content/common/GameBuild.h):
// for the blades, the ores and the handles a bottom sheet that slides up with a scrolling strip of
// item buttons, a Next button that pops in after the first choice, the button template with its
// frames, lock, selection mark, price and video badges, and the UIManager's list plans.
// Needs the HUD (BuildHud).

#include "content/common/GameBuild.h"

namespace hs::content {

inline constexpr int kItemBtnPadding = 260;  // canvas units from one button to the next

Result<void> BuildItemLists(GameBuild& build);

}  // namespace hs::content
