#pragma once
// Switches every TamsoAnim of a sub-tree at once: the after-level panels and the settings panel.
//
//   panel->GetComponent<TamsoAnimParent>()->SetStartStatusAllChildren();   // all jump to Off
//   StaticMethod::CustomSetActive(panel, true);                           // all blend to On
//
// Each command first collects the TamsoAnims on the object and on its descendants that are active
// in the hierarchy (self first, then depth first in child order), minus the excluded ones, which
// keep their state.

#include <vector>

#include "engine/core/Component.h"

namespace hs {

class TamsoAnim;

class TamsoAnimParent final : public ComponentT<TamsoAnimParent> {
 public:
  // A backdrop image on the parent's own object stops taking pointer hits; collects nowTamsoAnims.
  void InitializeTamsoAnimParent();
  void SetAnimAllChildren(bool b);   // SetAnim(b, true) on each
  void SetStartStatusAllChildren();  // SetAnim(false, false): everything jumps to Off
  void BakeAllChildren();            // SetAnim(true, false): everything jumps to On

  void VisitRefs(RefVisitor& v) override { v(tamsoAnimsToExclude, nowTamsoAnims); }

  std::vector<Ref<TamsoAnim>> tamsoAnimsToExclude;  // content
  std::vector<Ref<TamsoAnim>> nowTamsoAnims;

 private:
  void SetAnimAll(bool b, bool usePerformance);
};

}  // namespace hs
