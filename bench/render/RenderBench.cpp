// Frame cost of the renderer against a bare GL loop drawing the same triangles, and the CPU cost
// of particle simulation. GL runs through SDL's offscreen driver unless SDL_VIDEODRIVER says
// otherwise: compare the two frame figures with each other, not with a GPU.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace hs {
namespace {

constexpr int kMeshes = 200;
constexpr int kParticleSystems = 4;
constexpr int kParticlesEach = 500;
constexpr int kPreviewLayer = 9;
constexpr int kPreviewMeshes = 10;

Window* SharedWindow() {
  static std::unique_ptr<Window> window = [] {
    std::string error;
    auto w = Window::Open({.width = 540, .height = 960, .msaaSamples = 0}, error);
    if (!w) std::fprintf(stderr, "bench_render: %s\n", error.c_str());
    return w;
  }();
  return window.get();
}

struct BenchScene {
  Scene scene;
  std::vector<std::shared_ptr<Mesh>> meshes{MeshPrimitives::Cube(), MeshPrimitives::Sphere(0.5f, 16, 12),
                                            MeshPrimitives::Cylinder(0.4f, 1.f, 16)};
  std::vector<ParticleSystem*> particles;

  BenchScene() {
    scene.System<RenderSystem>();
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->transform()->SetPosition({0, 12, -18});
    cam->transform()->LookAt({0, 0, 0});
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SoftBackground;
    GameObject* previewCam = scene.CreateGameObject("Preview");
    previewCam->transform()->SetPosition({0, 0, -4});
    auto* preview = previewCam->AddComponent<Camera>();
    preview->targetTexture = Texture::CreateRenderTarget(256, 256);
    preview->cullingMask = 1u << kPreviewLayer;
    GameObject* sun = scene.CreateGameObject("Light");
    sun->transform()->SetRotation(LookRotation({0.4f, -0.8f, 0.4f}));
    sun->AddComponent<Light>();

    const std::shared_ptr<Material> materials[] = {Material::Create(ShaderKind::ToonMetal),
                                                   Material::Create(ShaderKind::Toon),
                                                   Material::Create(ShaderKind::ToonMetal)};
    materials[2]->SetFloat("_HeatingPerone", 0.7f);
    for (int i = 0; i < kMeshes; ++i) {
      GameObject* o = scene.CreateGameObject("prop");
      o->transform()->SetPosition(
          {static_cast<float>(i % 20) - 10.f, 0.f, static_cast<float>(i / 20) * 1.5f - 7.f});
      o->AddComponent<MeshFilter>()->SetSharedMesh(meshes[static_cast<size_t>(i) % meshes.size()]);
      o->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[static_cast<size_t>(i) % 3]);
      if (i < kPreviewMeshes) o->SetLayer(kPreviewLayer);
    }
    for (int i = 0; i < kParticleSystems; ++i) {
      GameObject* o = scene.CreateGameObject("effect");
      o->transform()->SetPosition({static_cast<float>(i) * 4.f - 6.f, 1.f, 0.f});
      auto* ps = o->AddComponent<ParticleSystem>();
      ps->SetSharedMaterial(Material::Create(i % 2 ? ShaderKind::ParticleAdditive : ShaderKind::Particle));
      ps->main.maxParticles = kParticlesEach;
      ps->main.startLifetime = 1000.f;
      ps->main.startSpeed = 0.f;
      ps->emission.rateOverTime = 0.f;
      ps->shape.type = ParticleShape::Sphere;
      ps->shape.radius = 1.5f;
      ps->Emit(kParticlesEach);
      particles.push_back(ps);
    }
  }
};

void FinishFrame(Window& window) {
  window.SwapBuffers();
  glFinish();
}

