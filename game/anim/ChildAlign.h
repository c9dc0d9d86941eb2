#pragma once
// Lays its children out in a row: child i at alignPos * i, every child turned to rot.
//
//   auto* row = shelf->AddComponent<ChildAlign>();
//   row->alignPos = {0.3f, 0, 0};
//   row->Align();
//
// An authoring aid: the content calls Align once the children are in place.

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace hs {

class ChildAlign final : public ComponentT<ChildAlign> {
 public:
  void Align();

  Vector3 alignPos{0.f};  // offset between neighbouring children
  Vector3 rot{0.f};       // Euler degrees given to every child
};

}  // namespace hs
