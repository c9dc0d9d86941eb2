#pragma once
// A CPU particle system drawn as camera-facing quads (or quads stretched along their velocity).
//
//   auto* sparks = object->AddComponent<ParticleSystem>();
//   sparks->main.loop = false;
//   sparks->main.startSpeed = {2.f, 5.f};
//   sparks->main.startColor = {Color::Hex(0xffd27a), Color::Hex(0xff7a1a)};  // random between
//   sparks->main.gravityModifier = 1.f;
//   sparks->emission.rateOverTime = 0.f;
//   sparks->emission.bursts.push_back({0.f, 40});
//   sparks->shape.type = ParticleShape::Cone;
//   sparks->SetSharedMaterial(Material::Create(ShaderKind::ParticleAdditive));
//   sparks->Play();
//
// Simulation runs in Update with the frame time (Simulate(dt) for tests and tools). Emission over
// time accumulates rate x dt, so a rate changed at run time takes effect from the next frame and
// fractions carry over. Emission stops after main.duration unless main.loop; the system stops
// playing once it stops emitting and its last particle has died. Stop() stops emitting and lets
// the living particles finish; Clear() removes them. Shapes emit from the object's position along
// its +z (cone, box) or outward (sphere, mesh surface). Random draws use the system's own
// generator, so effects never change the game's random sequence. Play, Stop and Clear act on the
// particle systems of the object's descendants too unless told not to, so one call drives an
// effect built from several systems.

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Ribbon.h"

namespace hs {

// A value drawn uniformly in [min, max] for each new particle.
struct MinMax {
  float min = 0.f, max = 0.f;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally as `= 2.f`
  MinMax(float lo, float hi) : min(lo), max(hi) {}
};

// A colour drawn between two colours (one random fraction for all channels).
struct MinMaxColor {
  Color min = Color::White(), max = Color::White();
  MinMaxColor() = default;
  MinMaxColor(const Color& c) : min(c), max(c) {}  // NOLINT: as MinMax
  MinMaxColor(const Color& a, const Color& b) : min(a), max(b) {}
};

enum class ParticleShape { Point, Sphere, Cone, Box, MeshSurface };
enum class ParticleSpace { Local, World };
enum class ParticleRenderMode { Billboard, Stretched };

struct ParticleBurst {
  float time = 0.f;  // seconds into each cycle
  int count = 10;
  int cycles = 1;        // how many times it fires per cycle
  float interval = 0.f;  // seconds between its repeats
};

class ParticleSystem final : public ComponentT<ParticleSystem, Renderer> {
 public:
  struct Main {
    float duration = 1.f;  // seconds per cycle
    bool loop = true;
    bool playOnAwake = true;  // plays when enabled
    MinMax startLifetime = 1.f;
    MinMax startSpeed = 1.f;
    MinMax startSize = 0.1f;
    MinMax startRotation = 0.f;  // degrees, about the view axis
    MinMaxColor startColor;
    float gravityModifier = 0.f;  // x 9.81 m/s^2 down
    float drag = 0.f;             // fraction of speed lost per second
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
  } main;

  struct Emission {
    bool enabled = true;
    float rateOverTime = 10.f;  // particles per second
    std::vector<ParticleBurst> bursts;
  } emission;

  struct Shape {
    ParticleShape type = ParticleShape::Cone;
    float radius = 0.f;          // sphere and cone base
    float angle = 25.f;          // cone half angle, degrees
    Vector3 boxSize{1.f};        // box
    bool surfaceOnly = false;    // sphere: emit from the surface only
    std::shared_ptr<Mesh> mesh;  // mesh surface, in the object's local space
    bool randomDirection = false;
  } shape;

  // Size and colour multiply from their start values toward these at the end of life.
  float endSizeMultiplier = 1.f;
  Color endColorMultiplier = Color(1, 1, 1, 0);
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  float lengthScale = 2.f;  // stretched: length = size + speed x lengthScale x 0.02 s

  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    Color color;
    float size;
    float rotation;  // degrees
    float age;
    float lifetime;
  };

  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);   // stops emitting; living particles finish
  void Clear(bool withChildren = true);  // removes every particle
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Adds `count` particles now, whether playing or not.
  void Emit(int count);
  void Simulate(float dt);

  void OnEnable() override;
  void Update() override;

  // A particle's position in world space.
  Vector3 WorldPosition(const Particle& p) const;
  Bounds bounds() const override;
  // Quads facing the view (camera right and up axes), oldest particle first.
  void BuildGeometry(const Vector3& viewPosition, const Vector3& viewRight, const Vector3& viewUp,
                     DynamicMesh& out) const;

 private:
  template <class Fn>
  void ForEach(bool withChildren, Fn fn);
  void PlaySelf();
  void StopSelf();
  float Uniform(float lo, float hi);
  void SpawnOne();
  void SampleShape(Vector3& position, Vector3& direction);
  void PrepareMeshSampling();

  Pcg32 random_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.f;
  double emitAccumulator_ = 0.0;
  std::vector<int> burstFired_;  // repeats already fired this cycle, per burst
  // Area-weighted cumulative distribution over the shape mesh's triangles.
  std::vector<float> meshAreaCdf_;
  uint64_t sampledMeshId_ = 0, sampledMeshVersion_ = 0;
};

}  // namespace hs
