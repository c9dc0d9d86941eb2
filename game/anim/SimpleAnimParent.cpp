/*
 * Each command searches the sub-tree afresh, so elements added at run time are included without
 * registration. BakeAllChildren leaves the elements in their shown look, so
 * SetStartStatusAllChildren has to follow when they should wait hidden.
 */
#include "game/anim/SimpleAnimParent.h"

#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "game/anim/SimpleAnim.h"

namespace hs {

void SimpleAnimParent::Awake() {
  if (auto* image = GetComponent<Image>()) image->raycastTarget = false;
}

std::vector<SimpleAnim*> SimpleAnimParent::AllAnims() const {
  return gameObject()->GetComponentsInChildren<SimpleAnim>(true);
}

void SimpleAnimParent::SetAnimAllChildren(bool b) {
  for (SimpleAnim* anim : AllAnims()) anim->SetAnim(b, false);
}

void SimpleAnimParent::SetStartStatusAllChildren() {
  for (SimpleAnim* anim : AllAnims()) anim->SetStartStatus();
}

void SimpleAnimParent::BakeAllChildren() {
  for (SimpleAnim* anim : AllAnims()) anim->SetEndStatusAndBake();
}

}  // namespace hs
