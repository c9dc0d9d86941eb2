#include "content/model/OreMarkModels.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/MeshPrimitives.h"

namespace hs::content {
namespace {

constexpr float kMarkRadius = 0.085f;
constexpr int kCatalogueShapes = 6;  // Circle .. Hexagon

// A regular outline of `corners` points, the first straight ahead (+z), every other one pulled
// in to `innerShare` of the radius when it is below 1 (a star).
std::vector<Vector2> Regular(int corners, float innerShare = 1.f, float turn = 0.f) {
  std::vector<Vector2> outline;
  for (int i = 0; i < corners; ++i) {
    const float a =
        turn + 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
    const float r = (i % 2 == 1) ? innerShare : 1.f;
    outline.push_back({std::sin(a) * r, std::cos(a) * r});
  }
  return outline;
}

// A plus turned 45 degrees: twelve corners around the centre.
std::vector<Vector2> CrossOutline() {
  constexpr float kArm = 0.32f;
  const std::vector<Vector2> plus = {{kArm, 1.f},   {kArm, kArm}, {1.f, kArm},   {1.f, -kArm},
                                     {kArm, -kArm}, {kArm, -1.f}, {-kArm, -1.f}, {-kArm, -kArm},
                                     {-1.f, -kArm}, {-1.f, kArm}, {-kArm, kArm}, {-kArm, 1.f}};
  const float c = std::sqrt(0.5f);
  std::vector<Vector2> outline;
  for (const Vector2& p : plus) outline.push_back({(p.x - p.y) * c, (p.x + p.y) * c});
  return outline;
}

std::vector<Vector2> Outline(OreMarkShape shape) {
  constexpr float kQuarter = std::numbers::pi_v<float> * 0.25f;
  switch (shape) {
    case OreMarkShape::Circle: return Regular(24);
    case OreMarkShape::Triangle: return Regular(3);
    case OreMarkShape::Square: return Regular(4, 1.f, kQuarter);
    case OreMarkShape::Diamond: {
      std::vector<Vector2> d = Regular(4);
      for (Vector2& p : d) p.x *= 0.7f;  // narrower than tall, so it never reads as the square
      return d;
    }
    case OreMarkShape::Star: return Regular(10, 0.45f);
    case OreMarkShape::Hexagon: return Regular(6);
    case OreMarkShape::Cross: return CrossOutline();
  }
  return Regular(24);
}

}  // namespace

OreMarkShape OreMarkShapeFor(int oreUniqueIndex, bool wrongOre) {
  if (wrongOre) return OreMarkShape::Cross;
  const int i = ((oreUniqueIndex % kCatalogueShapes) + kCatalogueShapes) % kCatalogueShapes;
  return static_cast<OreMarkShape>(i);
}

std::shared_ptr<Mesh> BuildOreMarkModel(OreMarkShape shape) {
  // Every outline is seen whole from its centre, so a fan from the centre fills it.
  const std::vector<Vector2> outline = Outline(shape);
  const Vector3 up(0.f, 1.f, 0.f);
  MeshBuilder builder;
  const uint32_t centre = builder.AddVertex(Vector3(0.f), up, {0.5f, 0.5f});
  std::vector<uint32_t> rim;
  for (const Vector2& p : outline)
    rim.push_back(builder.AddVertex({p.x * kMarkRadius, 0.f, p.y * kMarkRadius}, up,
                                    {0.5f + p.x * 0.5f, 0.5f + p.y * 0.5f}));
  for (size_t i = 0; i < rim.size(); ++i)
    builder.AddTriangleFacing(centre, rim[i], rim[(i + 1) % rim.size()], up);
  return builder.Build("ore mark " + std::to_string(static_cast<int>(shape)));
}

}  // namespace hs::content
