#include "content/model/BladeDesigns.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace hs::content {
namespace {

using geometry::Polygon2;
constexpr float kPi = 3.14159265f;

// A side's offset from the centreline as a piecewise-linear decoration over t: teeth, notches,
// waves. Outside its first and last breakpoint it is zero.
struct Decoration {
  std::vector<Vector2> points;  // (t, offset), t increasing

  float At(float t) const {
    if (points.empty() || t <= points.front().x || t >= points.back().x) return 0.f;
    const auto it =
        std::upper_bound(points.begin(), points.end(), t, [](float v, const Vector2& p) { return v < p.x; });
    const Vector2 &b = *it, &a = *(it - 1);
    return a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x);
  }
};

// One side of the blade: its smooth half-width, what decorates the outline only, and how much of
// the width the flat cap keeps (1 on a spine, which stands full height).
struct Side {
  std::function<float(float)> width;
  Decoration decoration;
  float capRatio = 0.32f;
};

// A blade grown along a centreline from t = 0 (base) to 1 (tip), where both sides reach zero.
struct Profile {
  float length = 4.7f;
  int samples = 56;
  std::function<float(float)> bend = [](float) { return 0.f; };  // centreline z; flat at t = 0
  Side spine;                                                    // toward +z
  Side edge;                                                     // toward -z
  float halfThickness = 0.07f;
  float edgeHalfThickness = 0.015f;
  // Fullers: start and end t, half width, and where across the cap they run (-1 edge .. 1 spine).
  struct Fuller {
    float t0, t1, halfWidth, across = 0.f;
  };
  std::vector<Fuller> fullers;
  float fullerDepth = 0.022f;
};

// 1 until `start`, then down to 0 at t = 1; power 1 is a straight taper, above 1 a rounder point.
float Point(float t, float start, float power) {
  if (t <= start) return 1.f;
  return 1.f - std::pow(std::min((t - start) / (1.f - start), 1.f), power);
}

// A wave of `count` crests between t0 and t1, of amplitude `amp` fading in and out at its ends;
// `sharpness` above 0 skews each crest toward the tip like a flame's tongue.
Decoration Wave(float t0, float t1, int count, float amp, float phase = 0.f, float sharpness = 0.f) {
  Decoration d;
  const int steps = count * 10;
  for (int i = 0; i <= steps; ++i) {
    const float s = static_cast<float>(i) / steps;
    float x = s * count + phase;
    x += sharpness * std::sin(2.f * kPi * x) / (2.f * kPi);
    const float fade = std::sin(kPi * s);
    d.points.push_back({t0 + (t1 - t0) * s, amp * fade * std::sin(2.f * kPi * x)});
  }
  return d;
}

// Teeth that rise slowly toward the tip and drop back sharply: ice shards or a saw.
// `heights` gives each tooth's height in turn, so the teeth are uneven but fixed.
Decoration Teeth(float t0, float t1, std::vector<float> heights, float drop = 0.22f) {
  Decoration d;
  const float step = (t1 - t0) / static_cast<float>(heights.size());
  d.points.push_back({t0, 0.f});
  for (size_t i = 0; i < heights.size(); ++i) {
    const float start = t0 + step * static_cast<float>(i);
    d.points.push_back({start + step * (1.f - drop), heights[i]});
    d.points.push_back({start + step, 0.f});
  }
  return d;
}

// V-shaped notches cut into the side (negative offsets), lightning-like when they alternate.
Decoration Notches(std::vector<float> centres, float halfSpan, float depth) {
  Decoration d;
  for (float c : centres) {
    d.points.push_back({c - halfSpan, 0.f});
    d.points.push_back({c - halfSpan * 0.2f, -depth});
    d.points.push_back({c + halfSpan, 0.f});
  }
  return d;
}

struct Frame {
  Vector2 centre, normal;  // normal points to the spine side (+z)
};

Frame CentreAt(const Profile& p, float t) {
  const float x = kBladeBaseX + p.length * t;
  const float h = 1e-3f;
  const float dz = (p.bend(std::min(t + h, 1.f)) - p.bend(std::max(t - h, 0.f))) /
                   (p.length * (std::min(t + h, 1.f) - std::max(t - h, 0.f)));
  const Vector2 tangent = glm::normalize(Vector2(1.f, dz));
  // Keep the base edge exactly square to the x axis, where the guard fits.
  const Vector2 normal = t <= 0.f ? Vector2(0.f, 1.f) : Vector2(-tangent.y, tangent.x);
  return {{x, p.bend(t)}, normal};
}

// t values for a side: even steps plus every decoration corner, so teeth keep their points.
std::vector<float> SampleTs(const Profile& p, const Side& side) {
  std::vector<float> ts;
  for (int i = 0; i < p.samples; ++i) ts.push_back(static_cast<float>(i) / p.samples);
  for (const Vector2& b : side.decoration.points)
    if (b.x > 0.f && b.x < 1.f) ts.push_back(b.x);
  std::sort(ts.begin(), ts.end());
  ts.erase(std::unique(ts.begin(), ts.end(), [](float a, float b) { return std::abs(a - b) < 1e-4f; }),
           ts.end());
  return ts;
}

