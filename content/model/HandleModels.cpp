#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/model/SwordModels.h"
#include "engine/geometry/Extrude.h"
#include "engine/geometry/Lathe.h"
#include "engine/geometry/MeshMerge.h"

namespace hs::content {
namespace {

using geometry::LatheOptions;
using geometry::Polygon2;

constexpr int kHandleCount = 8;
constexpr float kPi = 3.14159265f;
// Grips and pommels are drawn thicker than life, as the toy-like blades read best with them.
constexpr float kChunk = 1.4f;

struct HandleParts {
  std::shared_ptr<Mesh> grip, guard, pommel;
};

// A grip from y = top down to y = top - length, its radius swelling by `swell` in the middle and
// ringed by `ridges` raised bands (a wrap, a cord, rings of metal).
std::shared_ptr<Mesh> Grip(float length, float radius, float swell, int ridges, float ridgeHeight,
                           const LatheOptions& o, float top = 0.02f) {
  radius *= kChunk;
  ridgeHeight *= kChunk;
  std::vector<Vector2> profile;
  const int steps = ridges > 0 ? ridges * 2 : 6;
  for (int i = 0; i <= steps; ++i) {
    const float s = static_cast<float>(i) / steps;
    const float r =
        radius * (1.f + swell * std::sin(kPi * s)) + ((ridges > 0 && i % 2 == 1) ? ridgeHeight : 0.f);
    profile.push_back({r, top - length + length * s});
  }
  return geometry::Lathe(profile, o, "grip");
}

// A guard drawn in the handle's x-y plane and extruded along z, bevelled all round.
std::shared_ptr<Mesh> FlatGuard(const Polygon2& outline, float halfThickness, float bevel) {
  geometry::ExtrudeOptions o;
  o.bottom = -halfThickness;
  o.top = halfThickness;
  o.bevelWidth = bevel;
  o.bevelHeight = bevel * 0.8f;
  Result<std::shared_ptr<Mesh>> extruded = geometry::Extrude(outline, o, "guard");
  HS_ASSERT(extruded, "a handle's guard outline is broken");
  // Extrude stacks along y; the guard's thickness runs along z.
  const Matrix4 swapYZ(Vector4(1, 0, 0, 0), Vector4(0, 0, 1, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 0, 1));
  return geometry::Transformed(**extruded, swapYZ, "guard");
}

// A straight bar from -halfWidth to halfWidth, between y = -height + lift and y = lift, whose ends
// sweep by `droop` (negative: toward the blade).
Polygon2 Bar(float halfWidth, float height, float droop, float endFlare, float lift = 0.05f) {
  Polygon2 lower, upper;
  const int n = 10;
  for (int i = 0; i <= n; ++i) {
    const float s = -1.f + 2.f * i / n;
    const float x = s * halfWidth;
    const float bend = -droop * s * s;
    const float flare = endFlare * std::pow(std::abs(s), 6.f);
    lower.push_back({x, lift - height - flare * 0.5f + bend});
    upper.push_back({x, lift + flare * 0.5f + bend});
  }
  Polygon2 loop(lower.begin(), lower.end());
  loop.insert(loop.end(), upper.rbegin(), upper.rend());
  return loop;
}

std::shared_ptr<Mesh> Knob(std::vector<Vector2> profile, const LatheOptions& o) {
  const float top = profile.back().y;
  for (Vector2& p : profile) p = {p.x * kChunk, top + (p.y - top) * kChunk};
  return geometry::Lathe(profile, o, "pommel");
}

LatheOptions Round(int segments, Vector2 cross = {1.f, 1.f}, float phase = 0.f) {
  LatheOptions o;
  o.segments = segments;
  o.crossSection = cross;
  o.phaseDegrees = phase;
  return o;
}

// Below the grip's end, a pommel's profile points run downward from y = base.
std::vector<Vector2> Down(float base, std::vector<Vector2> profile) {
  std::vector<Vector2> out;
  for (auto it = profile.rbegin(); it != profile.rend(); ++it) out.push_back({it->x, base - it->y});
  return out;
}

HandleParts LeatherWrap() {
  return {Grip(1.25f, 0.085f, 0.04f, 6, 0.012f, Round(8)),
          FlatGuard(Bar(0.7f, 0.14f, 0.f, 0.f), 0.12f, 0.035f),
          Knob(Down(-1.2f, {{0.08f, 0.f}, {0.16f, 0.07f}, {0.16f, 0.15f}, {0.f, 0.22f}}),
               Round(10, {1.f, 0.7f}))};
}

HandleParts AshGrip() {
  return {Grip(1.3f, 0.09f, 0.12f, 0, 0.f, Round(8, {1.f, 0.8f}, 22.5f)),
          FlatGuard(Bar(0.72f, 0.13f, -0.08f, 0.06f), 0.11f, 0.035f),
          Knob(Down(-1.26f, {{0.1f, 0.f}, {0.15f, 0.04f}, {0.15f, 0.12f}, {0.1f, 0.16f}}),
               Round(12, {1.f, 0.55f}))};
}

HandleParts CordBinding() {
  // A round guard like a tsuba, and a capped end.
  return {
      Grip(1.45f, 0.08f, 0.f, 9, 0.014f, Round(6, {1.f, 0.8f})),
      geometry::Lathe(std::vector<Vector2>{{0.48f, -0.08f}, {0.5f, -0.06f}, {0.5f, 0.f}, {0.48f, 0.02f}},
                      Round(16, {1.f, 0.55f}), "guard"),
      Knob(Down(-1.4f, {{0.085f, 0.f}, {0.1f, 0.02f}, {0.1f, 0.08f}, {0.f, 0.1f}}), Round(6, {1.f, 0.8f}))};
}

HandleParts BronzeGrip() {
  // A crescent guard whose horns reach toward the blade, and a mushroom pommel.
  return {Grip(1.2f, 0.09f, 0.08f, 3, 0.025f, Round(10)),
          FlatGuard(Bar(0.66f, 0.16f, -0.2f, 0.05f), 0.12f, 0.04f),
          Knob(Down(-1.16f, {{0.07f, 0.f}, {0.1f, 0.04f}, {0.2f, 0.1f}, {0.18f, 0.16f}, {0.f, 0.19f}}),
               Round(12, {1.f, 0.6f}))};
}

HandleParts WalnutHilt() {
  // Long quillons with flared ends and a faceted scent-stopper pommel, for a hand and a half.
  return {Grip(1.55f, 0.09f, 0.1f, 0, 0.f, Round(8, {1.f, 0.85f}, 22.5f)),
          FlatGuard(Bar(0.82f, 0.12f, 0.03f, 0.12f), 0.1f, 0.03f),
          Knob(Down(-1.5f, {{0.07f, 0.f}, {0.14f, 0.09f}, {0.16f, 0.17f}, {0.1f, 0.27f}, {0.f, 0.32f}}),
               Round(8, {1.f, 1.f}, 22.5f))};
}

HandleParts SharkskinGrip() {
  // Fine ridges of ray skin, a small oval guard and a plain cap.
  return {
      Grip(1.35f, 0.088f, 0.06f, 12, 0.008f, Round(10, {1.f, 0.85f})),
      geometry::Lathe(std::vector<Vector2>{{0.34f, -0.07f}, {0.38f, -0.04f}, {0.38f, 0.0f}, {0.3f, 0.04f}},
                      Round(12, {1.f, 0.5f}), "guard"),
      Knob(Down(-1.3f, {{0.09f, 0.f}, {0.11f, 0.03f}, {0.1f, 0.09f}, {0.f, 0.12f}}),
           Round(10, {1.f, 0.85f}))};
}

HandleParts GildedHilt() {
  // Quillons curling into round terminals, rings on the grip and a large round pommel.
  return {
      Grip(1.25f, 0.09f, 0.06f, 4, 0.02f, Round(10)),
      FlatGuard(Bar(0.76f, 0.14f, -0.1f, 0.16f), 0.13f, 0.04f),
      Knob(Down(-1.2f,
                {{0.08f, 0.f}, {0.14f, 0.04f}, {0.2f, 0.13f}, {0.18f, 0.24f}, {0.09f, 0.3f}, {0.f, 0.33f}}),
           Round(12))};
}

HandleParts ObsidianHilt() {
  // All facets: a square grip on its corner, a spiked guard and a crystal pommel.
  Polygon2 spiked = {{-0.86f, -0.02f}, {-0.5f, -0.16f}, {-0.14f, -0.12f}, {0.f, -0.2f}, {0.14f, -0.12f},
                     {0.5f, -0.16f},   {0.86f, -0.02f}, {0.5f, 0.06f},    {0.f, 0.08f}, {-0.5f, 0.06f}};
  return {Grip(1.3f, 0.1f, 0.05f, 0, 0.f, Round(4, {1.f, 1.f}, 45.f)), FlatGuard(spiked, 0.11f, 0.035f),
          Knob(Down(-1.26f, {{0.07f, 0.f}, {0.17f, 0.16f}, {0.f, 0.4f}}), Round(4, {1.f, 1.f}, 45.f))};
}

const std::function<HandleParts()> kHandles[kHandleCount] = {
    LeatherWrap, AshGrip, CordBinding, BronzeGrip, WalnutHilt, SharkskinGrip, GildedHilt, ObsidianHilt};

}  // namespace

bool HasHandleModel(int handleUniqueIndex) {
  return handleUniqueIndex >= 0 && handleUniqueIndex < kHandleCount;
}

Result<std::shared_ptr<Mesh>> BuildHandleModel(int handleUniqueIndex) {
  if (!HasHandleModel(handleUniqueIndex))
    return Error{"sword models: no handle with unique index " + std::to_string(handleUniqueIndex)};
  const HandleParts parts = kHandles[handleUniqueIndex]();
  const std::shared_ptr<Mesh> list[] = {parts.grip, parts.guard, parts.pommel};
  return geometry::MergeAsSubmeshes(list, "handle " + std::to_string(handleUniqueIndex));
}

}  // namespace hs::content
