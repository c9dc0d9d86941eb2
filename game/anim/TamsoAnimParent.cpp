/*
 * Switches a whole sub-tree of TamsoAnims with one call. Every command ends in SetAnimAll, which
 * collects the list afresh and then forwards the same SetAnim arguments to each entry.
 */
#include "game/anim/TamsoAnimParent.h"

#include <algorithm>

#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "game/anim/TamsoAnim.h"

namespace hs {

void TamsoAnimParent::InitializeTamsoAnimParent() {
  if (auto* image = GetComponent<Image>()) image->raycastTarget = false;
  nowTamsoAnims.clear();
  for (TamsoAnim* anim : gameObject()->GetComponentsInChildren<TamsoAnim>())
    if (std::ranges::find(tamsoAnimsToExclude, Ref<TamsoAnim>(anim)) == tamsoAnimsToExclude.end())
      nowTamsoAnims.emplace_back(anim);
}

void TamsoAnimParent::SetAnimAll(bool b, bool usePerformance) {
  // Collecting again on each call picks up children added or activated since the last command and
  // forgets those that left or were excluded.
  InitializeTamsoAnimParent();
  for (const Ref<TamsoAnim>& anim : nowTamsoAnims)
    if (anim) anim->SetAnim(b, usePerformance);
}

void TamsoAnimParent::SetAnimAllChildren(bool b) { SetAnimAll(b, true); }
void TamsoAnimParent::SetStartStatusAllChildren() { SetAnimAll(false, false); }
void TamsoAnimParent::BakeAllChildren() { SetAnimAll(true, false); }

}  // namespace hs