void BM_RendererFrame(benchmark::State& state) {
  Window* window = SharedWindow();
  if (!window) {
    state.SkipWithError("no GL context");
    return;
  }
  GlBackend gl;
  BenchScene bench;
  bench.scene.System<RenderSystem>().SetBackend(&gl);
  for (int i = 0; i < 3; ++i) bench.scene.Step(1.f / 60.f);  // uploads
  for (auto _ : state) {
    bench.scene.Step(1.f / 60.f);
    FinishFrame(*window);
  }
  int alive = 0;
  for (ParticleSystem* ps : bench.particles) alive += ps->particleCount();
  state.counters["particles"] = alive;
  bench.scene.System<RenderSystem>().SetBackend(nullptr);
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The renderer's CPU side alone on the headless backend: gathering, sorting, particle quads.
void BM_RendererFrameHeadless(benchmark::State& state) {
  BenchScene bench;
  for (auto _ : state) bench.scene.Step(1.f / 60.f);
}
BENCHMARK(BM_RendererFrameHeadless)->Unit(benchmark::kMillisecond);

// The same meshes and particle quads with one flat shader, no shadows, no preview, no sorting:
// the floor that the renderer's frame is measured against.
void BM_MinimalGlFrame(benchmark::State& state) {
  Window* window = SharedWindow();
  if (!window) {
    state.SkipWithError("no GL context");
    return;
  }
  BenchScene bench;
  const char* vs =
      "#version 330 core\nlayout(location=0) in vec3 p; uniform mat4 m;\nvoid main(){ gl_Position = m * "
      "vec4(p,1); }\n";
  const char* fs = "#version 330 core\nout vec4 c; void main(){ c = vec4(0.8,0.6,0.4,1); }\n";
  const GLuint program = glCreateProgram();
  for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    glAttachShader(program, s);
    glDeleteShader(s);
  }
  glLinkProgram(program);
  const GLint mvp = glGetUniformLocation(program, "m");

  struct Gpu {
    GLuint vao, vbo, ebo;
    GLsizei count;
  };
  std::vector<Gpu> gpu;
  for (const auto& mesh : bench.meshes) {
    Gpu g{};
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vector3)),
                 mesh->vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    const auto& indices = mesh->GetTriangles(0);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    g.count = static_cast<GLsizei>(indices.size());
    gpu.push_back(g);
  }
  Gpu stream{};
  glGenVertexArrays(1, &stream.vao);
  glGenBuffers(1, &stream.vbo);
  glBindVertexArray(stream.vao);
  glBindBuffer(GL_ARRAY_BUFFER, stream.vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);

  Camera* camera = Camera::main();
  const Matrix4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
  std::vector<Matrix4> models;
  for (MeshRenderer* r : bench.scene.FindObjectsOfType<MeshRenderer>())
    models.push_back(r->transform()->localToWorldMatrix());
  std::vector<Vector3> quads;
  for (auto _ : state) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 540, 960);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.2f, 0.15f, 0.1f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    for (size_t i = 0; i < models.size(); ++i) {
      const Gpu& g = gpu[i % gpu.size()];
      const Matrix4 m = viewProjection * models[i];
      glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(m));
      glBindVertexArray(g.vao);
      glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    }
    glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(stream.vao);
    for (ParticleSystem* ps : bench.particles) {
      quads.clear();
      for (const auto& p : ps->particles()) {
        const Vector3 c = ps->WorldPosition(p), r(p.size * 0.5f, 0, 0), u(0, p.size * 0.5f, 0);
        quads.insert(quads.end(), {c - r - u, c + r - u, c + r + u, c - r - u, c + r + u, c - r + u});
      }
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(Vector3)), quads.data(),
                   GL_STREAM_DRAW);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size()));
    }
    FinishFrame(*window);
  }
  for (Gpu& g : gpu) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
  }
  glDeleteVertexArrays(1, &stream.vao);
  glDeleteBuffers(1, &stream.vbo);
  glDeleteProgram(program);
}
BENCHMARK(BM_MinimalGlFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Simulation alone: aging, gravity, drag and the removal pass, with no births or deaths.
void BM_ParticleSimulate(benchmark::State& state) {
  Scene scene;
  auto* ps = scene.CreateGameObject("sparks")->AddComponent<ParticleSystem>();
  ps->main.maxParticles = static_cast<int>(state.range(0));
  ps->main.startLifetime = 1e9f;
  ps->main.gravityModifier = 1.f;
  ps->main.drag = 0.5f;
  ps->emission.rateOverTime = 0.f;
  ps->Emit(static_cast<int>(state.range(0)));
  for (auto _ : state) ps->Simulate(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleSimulate)->Arg(1000)->Arg(10000);

// Steady emission and expiry at 1,000 living particles, plus the camera-facing quads.
void BM_ParticleSimulateAndBuildQuads(benchmark::State& state) {
  Scene scene;
  auto* ps = scene.CreateGameObject("smoke")->AddComponent<ParticleSystem>();
  ps->main.startLifetime = 1.f;
  ps->main.maxParticles = 2000;
  ps->emission.rateOverTime = 1000.f;
  ps->main.simulationSpace = ParticleSpace::World;
  for (int i = 0; i < 120; ++i) ps->Simulate(1.f / 60.f);
  DynamicMesh mesh;
  for (auto _ : state) {
    ps->Simulate(1.f / 60.f);
    mesh.Clear();
    ps->BuildGeometry({0, 0, -10}, {1, 0, 0}, {0, 1, 0}, mesh);
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  state.counters["alive"] = ps->particleCount();
  state.SetItemsProcessed(state.iterations() * ps->particleCount());
}
BENCHMARK(BM_ParticleSimulateAndBuildQuads);

}  // namespace
}  // namespace hs

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
