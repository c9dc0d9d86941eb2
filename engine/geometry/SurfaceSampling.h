#pragma once
// Points spread uniformly over a mesh's surface: a triangle is chosen with probability in
// proportion to its area, then a point inside it. Used for the blade's sample points, where the
// water detectors and lumps are placed.
//
//   Pcg32 rng(7);
//   auto points = SampleSurface(*mesh, 2000, [&] { return rng.Next() / 4294967295.f; });

#include <functional>
#include <vector>

#include "engine/render/Mesh.h"

namespace hs::geometry {

// `uniform01` returns a value in [0, 1]; three are drawn per point, in this order: r picks the
// triangle (the first whose running area sum reaches r x total), then u and v, reflected into
// the triangle when u + v >= 1. Reads every submesh's triangles in order. Returns no points for a
// mesh without triangles or with zero total area.
std::vector<Vector3> SampleSurface(const Mesh& mesh, int count, const std::function<float()>& uniform01);

}  // namespace hs::geometry
