#pragma once
// The UI's sprites, generated at start into one texture: plain and rounded panels, discs, rings,
// a gradient, a soft shadow, a coin, and icon glyphs from Font Awesome.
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
    PixelImage image;
    Vector4 border{0.f};  // nine-slice insets in pixels
  };

  // Built on first use; building takes a few milliseconds.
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
