/*
 * Draws the icon on the CPU by testing sample points against a list of flat triangles. IconFacets
 * lists them back to front, and DrawSwordIcon searches that list from its end for each sample, so
 * the list order alone decides what covers what. The samples that hit give a pixel its colour, and
 * their share gives its alpha. The shapes live in a 0..1 square, so the same facets serve each
 * size.
 */
#include "app/desktop/SwordIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/MathTypes.h"

namespace hs::desktop {
namespace {

struct Facet {
  std::array<Vector2, 3> corners;  // icon space: 0..1, y up
  Vector3 colour;                  // 0..255
};

// Sword space: `along` runs from the pommel (lower left) to the tip (upper right), `across` over it.
Vector2 Sword(float along, float across) {
  // Both axes have length 1 and `side` is `axis` turned a quarter to the left, so a positive
  // `across` points to the upper left. The blade's tip at along 0.66 lands at 0.5 + 0.66 * 0.707 =
  // 0.967 in x and y, still inside the icon.
  const Vector2 axis = glm::normalize(Vector2(1.f, 1.f));
  const Vector2 side(-axis.y, axis.x);
  return Vector2(0.5f, 0.5f) + along * axis + across * side;
}

// Splits along the diagonal from a to c, so the corners must go round a convex outline in order,
// in either direction.
void Quad(std::vector<Facet>& out, Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector3 colour) {
  out.push_back({{a, b, c}, colour});
  out.push_back({{a, c, d}, colour});
}

// Back to front: the octagon, then the sword from its pommel to its tip.
std::vector<Facet> IconFacets() {
  std::vector<Facet> facets;
  const Vector2 centre(0.5f, 0.5f);
  for (int i = 0; i < 8; ++i) {
    // The half step puts the corners at 22.5, 67.5 degrees and so on, which gives the octagon
    // level and upright sides.
    const float a0 = (static_cast<float>(i) + 0.5f) * 0.7853982f, a1 = a0 + 0.7853982f;
    const Vector2 p0 = centre + 0.47f * Vector2(std::cos(a0), std::sin(a0));
    const Vector2 p1 = centre + 0.47f * Vector2(std::cos(a1), std::sin(a1));
    // Lit from the upper left, like the forge room's key light.
    const float light = 0.5f + 0.5f * std::cos(a0 + 0.39f - 2.356f);
    // The light follows the angle of the facet's middle: facet 2, centred near 135 degrees, gets
    // about 1 and the second colour, while facet 6 opposite gets about 0 and the first.
    facets.push_back({{centre, p0, p1}, glm::mix(Vector3(104, 38, 24), Vector3(168, 70, 36), light)});
  }
  const Vector3 goldLit(246, 196, 92), goldShade(184, 122, 44);
  const Vector3 leatherLit(140, 86, 52), leatherShade(92, 52, 32);
  const Vector3 steelLit(255, 236, 206), steelShade(206, 146, 104), edgeGlow(255, 170, 84);
  // Pommel: a diamond.
  Quad(facets, Sword(-0.60f, 0.f), Sword(-0.53f, 0.065f), Sword(-0.46f, 0.f), Sword(-0.53f, -0.065f),
       goldShade);
  // Repeats the first triangle of the quad above in the lit colour. It must come after the quad,
  // or the shade would hide it.
  facets.push_back({{Sword(-0.60f, 0.f), Sword(-0.53f, 0.065f), Sword(-0.46f, 0.f)}, goldLit});
  // Grip: lit and shaded halves.
  Quad(facets, Sword(-0.47f, 0.f), Sword(-0.47f, 0.04f), Sword(-0.22f, 0.04f), Sword(-0.22f, 0.f),
       leatherLit);
  Quad(facets, Sword(-0.47f, -0.04f), Sword(-0.47f, 0.f), Sword(-0.22f, 0.f), Sword(-0.22f, -0.04f),
       leatherShade);
  // Guard: a bar with pointed ends.
  Quad(facets, Sword(-0.23f, 0.f), Sword(-0.25f, 0.17f), Sword(-0.18f, 0.21f), Sword(-0.15f, 0.f), goldLit);
  Quad(facets, Sword(-0.23f, 0.f), Sword(-0.15f, 0.f), Sword(-0.18f, -0.21f), Sword(-0.25f, -0.17f),
       goldShade);
  // Blade: two long facets meeting at the ridge, a glowing edge, and the tip.
  Quad(facets, Sword(-0.15f, 0.f), Sword(-0.15f, 0.085f), Sword(0.46f, 0.085f), Sword(0.50f, 0.f), steelLit);
  Quad(facets, Sword(-0.15f, -0.085f), Sword(-0.15f, 0.f), Sword(0.50f, 0.f), Sword(0.46f, -0.085f),
       steelShade);
  // This strip lies on top of the shaded facet, so it has to follow it in the list.
  Quad(facets, Sword(-0.15f, -0.085f), Sword(0.46f, -0.085f), Sword(0.45f, -0.06f), Sword(-0.15f, -0.06f),
       edgeGlow);
  facets.push_back({{Sword(0.46f, 0.085f), Sword(0.66f, 0.f), Sword(0.50f, 0.f)}, steelLit});
  facets.push_back({{Sword(0.50f, 0.f), Sword(0.66f, 0.f), Sword(0.46f, -0.085f)}, steelShade});
  return facets;
}

// Positive when p lies left of the line from a to b, negative when right, zero on it.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Accepts either winding, which the list needs: the octagon's triangles run counter-clockwise, the
// pommel's clockwise. A point on an edge counts as inside, so neighbours leave no gap between
// them.
bool Inside(const Facet& f, Vector2 p) {
  const float d0 = Cross(f.corners[0], f.corners[1], p), d1 = Cross(f.corners[1], f.corners[2], p),
              d2 = Cross(f.corners[2], f.corners[0], p);
  return (d0 >= 0.f && d1 >= 0.f && d2 >= 0.f) || (d0 <= 0.f && d1 <= 0.f && d2 <= 0.f);
}

}  // namespace

std::vector<uint8_t> DrawSwordIcon(int size) {
  const std::vector<Facet> facets = IconFacets();
  constexpr int kSamples = 6;  // per axis and pixel
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4u);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Vector3 sum(0.f);  // premultiplied
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Vector2 p(
              (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(size),
              (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                  static_cast<float>(size));
          const auto top =
              std::find_if(facets.rbegin(), facets.rend(), [&](const Facet& f) { return Inside(f, p); });
          if (top == facets.rend()) continue;
          sum += top->colour;
          ++covered;
        }
      uint8_t* out =
          &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4u];
      // The buffer starts at zero, so a skipped pixel stays fully transparent, and the division
      // below never meets a zero count.
      if (covered == 0) continue;
      // Dividing by the hits and not by all 36 samples keeps the outline from darkening: a pixel
      // with 9 hits keeps its full colour and gets alpha 255 * 9 / 36, rounded to 64.
      const Vector3 colour = sum / static_cast<float>(covered);
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<uint8_t>(std::lround(std::clamp(colour[c], 0.f, 255.f)));
      out[3] = static_cast<uint8_t>(std::lround(255.f * static_cast<float>(covered) / (kSamples * kSamples)));
    }
  return rgba;
}

}  // namespace hs::desktop
