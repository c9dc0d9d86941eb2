#pragma once
// Applies one SimpleAnim command to a whole sub-tree: its own element first, then every
// descendant depth first, parents before children, children in order (inactive ones included;
// they ignore animated requests as any inactive element does).
//
//   panel->GetComponent<SimpleAnimParent>()->SetAnimAllChildren(true);   // everything pops in
//
// A backdrop image on the parent's own object stops taking pointer hits when the parent wakes,
// so a transparent full-screen panel never swallows the touches meant for what lies below.

#include <vector>

#include "engine/core/Component.h"

namespace hs {

class SimpleAnim;

class SimpleAnimParent final : public ComponentT<SimpleAnimParent> {
 public:
  void SetAnimAllChildren(bool b);   // SetAnim(b, false) on each
  void SetStartStatusAllChildren();  // SetStartStatus on each
  void BakeAllChildren();            // SetEndStatusAndBake on each

  void Awake() override;

 private:
  std::vector<SimpleAnim*> AllAnims() const;
};

}  // namespace hs