BladeDesign Build(const Profile& p) {
  BladeDesign d;
  d.halfThickness = p.halfThickness;
  d.edgeHalfThickness = p.edgeHalfThickness;
  d.fullerDepth = p.fullerDepth;
  const auto put = [&](const Side& side, float sign, float t) {
    const Frame f = CentreAt(p, t);
    const float w = side.width(t);
    d.outline.push_back(f.centre + f.normal * (sign * (w + side.decoration.At(t))));
    d.cap.push_back(f.centre + f.normal * (sign * w * side.capRatio));
  };
  // Counter-clockwise: along the edge side to the tip, back along the spine.
  for (float t : SampleTs(p, p.edge)) put(p.edge, -1.f, t);
  const Frame tip = CentreAt(p, 1.f);
  d.outline.push_back(tip.centre);
  d.cap.push_back(tip.centre);
  std::vector<float> spineTs = SampleTs(p, p.spine);
  for (auto it = spineTs.rbegin(); it != spineTs.rend(); ++it) put(p.spine, 1.f, *it);

  for (const Profile::Fuller& fu : p.fullers) {
    Polygon2 loop;
    const int n = 24;
    const auto across = [&](float t, float side) {
      const Frame f = CentreAt(p, t);
      // Runs between the caps' two sides, rounded off at both ends.
      const float capSpine = p.spine.width(t) * p.spine.capRatio, capEdge = p.edge.width(t) * p.edge.capRatio;
      const float mid = (capSpine - capEdge) * 0.5f + fu.across * (capSpine + capEdge) * 0.5f;
      const float s = (t - fu.t0) / (fu.t1 - fu.t0);
      const float round = std::sqrt(std::max(0.f, 1.f - std::pow(2.f * s - 1.f, 8.f)));
      return f.centre + f.normal * (mid + side * fu.halfWidth * std::max(round, 0.05f));
    };
    for (int i = 0; i <= n; ++i) loop.push_back(across(fu.t0 + (fu.t1 - fu.t0) * i / n, -1.f));
    for (int i = n; i >= 0; --i) loop.push_back(across(fu.t0 + (fu.t1 - fu.t0) * i / n, 1.f));
    d.fullers.push_back(std::move(loop));
  }
  return d;
}

Side Both(std::function<float(float)> width) { return {std::move(width), {}, 0.32f}; }

Profile IronShortsword() {
  Profile p;
  p.length = 4.5f;
  p.spine = Both([](float t) { return 0.34f * (1.f - 0.12f * t) * Point(t, 0.78f, 1.5f); });
  p.edge = p.spine;
  return p;
}

Profile OakheartBroadsword() {
  Profile p;
  p.length = 4.7f;
  p.halfThickness = 0.08f;
  p.spine = Both([](float t) { return 0.55f * (1.f - 0.1f * t) * Point(t, 0.84f, 1.35f); });
  p.spine.capRatio = 0.4f;
  p.edge = p.spine;
  p.fullers = {{0.03f, 0.72f, 0.065f}};
  return p;
}

Profile Falchion() {
  Profile p;
  p.length = 4.6f;
  p.spine = {[](float t) { return 0.2f * Point(t, 0.93f, 3.f); }, {}, 1.f};
  p.edge = {[](float t) { return (0.2f + 0.42f * std::pow(t, 1.3f)) * Point(t, 0.74f, 1.9f); }, {}, 0.42f};
  return p;
}

Profile Gladius() {
  Profile p;
  p.length = 4.5f;
  p.spine = Both([](float t) {
    const float waist = t < 0.72f ? 1.f - 0.16f * std::sin(kPi * t / 0.72f) : 1.f;
    return 0.36f * waist * Point(t, 0.72f, 1.15f);
  });
  p.spine.capRatio = 0.14f;
  p.edge = p.spine;
  return p;
}

Profile KnightsLongsword() {
  Profile p;
  p.length = 5.f;
  p.spine = Both([](float t) { return 0.33f * (1.f - 0.38f * t) * Point(t, 0.88f, 1.2f); });
  p.spine.capRatio = 0.38f;
  p.edge = p.spine;
  p.fullers = {{0.02f, 0.72f, 0.05f}};
  return p;
}

Profile Frostbite() {
  Profile p;
  p.length = 4.8f;
  p.samples = 64;
  p.spine = Both([](float t) { return 0.4f * (1.f - 0.22f * t) * Point(t, 0.84f, 1.4f); });
  p.spine.capRatio = 0.24f;
  p.edge = p.spine;
  p.spine.decoration = Teeth(0.1f, 0.82f, {0.1f, 0.06f, 0.12f, 0.07f, 0.11f, 0.05f, 0.09f});
  p.edge.decoration = Teeth(0.14f, 0.86f, {0.07f, 0.12f, 0.05f, 0.1f, 0.08f, 0.11f, 0.06f});
  return p;
}

