/*
 * Builds a sword set's blade, mold and cutting part from one blade design, and digests that same
 * design. All three meshes use the design's outline and half thickness, which is what makes them
 * fit together without any later adjustment. The digest mixes the design and the mold's constants
 * in a fixed order, so it must be kept in step with whatever the builders read.
 */
#include "content/model/SwordModels.h"

#include <algorithm>
#include <string>

#include "content/model/BladeDesigns.h"
#include "engine/geometry/Extrude.h"
#include "engine/geometry/MeshMerge.h"

namespace hs::content {
namespace {

using geometry::Polygon2;

// The casting block: how far it reaches past the blade, how deep below the cavity, and the
// chamfer round its top rim that makes it read as cut stone.
constexpr float kMoldMargin = 0.5f;
constexpr float kMoldFloorThickness = 0.34f;
constexpr float kMoldChamfer = 0.1f;
constexpr float kMoldCornerCut = 0.22f;
// Planar uv density of the metal and stone, in uv units per model unit.
constexpr float kUvScale = 0.5f;

// The only one of the three meshes that uses the design's bevel, cap and fullers.
Result<std::shared_ptr<Mesh>> BuildBlade(const BladeDesign& d, const std::string& name) {
  geometry::ExtrudeOptions o;
  o.bottom = -d.halfThickness;
  o.top = d.halfThickness;
  // The bevel takes up what the edge leaves of the half thickness: 0.1 with an edge of 0.03 gives
  // 0.07.
  o.bevelHeight = d.halfThickness - d.edgeHalfThickness;
  o.cap = d.cap;
  o.recesses = d.fullers;
  o.recessDepth = d.fullerDepth;
  o.uvScale = kUvScale;
  return geometry::Extrude(d.outline, o, name);
}

// Leaves bevel, cap and recesses unset, because the insert has to match the cavity's straight
// walls rather than the blade's shaped surface.
Result<std::shared_ptr<Mesh>> BuildCuttingPart(const BladeDesign& d, const std::string& name) {
  geometry::ExtrudeOptions o;
  o.bottom = -d.halfThickness;
  o.top = d.halfThickness;
  o.uvScale = kUvScale;
  return geometry::Extrude(d.outline, o, name);
}

// The block's footprint: the outline's bounds grown by the margin, corners cut at 45 degrees.
Polygon2 MoldFootprint(const Polygon2& outline) {
  // Needs a non-empty outline, as the bounds start from its first point.
  Vector2 lo = outline.front(), hi = outline.front();
  for (const Vector2& p : outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  lo -= Vector2(kMoldMargin);
  hi += Vector2(kMoldMargin);
  const float c = kMoldCornerCut;
  // Eight corners, counter-clockwise from the lower left. Bounds of (-2.4, -0.3) to (2.4, 0.3)
  // grow to (-2.9, -0.8) and (2.9, 0.8), so the first corner is (-2.68, -0.8). The margins alone
  // make each side at least 1.0 long, so two cuts of 0.22 never meet.
  return {{lo.x + c, lo.y}, {hi.x - c, lo.y}, {hi.x, lo.y + c}, {hi.x, hi.y - c},
          {hi.x - c, hi.y}, {lo.x + c, hi.y}, {lo.x, hi.y - c}, {lo.x, lo.y + c}};
}

Result<std::shared_ptr<Mesh>> BuildMold(const BladeDesign& d, const std::string& name) {
  // With a half thickness of 0.1 the top is at 0.1, the cavity floor at -0.1 and the underside at
  // -0.44.
  const float top = d.halfThickness, floor = -d.halfThickness, bottom = floor - kMoldFloorThickness;
  const Polygon2 footprint = MoldFootprint(d.outline);
  const Polygon2 rim = geometry::Inset(footprint, kMoldChamfer);

  MeshBuilder inside;
  geometry::AddBand(inside, d.outline, floor, d.outline, top, false, 0.f, kUvScale);
  if (Result<void> r = geometry::AddCap(inside, d.outline, {}, floor, true, kUvScale); !r)
    return Error{"mold '" + name + "': " + r.error()};

  MeshBuilder outside;
  geometry::AddBand(outside, footprint, bottom, footprint, top - kMoldChamfer, true, 0.f, kUvScale);
  // The rim is inset by the same 0.1 that this band climbs, which gives a 45 degree chamfer.
  geometry::AddBand(outside, footprint, top - kMoldChamfer, rim, top, true, 1.f, kUvScale);
  // The outline is passed as a hole in the top face, which leaves the cavity open. It stays inside
  // the rim because the margin of 0.5 exceeds the chamfer of 0.1.
  const Polygon2 cavity[] = {d.outline};
  if (Result<void> r = geometry::AddCap(outside, rim, cavity, top, true, kUvScale); !r)
    return Error{"mold '" + name + "': " + r.error()};
  if (Result<void> r = geometry::AddCap(outside, footprint, {}, bottom, false, kUvScale); !r)
    return Error{"mold '" + name + "': " + r.error()};

  // The order sets the submesh numbers: cavity first as 0, block second as 1. Swapping them would
  // swap the materials of inside and outside.
  const std::shared_ptr<Mesh> parts[] = {inside.Build("cavity"), outside.Build("block")};
  return geometry::MergeAsSubmeshes(parts, name);
}

// FNV-1a over raw bytes: each byte is xored in before the multiplication, so the result depends on
// byte order as well as content.
void Mix(uint64_t& hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ULL;
  }
}

// Hashes the object's memory, so use it only for types without padding, such as the integers and
// floats passed here.
template <class T>
void MixValue(uint64_t& hash, const T& value) {
  Mix(hash, &value, sizeof(value));
}

// Its length first, so neighbouring polygons cannot trade points and keep the digest.
void MixPolygon(uint64_t& hash, const Polygon2& polygon) {
  MixValue(hash, static_cast<uint64_t>(polygon.size()));
  Mix(hash, polygon.data(), polygon.size() * sizeof(Vector2));
}

Result<SwordModel> NoDesign(int swordSetUniqueIndex) {
  return Error{"sword models: no sword set with unique index " + std::to_string(swordSetUniqueIndex)};
}

}  // namespace

Result<uint64_t> SwordModelInputDigest(int swordSetUniqueIndex) {
  const std::optional<BladeDesign> design = FindBladeDesign(swordSetUniqueIndex);
  // `NoDesign` returns another result type, so only its message is carried over.
  if (!design) return Error{NoDesign(swordSetUniqueIndex).error()};
  uint64_t hash = 0xcbf29ce484222325ULL;
  MixPolygon(hash, design->outline);
  MixPolygon(hash, design->cap);
  // The count keeps the list of fullers distinct from the measures that follow it.
  MixValue(hash, static_cast<uint64_t>(design->fullers.size()));
  for (const Polygon2& fuller : design->fullers) MixPolygon(hash, fuller);
  // A new constant or design field that shapes a mesh must be added here, or a stored bake would
  // not notice it changing. Changes to the building code itself don't alter the digest.
  for (const float measure : {design->halfThickness, design->edgeHalfThickness, design->fullerDepth,
                              kMoldMargin, kMoldFloorThickness, kMoldChamfer, kMoldCornerCut, kUvScale})
    MixValue(hash, measure);
  return hash;
}

// Stops at the first mesh that fails, so a returned model has all three.
Result<SwordModel> BuildSwordModel(int swordSetUniqueIndex) {
  const std::optional<BladeDesign> design = FindBladeDesign(swordSetUniqueIndex);
  if (!design) return NoDesign(swordSetUniqueIndex);
  const std::string id = std::to_string(swordSetUniqueIndex);
  Result<std::shared_ptr<Mesh>> blade = BuildBlade(*design, "blade " + id);
  if (!blade) return Error{blade.error()};
  Result<std::shared_ptr<Mesh>> mold = BuildMold(*design, "mold " + id);
  if (!mold) return Error{mold.error()};
  Result<std::shared_ptr<Mesh>> cuttingPart = BuildCuttingPart(*design, "cutting part " + id);
  if (!cuttingPart) return Error{cuttingPart.error()};
  return SwordModel{*blade, *mold, *cuttingPart};
}

}  // namespace hs::content
