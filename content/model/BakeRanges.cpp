/*
 * Compares a stored bake with the blade design of the same index and describes the first value
 * that doesn't fit. The design's outline and thickness give a box, and the handle point, its
 * angles, the answer line's position, the random points and the line itself are tested in that
 * order. The record is only read, never repaired.
 */
#include "content/model/BakeRanges.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/model/BladeDesigns.h"
#include "engine/core/Log.h"
#include "game/model/Blade.h"

namespace hs::content {
namespace {

// Room the outline trace and the handle point may take outside the blade itself.
constexpr float kMargin = 0.25f;
constexpr float kMaxAngle = 360.f;
constexpr size_t kMinLinePoints = 3;
constexpr size_t kMaxLinePoints = 8192;

struct Box {
  Vector3 min, max;
  // Both limits are inclusive. The test is the negation of "inside", so a NaN coordinate, for
  // which each comparison is false, counts as outside.
  bool Holds(const Vector3& p) const {
    for (int c = 0; c < 3; ++c)
      if (!(p[c] >= min[c] && p[c] <= max[c])) return false;
    return true;
  }
};

// The outline is flat: its x is the model's x, its y the model's z, and the thickness runs along
// y. It must not be empty, because front() is undefined then; the caller tests for that.
Box ModelBounds(const BladeDesign& design) {
  Box box{Vector3(design.outline.front().x, -design.halfThickness, design.outline.front().y),
          Vector3(design.outline.front().x, design.halfThickness, design.outline.front().y)};
  for (const Vector2& p : design.outline) {
    box.min.x = std::min(box.min.x, p.x), box.max.x = std::max(box.max.x, p.x);
    box.min.z = std::min(box.min.z, p.y), box.max.z = std::max(box.max.z, p.y);
  }
  // Widens all three axes: a half thickness of 0.07 gives y from -0.32 to 0.32.
  box.min -= Vector3(kMargin), box.max += Vector3(kMargin);
  return box;
}

std::string Shown(const Vector3& p) { return Log::Concat("(", p.x, ", ", p.y, ", ", p.z, ")"); }

bool Finite(const Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

std::optional<std::string> FirstBadBakeValue(const BakedSwordSet& record) {
  const std::string name = "sword set " + std::to_string(record.uniqueIndex) + ": field ";
  const std::optional<BladeDesign> design = FindBladeDesign(record.uniqueIndex);
  if (!design || design->outline.empty())
    return "sword set " + std::to_string(record.uniqueIndex) + ": no such model";
  const Box bounds = ModelBounds(*design);
  // Tests for finite values first, so the message tells a NaN or infinity from a point that is
  // merely too far out.
  const auto outside = [&](const std::string& field, const Vector3& p) -> std::optional<std::string> {
    if (!Finite(p)) return name + field + " is not a finite number " + Shown(p);
    if (!bounds.Holds(p))
      return name + field + " " + Shown(p) + " lies outside the model's bounds " + Shown(bounds.min) +
             " to " + Shown(bounds.max);
    return std::nullopt;
  };
  const SwordSetBakeData& data = record.data;
  if (auto bad = outside("handlePointLocalPosition", data.blade.handlePointLocalPosition)) return bad;
  const Vector3& euler = data.blade.handlePointLocalEuler;
  if (!Finite(euler)) return name + "handlePointLocalEuler is not a finite number " + Shown(euler);
  // Either direction may reach a full turn: -270 and 360 pass, 361 fails.
  for (int c = 0; c < 3; ++c)
    if (std::fabs(euler[c]) > kMaxAngle)
      return name + "handlePointLocalEuler[" + std::to_string(c) + "] is " + Log::Concat(euler[c]) +
             " degrees, more than a turn";
  if (auto bad = outside("answerLineLocalPosition", data.answerLineLocalPosition)) return bad;
  // Needed besides the loop below, which would let a short or empty list through.
  if (data.blade.randomPosOnBlade.size() != static_cast<size_t>(Blade::kRandomPointCount))
    return name + "randomPosOnBlade holds " + std::to_string(data.blade.randomPosOnBlade.size()) +
           " points, the bake makes " + std::to_string(Blade::kRandomPointCount);
  for (size_t i = 0; i < data.blade.randomPosOnBlade.size(); ++i)
    if (auto bad = outside("randomPosOnBlade[" + std::to_string(i) + "]", data.blade.randomPosOnBlade[i]))
      return bad;
  // An empty line is the catalogue check's to report (AnswerLineCheck).
  if (data.answerLine.size() > kMaxLinePoints ||
      (!data.answerLine.empty() && data.answerLine.size() < kMinLinePoints))
    return name + "answerLine holds " + std::to_string(data.answerLine.size()) + " points, outside " +
           std::to_string(kMinLinePoints) + " to " + std::to_string(kMaxLinePoints);
  // Line points are relative to answerLineLocalPosition, so the sum is tested: a point at x = 2 on
  // a line at x = 1 is judged, and reported, at x = 3.
  for (size_t i = 0; i < data.answerLine.size(); ++i)
    if (auto bad = outside("answerLine[" + std::to_string(i) + "]",
                           data.answerLine[i] + data.answerLineLocalPosition))
      return bad;
  return std::nullopt;
}

}  // namespace hs::content
