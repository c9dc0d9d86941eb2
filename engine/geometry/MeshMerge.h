#pragma once
// Putting finished meshes together: moving one into another frame, and joining parts into one
// mesh with a submesh per part, so a renderer can give each part its own material.
//
//   auto handle = MergeAsSubmeshes({grip, guard, pommel}, "handle");   // submeshes 0, 1, 2

#include <memory>
#include <span>
#include <string>

#include "engine/render/Mesh.h"

namespace hs::geometry {

// A copy with positions moved by `transform` and normals by its inverse transpose. A mirroring
// transform flips the triangles' corner order so their fronts still face outward.
std::shared_ptr<Mesh> Transformed(const Mesh& mesh, const Matrix4& transform, std::string name);

// Each part's triangles (all its submeshes) become one submesh of the result, in the given order.
// Parts without colours get white ones.
std::shared_ptr<Mesh> MergeAsSubmeshes(std::span<const std::shared_ptr<Mesh>> parts, std::string name);

// All parts in one submesh.
std::shared_ptr<Mesh> Merge(std::span<const std::shared_ptr<Mesh>> parts, std::string name);

}  // namespace hs::geometry
