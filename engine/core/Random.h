#pragma once
// The one seeded random source behind every draw the game makes (PCG32, so a seed gives the same
// sequence on every platform and standard library).
//
//   Random::Seed(7);
//   float f = Random::Value();            // [0, 1], both ends included
//   int i = Random::Range(0, 10);         // [0, 10)
//   float g = Random::Range(-1.f, 1.f);   // [-1, 1]

#include <cstdint>

#include "engine/math/MathTypes.h"

namespace hs {

class Pcg32 {
 public:
  explicit Pcg32(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t Next();
  uint32_t Below(uint32_t bound);  // uniform in [0, bound), bound > 0

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

namespace Random {
void Seed(uint64_t seed);
float Value();
float Range(float minInclusive, float maxInclusive);
int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
Vector3 onUnitSphere();
Vector3 insideUnitSphere();
Vector2 insideUnitCircle();
}  // namespace Random

}  // namespace hs
