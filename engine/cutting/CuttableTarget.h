#pragma once
// Marks an object whose drawn mesh may be cut. Cutting hides the object and puts two piece
// objects in its place (see CutPieces.h); disabling the component makes the object uncuttable
// without touching anything else, as a dummy does until it has arrived.
//
//   auto* target = dummy->AddComponent<CuttableTarget>();
//   target->capMaterial = woodHeart;      // the cut face; without one it reuses the last material
//   target->SetEnabled(false);            // not cut, even when a cut passes through it
//
// The object needs a MeshFilter with a closed mesh and a MeshRenderer. Each piece carries a copy of
// these settings, so a piece can be cut again.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace hs {

class CuttableTarget final : public ComponentT<CuttableTarget> {
 public:
  // Drawn on the cut faces (the pieces' last submesh).
  std::shared_ptr<Material> capMaterial;
  // Pieces collide as their convex hulls, which is what a dynamic body simulates anyway; off, a
  // piece whose body is later made kinematic collides with its actual triangles.
  bool convexColliders = true;

  // Enabled on an object active in the hierarchy.
  bool IsCuttable() const;
};

}  // namespace hs
