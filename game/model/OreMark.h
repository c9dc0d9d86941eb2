#pragma once
// An ore piece's shape mark (see Accessibility::oreMarks): a child of the piece that stays level
// and just above it however the piece tumbles, so the camera above the board always sees it.

#include "engine/core/Component.h"

namespace hs {

class OreMark final : public ComponentT<OreMark> {
 public:
  float lift = 0.12f;  // above the piece's centre, world units

  void LateUpdate() override;
};

}  // namespace hs
