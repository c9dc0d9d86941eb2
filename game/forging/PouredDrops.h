#pragma once
// Keeps the pour's physics bounded whatever the finger does. Every spilt drop falls as a dynamic
// body; once it has spread and frozen (kinematic) it keeps its collider only where the metal is
// still wanted: in a cell of a kCellSize grid over the mold (no higher than a cell above its top)
// until a frozen drop lies there as high as the cell's highest water detector. From there the
// detectors' upward sweeps see it from anywhere in the cell; below it, drops pile up towards it.
// A drop that comes to rest anywhere else (on the bench, on metal already covering its cell) is
// retired: out of the physics world, its graphic left where it lies, so the puddle still grows to
// the eye and the gathering still carries it. Drops in flight are capped too: past kMaxFalling
// the oldest settle at once, and one that has not spread within kMaxFallSeconds (it lies on the
// bowl, which never spreads a drop) is removed. So at most kMaxFalling dynamic drops and
// kMaxFrozenPerCell frozen ones per cell over the mold are simulated. Retired drops still cost a
// frame their graphics and the gathering its moves: past kMaxRetired the oldest of them, lying
// under the newer metal of the puddle, go. Once the mold is full the simulated ones are retired
// over the frames before the gathering.
//
//   PouredDrops drops(moldRend->bounds(), blade->waterDetectors);
//   drops.Add(SpawnWaterDrop(bowl));   // each drop as it is spilt
//   drops.Update(Time::time());        // once a frame, after the spill
//   co_await RetireDropsWhileWaiting(drops, 0.3f);   // once the mold is full

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Bounds.h"

namespace hs {

class WaterDetector;
class WaterDrop;

class PouredDrops {
 public:
  static constexpr int kMaxFalling = 240;
  static constexpr float kMaxFallSeconds = 3.f;
  static constexpr float kCellSize = 0.1f;
  static constexpr int kMaxFrozenPerCell = 12;
  static constexpr int kMaxRetired = 1800;

  PouredDrops(const Bounds& mold, const std::vector<Ref<WaterDetector>>& detectors);

  void Add(WaterDrop* drop);
  // Settles the drops that froze since the last call, and those over the caps.
  void Update(double now);
  // Once the mold is full: retires its share of the simulated drops, the frozen ones first, so that
  // all are out of the physics world by the time `secondsLeft` is over. Spread over those frames,
  // the removals cost no single frame much, and the gathering that follows removes nothing (doing
  // it all itself, that frame took 2.3-4.5 ms).
  void RetireOver(float secondsLeft, float dt);

  int fallingCount() const { return static_cast<int>(falling_.size()); }
  int frozenCount() const { return static_cast<int>(frozen_.size()); }
  // The most drops that can be frozen with a collider.
  int maxFrozen() const { return columns_ * rows_ * kMaxFrozenPerCell; }

 private:
  struct Falling {
    Ref<WaterDrop> drop;
    double spiltAt = 0.0;
  };
  struct Cell {
    float needed = -1e30f;  // the height a frozen drop must reach: the highest detector's
    int frozen = 0;
    bool covered = false;
  };
  // Keeps the frozen drop's collider while its cell over the mold is not covered, else retires it.
  void Settle(WaterDrop& drop);
  // The grid cell over the mold a point lies in, or -1 outside the mold's rectangle.
  int64_t CellOf(const Vector3& p) const;

  Bounds mold_;
  int columns_ = 0, rows_ = 0;
  std::vector<Falling> falling_;  // oldest first
  std::unordered_map<int64_t, Cell> cells_;
  std::vector<Ref<WaterDrop>> frozen_;  // the drops kept in them
  std::deque<Ref<WaterDrop>> retired_;  // oldest first
  double now_ = 0.0;
};

// Waits `seconds` as WaitSeconds does, retiring the drops' share each frame meanwhile; to be
// awaited from the routine that owns `drops` (it stops with that routine).
Routine RetireDropsWhileWaiting(PouredDrops& drops, float seconds);

}  // namespace hs
