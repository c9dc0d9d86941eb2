#pragma once
// The liquid surface inside the bowl. Each frame it follows the bowl's mode: while pouring it eases
// to the tipped or the resting pose, while melting its shown fill closes a quarter of the distance
// to `targetFillPerone` per frame (independent of the frame time); while sorting it is hidden.
//
//   liquid->isPouring = true;          // the pouring step, while the bowl is tipped
//   liquid->targetFillPerone = 0.4f;   // the melting step

#include <memory>

#include "engine/core/Component.h"

namespace hs {

class Material;
class OreBowlInfo;
class Renderer;

class OreBowlLiquid final : public ComponentT<OreBowlLiquid> {
 public:
  bool isPouring = false;
  float targetFillPerone = 0.f;
  // Content.
  std::shared_ptr<Material> meltingMat;    // molten metal
  std::shared_ptr<Material> waterFillMat;  // the metal poured into the mold

  Renderer* ThisGraphic() const;
  OreBowlInfo* ParentOreBowl() const;  // on this object or an ancestor
  // Writes "_FillPerone" on the liquid's own material.
  void SetLiquidFillPerone(float perone);

  void Update() override;
};

}  // namespace hs
