#include "game/forging/PouredDrops.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/model/WaterDetector.h"
#include "game/forging/WaterDrop.h"

namespace hs {

PouredDrops::PouredDrops(const Bounds& mold, const std::vector<Ref<WaterDetector>>& detectors) : mold_(mold) {
  const Vector3 size = mold.size();
  // A rectangle a whole number of cells wide is not one cell wider for a rounding error.
  columns_ = std::max(1, static_cast<int>(std::ceil(size.x / kCellSize - 1e-3f)));
  rows_ = std::max(1, static_cast<int>(std::ceil(size.z / kCellSize - 1e-3f)));
  // A detector's sweep rises from it: metal lying lower is seen only from right beside it.
  for (const Ref<WaterDetector>& detector : detectors)
    if (const WaterDetector* d = detector.Get()) {
      const Vector3 at = d->transform()->position();
      if (const int64_t cell = CellOf(at); cell >= 0) {
        float& needed = cells_[cell].needed;
        needed = std::max(needed, at.y);
      }
    }
}

void PouredDrops::Add(WaterDrop* drop) {
  if (drop) falling_.push_back({Ref<WaterDrop>(drop), now_});
}

void PouredDrops::Update(double now) {
  now_ = now;
  size_t kept = 0;
  for (Falling& f : falling_) {
    WaterDrop* drop = f.drop.Get();
    if (!drop || !drop->IsSimulated()) continue;  // fell off the table, or taken out already
    const Rigidbody* body = drop->ThisRb();
    if (body->isKinematic()) {  // spread and frozen
      Settle(*drop);
      continue;
    }
    if (!drop->waterCollisionCompleted && now - f.spiltAt > kMaxFallSeconds) {
      Destroy(drop->gameObject());
      continue;
    }
    falling_[kept++] = f;
  }
  falling_.resize(kept);
  if (falling_.size() <= static_cast<size_t>(kMaxFalling)) return;
  const auto over = static_cast<std::ptrdiff_t>(falling_.size()) - kMaxFalling;
  for (auto f = falling_.begin(); f != falling_.begin() + over; ++f) {
    WaterDrop* drop = f->drop.Get();
    if (drop->waterCollisionCompleted)
      Settle(*drop);  // landed and spreading: it freezes a little early
    else
      Destroy(drop->gameObject());
  }
  falling_.erase(falling_.begin(), falling_.begin() + over);
}

void PouredDrops::Settle(WaterDrop& drop) {
  // Only metal in the mold, or on its rim, holds a cell: a drop frozen high on a pile (on drops
  // still falling) would hold one that the detectors' sweeps never reach.
  const Vector3 at = drop.transform()->position();
  const int64_t cell = at.y <= mold_.max().y + kCellSize ? CellOf(at) : -1;
  if (cell >= 0)
    if (Cell& c = cells_[cell]; !c.covered && c.frozen < kMaxFrozenPerCell) {
      ++c.frozen;
      c.covered = at.y >= c.needed;
      if (Rigidbody* body = drop.ThisRb()) body->SetIsKinematic(true);
      frozen_.emplace_back(&drop);
      return;
    }
  drop.Retire();
  retired_.emplace_back(&drop);
  for (; retired_.size() > static_cast<size_t>(kMaxRetired); retired_.pop_front())
    if (WaterDrop* oldest = retired_.front().Get()) Destroy(oldest->gameObject());
}

void PouredDrops::RetireOver(float secondsLeft, float dt) {
  const size_t total = frozen_.size() + falling_.size();
  const float share = secondsLeft > dt && secondsLeft > 0.f ? dt / secondsLeft : 1.f;
  size_t count = std::min(total, static_cast<size_t>(std::ceil(static_cast<float>(total) * share)));
  auto retire = [](const Ref<WaterDrop>& ref) {
    if (WaterDrop* drop = ref.Get()) drop->Retire();
  };
  for (; count > 0 && !frozen_.empty(); --count) {
    retire(frozen_.back());
    frozen_.pop_back();
  }
  for (; count > 0 && !falling_.empty(); --count) {
    retire(falling_.back().drop);
    falling_.pop_back();
  }
}

Routine RetireDropsWhileWaiting(PouredDrops& drops, float seconds) {
  // Ends on the frame WaitSeconds would, within its slack of a microsecond.
  const double end = Time::time() + static_cast<double>(seconds);
  do {
    drops.RetireOver(static_cast<float>(end - Time::time()), Time::deltaTime());
    co_await NextFrame();
  } while (Time::time() + 1e-6 < end);
}

int64_t PouredDrops::CellOf(const Vector3& p) const {
  const Vector3 lo = mold_.min();
  const auto column = static_cast<int64_t>(std::floor((p.x - lo.x) / kCellSize));
  const auto row = static_cast<int64_t>(std::floor((p.z - lo.z) / kCellSize));
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return -1;
  return row * columns_ + column;
}

}  // namespace hs
