#pragma once
// The blade of every sword set, as a design: an outline in the sword-set frame's x-z plane (2D
// (x, y) is 3D (x, z)), the flat caps the bevels climb to, the fullers sunk into them, and the
// thicknesses. SwordModels.cpp turns a design into the blade, the mold and the cutting part.

#include <optional>
#include <vector>

#include "engine/geometry/Polygon.h"

namespace hs::content {

struct BladeDesign {
  geometry::Polygon2 outline;  // simple, base edge at x = -2.4, tip toward +x
  geometry::Polygon2 cap;      // point i faces outline point i; inside the outline
  std::vector<geometry::Polygon2> fullers;
  float halfThickness = 0.07f;       // the caps sit at +-halfThickness
  float edgeHalfThickness = 0.015f;  // the outline's own wall
  float fullerDepth = 0.f;
};

inline constexpr float kBladeBaseX = -2.4f;
inline constexpr int kSwordSetCount = 13;

// The design of catalogue sword set `uniqueIndex`, or nothing for an index the content lacks.
std::optional<BladeDesign> FindBladeDesign(int uniqueIndex);

}  // namespace hs::content
