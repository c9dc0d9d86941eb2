/*
 * Implements a PCG32 generator and the draws built on one shared instance of it. Because every
 * draw advances the same state, adding or reordering calls shifts what later calls get from a
 * given seed.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace hs {

void Pcg32::Seed(uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  Next();
  state_ += seed;
  Next();
}

uint32_t Pcg32::Next() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a left shift of 32, which is undefined, into 0 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

uint32_t Pcg32::Below(uint32_t bound) {
  // Rejection keeps the draw unbiased.
  const uint32_t threshold = -bound % bound;
  for (;;) {
    const uint32_t r = Next();
    // For bound 10 the threshold is 2^32 mod 10 = 6, so 0 to 5 are redrawn and each remainder is
    // equally likely.
    if (r >= threshold) return r % bound;
  }
}

namespace Random {
namespace {
Pcg32& Source() {
  static Pcg32 source;
  return source;
}
}  // namespace

void Seed(uint64_t seed) { Source().Seed(seed); }

float Value() {
  // 24 bits over [0, 2^24] so that both 0 and 1 can come out.
  return static_cast<float>(Source().Below((1u << 24) + 1)) / static_cast<float>(1u << 24);
}

float Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, as -2000000000 to 2000000000 spans 4000000000, too much for int.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Source().Below(span)));
}

Vector3 onUnitSphere() {
  // Uniform: z uniform in [-1, 1], angle uniform.
  const float z = Range(-1.f, 1.f);
  const float a = Range(0.f, 6.2831853f);
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// The cube root evens out the density by volume: a draw of 0.125 gives radius 0.5, which encloses
// an eighth of the ball.
Vector3 insideUnitSphere() { return onUnitSphere() * std::cbrt(Value()); }

Vector2 insideUnitCircle() {
  const float a = Range(0.f, 6.2831853f);
  const float r = std::sqrt(Value());
  return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace Random
}  // namespace hs
