#pragma once
// Closed, flat-shaded solids from 2D loops. Loops lie in the x-z plane (2D (x, y) is 3D (x, z))
// and stack along y. Every face gets its own vertices with the face normal, which the toon shaders
// light as crisp low-poly facets; uv is planar (x, z) on caps and (distance along the loop, y) on
// walls, in model units times `uvScale`.
//
//   ExtrudeOptions o;  o.bottom = -0.06f;  o.top = 0.06f;  o.bevelWidth = 0.12f;  o.bevelHeight = 0.04f;
//   Result<std::shared_ptr<Mesh>> blade = Extrude(outline, o, "blade");
//
// With a bevel the outline's own wall runs from bottom + bevelHeight to top - bevelHeight; sloped
// bands climb from it to the caps, which are the outline inset by bevelWidth. bevelHeight equal to
// half the height gives a knife edge with no wall. Recesses (a blade's fuller) sink into both caps.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/geometry/Polygon.h"
#include "engine/render/MeshPrimitives.h"

namespace hs::geometry {

struct ExtrudeOptions {
  float bottom = -0.5f;
  float top = 0.5f;
  float bevelWidth = 0.f;
  float bevelHeight = 0.f;
  // Caps of a shape of your own instead of the inset (point i of the cap faces point i of the
  // outline): a single-edged blade keeps its spine full height by putting those cap points on the
  // outline itself. Needs bevelHeight > 0; bevelWidth is then unused.
  std::optional<Polygon2> cap;
  std::vector<Polygon2> recesses;  // inside the caps, apart from each other
  float recessDepth = 0.f;         // less than half the height
  float uvScale = 1.f;
};

// Refuses, with the reason, an outline that is not simple, an inset that folds over itself or
// leaves the outline, a recess that does not fit in the caps, and heights out of order.
Result<std::shared_ptr<Mesh>> Extrude(std::span<const Vector2> outline, const ExtrudeOptions& options,
                                      std::string name);

// The pieces Extrude is made of, for solids it does not cover (a block with a cavity).
// A flat face at height y over `outer` minus `holes`, facing up (+y) or down.
Result<void> AddCap(MeshBuilder& builder, std::span<const Vector2> outer, std::span<const Polygon2> holes,
                    float y, bool facingUp, float uvScale = 1.f);
// A ring of faces joining loop `lower` at height yLower to loop `upper` (same point count) at
// yUpper, facing away from the loops' inside when `outward`, toward it otherwise. `tilt` says
// whether the band leans up (+1, a top bevel), down (-1) or stands (0); it settles faces that are
// nearly flat.
void AddBand(MeshBuilder& builder, std::span<const Vector2> lower, float yLower,
             std::span<const Vector2> upper, float yUpper, bool outward, float tilt = 0.f,
             float uvScale = 1.f);

}  // namespace hs::geometry
