#pragma once
// A 2D RGBA8 image. The pixels live on the CPU; the GL backend uploads them on first use and again
// whenever they change (mutablePixels, Resize), so textures can be made and read in headless runs. Render
// targets are textures too: the backend renders into them and the canvas shows them. A render target may keep
// half floats on the GPU (values past 1, fine steps near 0); its CPU copy and read-backs stay RGBA8.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assert.h"

namespace hs {

enum class TextureFormat { Rgba8, Rgba16F };

class Texture {
 public:
  Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {})
      : width_(width), height_(height), pixels_(std::move(rgba)), name_(std::move(name)) {}
  static std::shared_ptr<Texture> Create(int width, int height, std::vector<uint8_t> rgba,
                                         std::string name = {}) {
    return std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
  }
  // Pixels made on first read (a generated sprite, a decoded picture), so a run that never shows
  // the texture never pays for them. `make` returns width * height * 4 bytes.
  using PixelMaker = std::function<std::vector<uint8_t>()>;
  static std::shared_ptr<Texture> CreateDeferred(int width, int height, PixelMaker make,
                                                 std::string name = {}) {
    auto texture = Create(width, height, {}, std::move(name));
    texture->maker_ = std::move(make);
    return texture;
  }
  // A texture a camera renders into (its pixels start black and stay on the GPU). The black CPU
  // copy is made only when something reads it.
  static std::shared_ptr<Texture> CreateRenderTarget(int width, int height, std::string name = {},
                                                     TextureFormat format = TextureFormat::Rgba8) {
    auto texture = CreateDeferred(
        width, height,
        [width, height] { return std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0); },
        std::move(name));
    texture->SetRenderTarget(true);
    texture->format_ = format;
    return texture;
  }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // Unique for the process; the GL backend keys its GPU copies by it.
  uint64_t id() const { return id_; }
  // Row 0 is the bottom row, as GL reads it.
  const std::vector<uint8_t>& pixels() const {
    if (maker_) MakePixels();
    return pixels_;
  }
  std::vector<uint8_t>& mutablePixels() {
    if (maker_) MakePixels();
    ++version_;
    return pixels_;
  }
  // For a change confined to `region`: a GPU copy of an earlier version then takes just the
  // changed rectangles instead of the whole image (a glyph added to an atlas).
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;
  };
  std::vector<uint8_t>& mutablePixels(const Region& region) {
    if (maker_) MakePixels();
    const uint64_t before = version_;
    ++version_;
    if (regionsTo_ != before || regions_.size() >= kMaxRegions) {
      // Only changes since the last whole-image change are kept as regions.
      regions_.clear();
      regionsFrom_ = before;
    }
    regions_.push_back(region);
    regionsTo_ = version_;
    return pixels_;
  }
  // The rectangles changed since `version`, or nothing when the whole image must be sent again
  // (it changed as a whole since, or the regions were dropped).
  std::optional<std::vector<Region>> RegionsChangedSince(uint64_t version) const {
    if (version == version_) return std::vector<Region>{};
    if (regionsTo_ != version_ || version < regionsFrom_ || version > version_) return std::nullopt;
    const size_t skip = static_cast<size_t>(version - regionsFrom_);
    return std::vector<Region>(regions_.begin() + static_cast<std::ptrdiff_t>(skip), regions_.end());
  }
  // False while deferred pixels have not been asked for.
  bool pixelsMade() const { return !maker_; }
  // New size and pixels for a CPU texture, keeping its id, so holders of the texture see the change.
  void Resize(int width, int height, std::vector<uint8_t> rgba) {
    maker_ = nullptr;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
  }
  uint64_t version() const { return version_; }

  bool isRenderTarget() const { return isRenderTarget_; }
  void SetRenderTarget(bool value) { isRenderTarget_ = value; }
  // What the GPU copy keeps; Rgba8 unless made as a half-float render target.
  TextureFormat format() const { return format_; }
  bool linearFilter = true;

 private:
  void MakePixels() const {
    const PixelMaker make = std::move(maker_);
    maker_ = nullptr;  // before the call, so a maker that reads the texture sees it empty
    pixels_ = make();
    HS_ASSERT(pixels_.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4,
              "deferred pixels of the wrong size");
  }
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }

  int width_;
  int height_;
  mutable std::vector<uint8_t> pixels_;
  mutable PixelMaker maker_;
  std::string name_;
  uint64_t id_ = NextId();
  uint64_t version_ = 1;
  // regions_[i] turned version regionsFrom_ + i into the next; valid while regionsTo_ == version_.
  static constexpr size_t kMaxRegions = 256;
  std::vector<Region> regions_;
  uint64_t regionsFrom_ = 0, regionsTo_ = 0;
  bool isRenderTarget_ = false;
  TextureFormat format_ = TextureFormat::Rgba8;
};

}  // namespace hs
