#pragma once
// A 2D RGBA8 image. The pixels live on the CPU; the GL backend uploads them on first use and again
// after MarkChanged, so textures can be made and read in headless runs. Render targets are
// textures too: the backend renders into them and the canvas shows them.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hs {

class Texture {
 public:
  Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {})
      : width_(width), height_(height), pixels_(std::move(rgba)), name_(std::move(name)) {}
  static std::shared_ptr<Texture> Create(int width, int height, std::vector<uint8_t> rgba,
                                         std::string name = {}) {
    return std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
  }
  // A texture a camera renders into (its pixels start black and stay on the GPU).
  static std::shared_ptr<Texture> CreateRenderTarget(int width, int height, std::string name = {}) {
    auto texture = Create(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0),
                          std::move(name));
    texture->SetRenderTarget(true);
    return texture;
  }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // Unique for the process; the GL backend keys its GPU copies by it.
  uint64_t id() const { return id_; }
  // Row 0 is the bottom row, as GL reads it.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& mutablePixels() {
    ++version_;
    return pixels_;
  }
  void MarkChanged() { ++version_; }
  // New size and pixels for a CPU texture, keeping its id, so holders of the texture see the change.
  void Resize(int width, int height, std::vector<uint8_t> rgba) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
  }
  uint64_t version() const { return version_; }

  bool isRenderTarget() const { return isRenderTarget_; }
  void SetRenderTarget(bool value) { isRenderTarget_ = value; }
  bool linearFilter = true;

 private:
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }

  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  std::string name_;
  uint64_t id_ = NextId();
  uint64_t version_ = 1;
  bool isRenderTarget_ = false;
};

}  // namespace hs
