#pragma once
// Ear-clipping triangulation of a simple polygon with holes. Holes join the outer loop through
// bridge edges, so the result has exactly n - 2 + 2h triangles for n points and h holes, and every
// input point is a corner of some triangle: collinear points stay, which keeps caps sharing their
// edges with the walls built on the same loop. Either winding is accepted for every loop.
//
//   Result<std::vector<uint32_t>> tris = Triangulate(outline, {hole});
//   // indices into outline's points, then hole's; three per triangle, counter-clockwise
//
// Written by hand rather than taken from a library: the outlines are small (hundreds of points),
// the bake needs bit-identical output on every run, and the one constrained-triangulation library
// packaged for us (CGAL) is far larger than this problem.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Result.h"
#include "engine/geometry/Polygon.h"

namespace hs::geometry {

// Holes must lie inside the outer loop and apart from each other and from it. A loop that is not
// simple, or that ear clipping cannot finish, is an error naming what went wrong.
Result<std::vector<uint32_t>> Triangulate(std::span<const Vector2> outer,
                                          std::span<const Polygon2> holes = {});

}  // namespace hs::geometry