Profile Emberfang() {
  Profile p;
  p.length = 4.7f;
  p.samples = 72;
  p.spine = Both([](float t) { return 0.38f * (1.f - 0.15f * t) * Point(t, 0.8f, 1.5f); });
  p.edge = p.spine;
  p.spine.decoration = Wave(0.08f, 0.86f, 5, 0.085f, 0.f, 0.75f);
  p.edge.decoration = Wave(0.08f, 0.86f, 5, 0.085f, 0.5f, 0.75f);
  return p;
}

Profile Stormcaller() {
  Profile p;
  p.length = 4.8f;
  p.spine = Both([](float t) { return 0.42f * (1.f - 0.18f * t) * Point(t, 0.83f, 1.3f); });
  p.spine.capRatio = 0.28f;
  p.edge = p.spine;
  p.spine.decoration = Notches({0.2f, 0.44f, 0.68f}, 0.07f, 0.15f);
  p.edge.decoration = Notches({0.32f, 0.56f, 0.78f}, 0.07f, 0.15f);
  return p;
}

Profile DragonsTooth() {
  Profile p;
  p.length = 4.6f;
  p.halfThickness = 0.085f;
  p.bend = [](float t) { return 0.5f * t * t; };
  p.spine = {[](float t) { return 0.5f * std::pow(1.f - t, 0.75f); }, {}, 0.55f};
  p.edge = {[](float t) { return 0.66f * std::pow(1.f - t, 0.9f); }, {}, 0.3f};
  p.spine.decoration = Teeth(0.06f, 0.42f, {0.05f, 0.07f, 0.06f}, 0.35f);
  return p;
}

Profile MoonlitSaber() {
  Profile p;
  p.length = 4.8f;
  p.bend = [](float t) { return 0.62f * t * t; };
  p.spine = {[](float t) { return 0.15f * Point(t, 0.9f, 2.5f); }, {}, 1.f};
  p.edge = {[](float t) { return (0.2f + 0.06f * t) * Point(t, 0.8f, 1.8f); }, {}, 0.4f};
  p.fullers = {{0.04f, 0.66f, 0.03f, 0.55f}};
  return p;
}

Profile EpeeDeVersailles() {
  Profile p;
  p.length = 5.f;
  p.samples = 80;
  p.halfThickness = 0.055f;
  p.spine = Both([](float t) { return 0.18f * (1.f - 0.45f * t) * Point(t, 0.9f, 1.1f); });
  p.spine.capRatio = 0.3f;
  p.edge = p.spine;
  // A flamberge: both sides wave together, so the whole blade ripples.
  p.spine.decoration = Wave(0.08f, 0.84f, 6, 0.045f);
  p.edge.decoration = Wave(0.08f, 0.84f, 6, -0.045f);
  return p;
}

Profile Katana() {
  Profile p;
  p.length = 4.9f;
  p.halfThickness = 0.065f;
  p.bend = [](float t) { return 0.32f * t * t; };
  p.spine = {[](float t) { return 0.12f * Point(t, 0.9f, 3.f); }, {}, 1.f};
  p.edge = {[](float t) { return 0.15f * (1.f - 0.15f * t) * Point(t, 0.88f, 2.2f); }, {}, 0.45f};
  p.fullers = {{0.03f, 0.6f, 0.022f, 0.5f}};
  p.fullerDepth = 0.018f;
  return p;
}

Profile OttomanKilij() {
  Profile p;
  p.length = 4.7f;
  p.bend = [](float t) { return 0.8f * t * t; };
  // The yelman: the last third widens and grows a false edge on the spine.
  p.spine = {[](float t) { return 0.13f * Point(t, 0.88f, 1.6f); }, {}, 1.f};
  p.spine.decoration = {{{0.64f, 0.f}, {0.66f, 0.07f}, {0.8f, 0.05f}, {0.9f, 0.f}}};
  p.edge = {[](float t) {
              const float widen =
                  t < 0.55f ? 0.f : 0.14f * std::sin(kPi * 0.5f * std::min((t - 0.55f) / 0.27f, 1.f));
              return (0.19f + widen) * Point(t, 0.82f, 1.7f);
            },
            {},
            0.4f};
  return p;
}

const std::function<Profile()> kProfiles[kSwordSetCount] = {
    IronShortsword, OakheartBroadsword, Falchion,     Gladius,      KnightsLongsword, Frostbite,
    Emberfang,      Stormcaller,        DragonsTooth, MoonlitSaber, EpeeDeVersailles, Katana,
    OttomanKilij};

}  // namespace

std::optional<BladeDesign> FindBladeDesign(int uniqueIndex) {
  if (uniqueIndex < 0 || uniqueIndex >= kSwordSetCount) return std::nullopt;
  // Built once: start-up reads every design twice (the template, the bake's digest check).
  static const std::vector<BladeDesign> designs = [] {
    std::vector<BladeDesign> built;
    for (const std::function<Profile()>& profile : kProfiles) built.push_back(Build(profile()));
    return built;
  }();
  return designs[static_cast<size_t>(uniqueIndex)];
}

}  // namespace hs::content
