// The renderer's frame against a hand-written GL loop drawing the same passes (BareGlFrame.h), in
// the game window's own settings (540 x 960, multisampling as the game picks it for the renderer).
// The two sides alternate in pairs of runs, which one goes first alternating too, and the figure
// is the median of the pairs' ratios with their range, so drift, warm caches and neighbours on a
// shared machine hit both sides alike. CPU time is the whole process's: software GL rasterises on
// threads of its own.
//
//   bench_render_paired [--pairs 7] [--frames 60] [--shots DIR]
//
// Both sides step the same scene (particles, transforms, the canvas's layout and draw lists); only
// the drawing differs: the bare loop takes the canvas's lists from the render system and draws
// them itself. Exits non-zero
// when no GL context can be made or a side leaves a GL error.
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "bench/render/BareGlFrame.h"
#include "bench/render/RenderBenchScene.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace hs {
namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kWarmupFrames = 20;
// What a hand-written loop would pick at the game's 540 x 960.
constexpr int kBareShadowMapSize = 1024;

struct Options {
  int pairs = 7;
  int frames = 60;
  std::string shots;
};

// The bare side's backend: draws nothing, keeps the frame's screen lists for the bare loop.
class ScreenListCapture final : public RenderBackend {
 public:
  void BeginFrame(int, int) override { lists.clear(); }
  void DrawShadowMap(const CameraPass&, const FrameLighting&) override {}
  void DrawCamera(const CameraPass&, const FrameLighting&) override {}
  bool needsPasses() const override { return false; }
  void DrawScreen(const ScreenDrawList& list, int, int) override { lists.push_back(list); }
  void EndFrame() override {}
  std::vector<uint8_t> ReadPixels(const Texture*, int& width, int& height) override {
    width = height = 0;
    return {};
  }
  std::vector<ScreenDrawList> lists;
};

struct Cost {
  double wallMs = 0, cpuMs = 0;  // per frame
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <typename Frame>
Cost Run(Window& window, int frames, Frame frame) {
  const auto wall0 = std::chrono::steady_clock::now();
  const double cpu0 = CpuSeconds();
  for (int i = 0; i < frames; ++i) {
    frame();
    window.SwapBuffers();
    glFinish();
  }
  const double cpu = CpuSeconds() - cpu0;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  return {wall * 1e3 / frames, cpu * 1e3 / frames};
}

struct Spread {
  double median, low, high;
};

Spread Of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
  return {median, values.front(), values.back()};
}

void CheckGl(const char* side) {
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    char message[96];
    std::snprintf(message, sizeof message, "%s left GL error 0x%x", side, error);
    throw std::runtime_error(message);
  }
}

// Draws one more frame and saves it before the swap.
template <typename Frame>
void SaveShot(Window& window, RenderBackend& gl, Frame frame, const std::string& path) {
  frame();
  int w = 0, h = 0;
  const auto pixels = gl.ReadPixels(nullptr, w, h);
  window.SwapBuffers();
  if (!SavePng(path, w, h, pixels)) throw std::runtime_error("cannot write " + path);
  std::printf("wrote %s\n", path.c_str());
}

int Main(const Options& options) {
  std::string error;
  auto window = Window::Open(WindowOptions{}, error);
  if (!window) {
    std::fprintf(stderr, "bench_render_paired: %s\n", error.c_str());
    return 1;
  }
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  std::printf("window %dx%d, %d samples, %s\n", Screen::width(), Screen::height(), samples,
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  RenderBenchScene bench;
  RenderSystem& render = bench.scene.System<RenderSystem>();
  GlBackend gl;
  ScreenListCapture capture;
  BareGlFrame bare(bench.scene, kBareShadowMapSize);
  const auto ours = [&] { bench.scene.Step(kDt); };
  const auto reference = [&] {
    bench.scene.Step(kDt);
    bare.Draw(Screen::width(), Screen::height(), static_cast<float>(bench.scene.time().time), capture.lists);
  };
  render.SetBackend(&gl);
  Run(*window, kWarmupFrames, ours);
  if (!options.shots.empty()) SaveShot(*window, gl, ours, options.shots + "/ours.png");
  render.SetBackend(&capture);
  Run(*window, kWarmupFrames, reference);
  if (!options.shots.empty()) SaveShot(*window, gl, reference, options.shots + "/bare.png");
  render.SetBackend(nullptr);
  CheckGl("the warm-up");

  std::vector<double> wallRatios, cpuRatios, oursWall, oursCpu, bareWall, bareCpu;
  std::printf("%-5s %12s %12s %12s %12s %8s %8s\n", "pair", "ours wall", "ours cpu", "bare wall", "bare cpu",
              "wall x", "cpu x");
  const auto runOurs = [&] {
    render.SetBackend(&gl);
    const Cost cost = Run(*window, options.frames, ours);
    CheckGl("the renderer");
    return cost;
  };
  const auto runBare = [&] {
    render.SetBackend(&capture);
    const Cost cost = Run(*window, options.frames, reference);
    CheckGl("the bare loop");
    return cost;
  };
  for (int pair = 0; pair < options.pairs; ++pair) {
    Cost a, b;
    if (pair % 2 == 0) {
      a = runOurs();
      b = runBare();
    } else {
      b = runBare();
      a = runOurs();
    }
    wallRatios.push_back(a.wallMs / b.wallMs);
    cpuRatios.push_back(a.cpuMs / b.cpuMs);
    oursWall.push_back(a.wallMs);
    oursCpu.push_back(a.cpuMs);
    bareWall.push_back(b.wallMs);
    bareCpu.push_back(b.cpuMs);
    std::printf("%-5d %9.2f ms %9.2f ms %9.2f ms %9.2f ms %8.3f %8.3f\n", pair + 1, a.wallMs, a.cpuMs,
                b.wallMs, b.cpuMs, wallRatios.back(), cpuRatios.back());
  }
  const auto line = [](const char* what, const Spread& s, const char* unit) {
    std::printf("%-22s median %7.3f%s  range %.3f .. %.3f\n", what, s.median, unit, s.low, s.high);
  };
  render.SetBackend(nullptr);  // both backends go before the scene
  std::printf("%d pairs of %d frames, the sides taking turns to go first\n", options.pairs, options.frames);
  line("ours / bare, wall", Of(wallRatios), "x");
  line("ours / bare, cpu", Of(cpuRatios), "x");
  line("ours wall per frame", Of(oursWall), " ms");
  line("ours cpu per frame", Of(oursCpu), " ms");
  line("bare wall per frame", Of(bareWall), " ms");
  line("bare cpu per frame", Of(bareCpu), " ms");
  return 0;
}

}  // namespace
}  // namespace hs

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  hs::Options options;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--pairs") && hasValue) {
      options.pairs = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--frames") && hasValue) {
      options.frames = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--shots") && hasValue) {
      options.shots = argv[++i];
    } else {
      std::fprintf(stderr, "usage: bench_render_paired [--pairs N] [--frames N] [--shots DIR]\n");
      return 2;
    }
  }
  if (options.pairs < 5 || options.frames < 1) {
    std::fprintf(stderr, "bench_render_paired: at least 5 pairs of at least one frame\n");
    return 2;
  }
  try {
    return hs::Main(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_render_paired: %s\n", e.what());
    return 1;
  }
}
