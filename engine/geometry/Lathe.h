#pragma once
// Solids of revolution about the y axis, flat-shaded: grips, pommels, knobs.
//
//   // A knob: a point at the bottom, a ring of radius 0.1 at y = 0.1, a point at the top.
//   auto knob = Lathe({{0, 0}, {0.1f, 0.1f}, {0, 0.2f}}, 8);

#include <memory>
#include <span>
#include <string>

#include "engine/render/Mesh.h"

namespace hs::geometry {

struct LatheOptions {
  int segments = 8;
  // Scales the round cross-section into an ellipse (x, z), for flattened grips.
  Vector2 crossSection{1.f, 1.f};
  // Turns the rings by this many degrees, so a square (4 segments) can stand on a corner or a face.
  float phaseDegrees = 0.f;
};

// `profile` holds (radius, y) from the bottom up, y increasing. An end with a radius above 0 is
// closed by a flat cap, so the solid is always closed. Needs two or more points.
std::shared_ptr<Mesh> Lathe(std::span<const Vector2> profile, const LatheOptions& options, std::string name);

}  // namespace hs::geometry
