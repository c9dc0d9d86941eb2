#pragma once
// The UI's sprites, generated into one texture: plain and rounded panels, discs, rings, a
// gradient, a soft shadow, a coin, and icon glyphs from Font Awesome. Places and sizes are fixed
// at start; the pixels are drawn when the texture is first read (the first frame that shows one),
// so headless runs never draw them.
//
//   Result<std::shared_ptr<const Sprite>> lock = SpriteAtlas::Shared().Get("lock");
//   if (!lock) return Error{lock.error()};          // names the unknown sprite and the known ones
//
// Names: white, rounded, rounded_small, circle, ring, gradient, shadow, coin, and the icons lock,
// key, gift, check, hand, play, cog, star. Panels that stretch (rounded, rounded_small, shadow)
// carry nine-slice borders. Icons are white; tint them with the image's colour.
//
// Pack makes an atlas of other pictures (the item pictures, generated frames) the same way:
//   Result<SpriteAtlas> pictures = SpriteAtlas::Pack(std::move(sources), 2048, "item pictures");

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/ShapeRaster.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/Result.h"

namespace hs {

class SpriteAtlas {
 public:
  struct Source {
    std::string name;
    int width = 0, height = 0;
    // Draws the width x height picture when the atlas's pixels are first read.
    std::function<PixelImage()> draw;
    Vector4 border{0.f};  // nine-slice insets in pixels
  };

  // Laid out on first use.
  static const SpriteAtlas& Shared();
  static SpriteAtlas Build();
  // The sources in one size x size texture; an error names the first that does not fit.
  static Result<SpriteAtlas> Pack(std::vector<Source> sources, int size, std::string textureName);

  Result<std::shared_ptr<const Sprite>> Get(std::string_view name) const;
  std::vector<std::string> names() const;
  const std::shared_ptr<Texture>& texture() const { return texture_; }

 private:
  std::shared_ptr<Texture> texture_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

}  // namespace hs
