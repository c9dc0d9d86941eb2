/*
 * Runs a particle emitter in time steps and turns its particles into camera-facing quads. Simulate
 * moves and removes old particles, then works out how many are due from bursts and rate; Emit
 * spawns them up to the cap, and SampleShape gives each its starting place and direction.
 * emitting_ means new particles are still due, while playing_ lasts until the final one has died.
 * Positions and velocities are kept in world or local space as main.simulationSpace says, so each
 * reader must convert accordingly.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace hs {
namespace {

// Each call steps the counter, so systems get different seeds, and creating them in the same order
// repeats the same seeds in every run.
uint64_t NextSeed() {
  static uint64_t counter = 0x9e3779b97f4a7c15ULL;
  counter += 0x9e3779b97f4a7c15ULL;
  return counter;
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

ParticleSystem::ParticleSystem() : random_(NextSeed()) {}

// A copy gets its own random stream and starts with no particles, as a fresh instance would.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentT(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      endSizeMultiplier(other.endSizeMultiplier),
      endColorMultiplier(other.endColorMultiplier),
      renderMode(other.renderMode),
      lengthScale(other.lengthScale),
      random_(NextSeed()) {}

float ParticleSystem::Uniform(float lo, float hi) {
  // The divisor is 2^32 - 1, so the largest 32-bit draw gives exactly hi. A draw is used up even
  // when lo equals hi.
  const float u = static_cast<float>(random_.Next()) * (1.f / 4294967295.f);
  return lo + (hi - lo) * u;
}

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}
void ParticleSystem::Stop(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.StopSelf(); });
}
void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    ps.particles_.clear();
    // A stopped system was playing only for its remaining particles, so removing them ends it; an
    // emitting one carries on.
    if (!ps.emitting_) ps.playing_ = false;
  });
}

void ParticleSystem::PlaySelf() {
  // Playing a system that is already emitting does not restart it. One that was stopped but still
  // has particles starts a new cycle and keeps them.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.f;
  emitAccumulator_ = 0.0;
  burstFired_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::StopSelf() {
  emitting_ = false;
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  // Each system of an effect starts itself; playing the children from here would start them twice.
  if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Emit(int count) {
  // Particles over the cap are dropped, not postponed: with 90 of 100 alive, Emit(50) adds 10.
  for (int i = 0; i < count && particleCount() < main.maxParticles; ++i) SpawnOne();
}

void ParticleSystem::Simulate(float dt) {
  // Age and move the living particles first, so the ones born this step start at age 0.
  Vector3 gravity(0.f, -9.81f * main.gravityModifier, 0.f);
  // Local particles store local velocities, so world-down gravity is turned into the object's
  // frame; otherwise a tilted object would bend its fall.
  if (main.simulationSpace == ParticleSpace::Local && main.gravityModifier != 0.f)
    gravity = transform()->InverseTransformDirection(gravity);
  // Drag 2 over 0.02 s keeps 0.96 of the velocity. The clamp makes a very long step stop a
  // particle instead of throwing it backwards.
  const float keep = std::max(0.f, 1.f - main.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  // Removing the dead before emission frees their room under maxParticles in the same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_ && emitting_) {
    cycleTime_ += dt;
    const auto fireBursts = [&] {
      // The burst list may change length while playing; resizing keeps the counts of bursts
      // already fired.
      if (burstFired_.size() != emission.bursts.size()) burstFired_.resize(emission.bursts.size(), 0);
      for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& b = emission.bursts[i];
        // A long step catches up on missed cycles: time 0, interval 0.1, 3 cycles and cycleTime_
        // 0.25 fire at 0, 0.1 and 0.2 at once. A burst is counted even while emission is disabled,
        // so enabling it later releases no backlog.
        while (burstFired_[i] < b.cycles &&
               b.time + static_cast<float>(burstFired_[i]) * b.interval <= cycleTime_) {
          if (emission.enabled) Emit(b.count);
          ++burstFired_[i];
        }
      }
    };
    fireBursts();
    if (emission.enabled && emission.rateOverTime > 0.f) {
      emitAccumulator_ += static_cast<double>(emission.rateOverTime) * dt;
      // Slack of a ten-thousandth of a particle absorbs float steps: 50 x 0.02 s at rate 100 is 100.
      const int count = static_cast<int>(std::floor(emitAccumulator_ + 1e-4));
      // The fraction carries over: rate 30 at 0.05 s adds 1.5, so steps emit 1, then 2.
      emitAccumulator_ -= count;
      Emit(count);
    }
    if (cycleTime_ >= main.duration) {
      // A zero duration must not reach fmod, which would return NaN; such a system stops emitting
      // after one step.
      if (main.loop && main.duration > 0.f) {
        // Keeping the overrun holds the loop in time: 1.03 s of a 1 s cycle becomes 0.03, and the
        // second fireBursts releases bursts due at the start of the new cycle in this same step.
        cycleTime_ = std::fmod(cycleTime_, main.duration);
        burstFired_.assign(emission.bursts.size(), 0);
        fireBursts();
      } else {
        emitting_ = false;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::PrepareMeshSampling() {
  const Mesh& mesh = *shape.mesh;
  // The running area sums stay valid until another mesh is assigned or this one's version changes.
  if (sampledMeshId_ == mesh.id() && sampledMeshVersion_ == mesh.version()) return;
  sampledMeshId_ = mesh.id();
  sampledMeshVersion_ = mesh.version();
  meshAreaCdf_.clear();
  float total = 0.f;
  for (int i = 0; i < mesh.triangleCount(); ++i) {
    total += mesh.GetTriangle(i).Area();
    meshAreaCdf_.push_back(total);
  }
}

void ParticleSystem::SampleShape(Vector3& position, Vector3& direction) {
  const auto randomUnit = [&] {
    // An even z with an even angle spreads directions evenly over the sphere; the max keeps
    // rounding from giving sqrt a negative number.
    const float z = Uniform(-1.f, 1.f), a = Uniform(0.f, 6.2831853f),
                r = std::sqrt(std::max(0.f, 1.f - z * z));
    return Vector3(r * std::cos(a), r * std::sin(a), z);
  };
  position = Vector3(0.f);
  direction = Vector3(0, 0, 1);
  switch (shape.type) {
    case ParticleShape::Point: direction = randomUnit(); break;
    case ParticleShape::Sphere: {
      direction = randomUnit();
      // Volume grows with the cube of the radius, so the cube root stops particles crowding the
      // centre: a draw of 0.125 lands at half the radius.
      const float r = shape.surfaceOnly ? shape.radius : shape.radius * std::cbrt(Uniform(0.f, 1.f));
      position = direction * r;
      break;
    }
    case ParticleShape::Cone: {
      // One disk sample places the particle on the base and tilts it outward by the same share.
      const float a = Uniform(0.f, 6.2831853f), s = std::sqrt(Uniform(0.f, 1.f));
      // The square root in s does the same for the disk's area.
      const Vector2 d(std::cos(a) * s, std::sin(a) * s);
      position = Vector3(d * shape.radius, 0.f);
      // At angle 45 a particle on the rim leaves along (1,0,1) normalised and one at the centre
      // goes straight along z. The clamp stays below 90, where the tangent blows up.
      direction = glm::normalize(Vector3(d * std::tan(Clamp(shape.angle, 0.f, 89.f) * kDeg2Rad), 1.f));
      break;
    }
    case ParticleShape::Box:
      position = Vector3(Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f)) * shape.boxSize;
      break;
    case ParticleShape::MeshSurface: {
      // Without triangles the particle keeps the defaults: the origin, moving along +z.
      if (!shape.mesh || shape.mesh->triangleCount() == 0) break;
      PrepareMeshSampling();
      if (meshAreaCdf_.empty() || meshAreaCdf_.back() <= 0.f) break;
      const float pick = Uniform(0.f, meshAreaCdf_.back());
      // Larger triangles take more picks: areas 1 and 3 give sums {1, 4}, so a pick of 2.5 chooses
      // index 1, as do three quarters of all picks.
      const size_t index = static_cast<size_t>(
          std::lower_bound(meshAreaCdf_.begin(), meshAreaCdf_.end(), pick) - meshAreaCdf_.begin());
      const Triangle t = shape.mesh->GetTriangle(static_cast<int>(std::min(index, meshAreaCdf_.size() - 1)));
      const float r1 = std::sqrt(Uniform(0.f, 1.f)), r2 = Uniform(0.f, 1.f);
      // The three weights add up to 1, so the point lies inside the triangle, and the square root
      // in r1 spreads points evenly over it.
      position = t.a * (1.f - r1) + t.b * (r1 * (1.f - r2)) + t.c * (r1 * r2);
      direction = t.Normal();
      break;
    }
  }
  if (shape.randomDirection) direction = randomUnit();
}

void ParticleSystem::SpawnOne() {
  Vector3 position, direction;
  SampleShape(position, direction);
  Particle p;
  const float speed = Uniform(main.startSpeed.min, main.startSpeed.max);
  // World particles are placed through the transform once, at birth, and do not follow the object
  // later; local ones do.
  if (main.simulationSpace == ParticleSpace::World) {
    p.position = transform()->TransformPoint(position);
    p.velocity = transform()->TransformDirection(direction) * speed;
  } else {
    p.position = position;
    p.velocity = direction * speed;
  }
  p.color = Color::Lerp(main.startColor.min, main.startColor.max, Uniform(0.f, 1.f));
  p.size = Uniform(main.startSize.min, main.startSize.max);
  p.rotation = Uniform(main.startRotation.min, main.startRotation.max);
  p.age = 0.f;
  // BuildGeometry divides by the lifetime, so it must stay above zero.
  p.lifetime = std::max(1e-4f, Uniform(main.startLifetime.min, main.startLifetime.max));
  particles_.push_back(p);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == ParticleSpace::World ? p.position : transform()->TransformPoint(p.position);
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Bounds(transform()->position(), Vector3(0.f));
  Bounds b(WorldPosition(particles_.front()), Vector3(0.f));
  float largest = 0.f;
  for (const Particle& p : particles_) {
    b.Encapsulate(WorldPosition(p));
    largest = std::max(largest, p.size);
  }
  // The margin uses the largest size a particle has in its life: the final one if it grows, the
  // starting one if it shrinks.
  b.Expand(largest * std::max(1.f, endSizeMultiplier));
  return b;
}

void ParticleSystem::BuildGeometry(const Vector3& viewPosition, const Vector3& viewRight,
                                   const Vector3& viewUp, DynamicMesh& out) const {
  if (particles_.empty()) return;
  const bool local = main.simulationSpace == ParticleSpace::Local;
  const Matrix4& toWorld = transform()->localToWorldMatrix();
  out.vertices.reserve(out.vertices.size() + particles_.size() * 4);
  out.indices.reserve(out.indices.size() + particles_.size() * 6);
  for (const Particle& p : particles_) {
    // Simulate removes particles at age >= lifetime, so after a step t stays below 1.
    const float t = p.age / p.lifetime;
    const float half = 0.5f * p.size * LerpUnclamped(1.f, endSizeMultiplier, t);
    const Color color = Multiply(p.color, Color::Lerp(Color::White(), endColorMultiplier, t));
    const Vector3 center = local ? Vector3(toWorld * Vector4(p.position, 1.f)) : p.position;
    Vector3 right, up;
    if (renderMode == ParticleRenderMode::Stretched) {
      // w = 0 leaves out the translation, which must not affect a velocity.
      const Vector3 velocity = local ? Vector3(toWorld * Vector4(p.velocity, 0.f)) : p.velocity;
      const float speed = glm::length(velocity);
      const Vector3 along = speed > 1e-5f ? velocity / speed : viewUp;
      // side is perpendicular to both the motion and the line to the viewer, so the streak turns
      // about its own axis to show its width. Seen end-on the cross product vanishes, and
      // viewRight takes its place.
      Vector3 side = glm::cross(along, viewPosition - center);
      const float sideLength = glm::length(side);
      side = sideLength > 1e-6f ? side / sideLength : viewRight;
      right = side * half;
      up = along * (half + speed * lengthScale * 0.01f);
    } else {
      const float radians = p.rotation * kDeg2Rad, c = std::cos(radians), s = std::sin(radians);
      right = (viewRight * c + viewUp * s) * half;
      up = (viewUp * c - viewRight * s) * half;
    }
    // Quads are appended to whatever out already holds, so indices start from its current vertex
    // count.
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back({center - right - up, {0, 0}, color});
    out.vertices.push_back({center + right - up, {1, 0}, color});
    out.vertices.push_back({center + right + up, {1, 1}, color});
    out.vertices.push_back({center - right + up, {0, 1}, color});
    // Lower left, upper right, lower right: on a billboard both triangles run clockwise for the
    // viewer, the front side under the mesh winding rule.
    out.indices.insert(out.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
}

}  // namespace hs
