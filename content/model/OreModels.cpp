/*
 * Shapes a rock by moving the corners of an icosahedron along their own directions and emitting
 * its faces with flat normals. The corner and face tables stay fixed; the index only seeds the
 * hash that picks each corner's distance. Faces share the moved corners' positions, so the surface
 * stays closed however far each corner moves.
 */
#include "content/model/OreModels.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/render/MeshPrimitives.h"

namespace hs::content {
namespace {

// An icosahedron: the twelve corners and twenty faces.
constexpr float kPhi = 1.61803399f;
// The order matters twice: `kFaces` refers to corners by position, and the position also feeds the
// hash, so reordering changes every lump.
constexpr std::array<Vector3, 12> kCorners = {{{-1, kPhi, 0},
                                               {1, kPhi, 0},
                                               {-1, -kPhi, 0},
                                               {1, -kPhi, 0},
                                               {0, -1, kPhi},
                                               {0, 1, kPhi},
                                               {0, -1, -kPhi},
                                               {0, 1, -kPhi},
                                               {kPhi, 0, -1},
                                               {kPhi, 0, 1},
                                               {-kPhi, 0, -1},
                                               {-kPhi, 0, 1}}};
constexpr int kFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                               {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                               {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                               {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};

// A fixed hash to [0, 1): the lump's jitter must not depend on the game's random source.
float Hash01(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // Keeping 24 bits lets the float hold the value exactly; the largest result is
  // 16777215/16777216, so rounding never reaches 1.
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

std::shared_ptr<Mesh> BuildOreLumpModel(int oreUniqueIndex) {
  const auto seed = static_cast<uint32_t>(oreUniqueIndex) + 1u;
  std::array<Vector3, 12> corners;
  for (size_t i = 0; i < corners.size(); ++i) {
    // Some corners pushed out, some in, and the whole a little flattened, so it reads as a rock.
    const float radius = kOreLumpRadius * (0.78f + 0.4f * Hash01(seed, static_cast<uint32_t>(i)));
    // The radius runs from 0.0936 to just under 0.1416 (0.12 times 0.78 to 1.18), before y shrinks
    // to 0.8 of it and z grows to 1.05.
    corners[i] = glm::normalize(kCorners[i]) * radius * Vector3(1.f, 0.8f, 1.05f);
  }
  MeshBuilder builder;
  for (const auto& face : kFaces) {
    const Vector3 a = corners[static_cast<size_t>(face[0])], b = corners[static_cast<size_t>(face[1])],
                  c = corners[static_cast<size_t>(face[2])];
    const Vector3 centre = (a + b + c) / 3.f;
    const Vector3 normal = glm::normalize(glm::cross(b - a, c - a));
    // The lump surrounds the origin, so a normal pointing against the face's centre points inward
    // and is flipped; the winding in `kFaces` therefore doesn't matter.
    const Vector3 outward = glm::dot(normal, centre) < 0.f ? -normal : normal;
    // Each face adds its own three vertices, 60 in all, since shared ones could carry only one
    // normal and would lose the facets.
    const uint32_t ia = builder.AddVertex(a, outward, {0.f, 0.f});
    const uint32_t ib = builder.AddVertex(b, outward, {1.f, 0.f});
    const uint32_t ic = builder.AddVertex(c, outward, {0.5f, 1.f});
    builder.AddTriangleFacing(ia, ib, ic, outward);
  }
  return builder.Build("ore lump " + std::to_string(oreUniqueIndex));
}

}  // namespace hs::content
