#pragma once
// `--frame-times FILE`: one CSV line per frame, for finding the slow frames of a run from outside.
//
//   frame,scene,step,wall_ms,cpu_ms,live_bodies,draws
//   212,InGame,Pouring,9.412,21.870,431,618
//
// wall_ms runs from before the frame's step to after it is shown (in a window the runner waits
// for the GPU first, so the frame pays for its own rendering); cpu_ms is the whole process's CPU
// time over the same span, software GL's rasteriser threads included. live_bodies counts the
// awake simulated bodies, draws the draw calls the frame issued (on the headless backend, those
// it would issue). scene and step are empty outside the game, step outside a level's steps.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Result.h"

namespace hs {

class Scene;

class FrameTimes {
 public:
  // An error naming the file when it cannot be written.
  static Result<std::unique_ptr<FrameTimes>> Open(const std::filesystem::path& path);
  ~FrameTimes();
  FrameTimes(const FrameTimes&) = delete;
  FrameTimes& operator=(const FrameTimes&) = delete;

  void BeginFrame();
  // `draws` is the backend's running count; the line gets this frame's share.
  void EndFrame(int frame, Scene& scene, uint64_t draws);
  // An error when a line could not be written.
  Result<void> Close();

 private:
  FrameTimes(std::FILE* file, std::filesystem::path path) : file_(file), path_(std::move(path)) {}

  std::FILE* file_;
  std::filesystem::path path_;
  std::chrono::steady_clock::time_point wallStart_;
  double cpuStart_ = 0.0;
  uint64_t drawsBefore_ = 0;
};

// Seconds of CPU the whole process has used, every thread counted.
double ProcessCpuSeconds();

}  // namespace hs
