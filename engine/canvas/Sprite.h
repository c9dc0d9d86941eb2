#pragma once
// A named region of a texture, shown by Image. Sprites are shared, immutable assets (the atlas
// owns them); scene objects hold them by shared pointer.
//
//   std::shared_ptr<const Sprite> coin = SpriteAtlas::Shared().Get("coin");
//   image->sprite = coin;

#include <memory>
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/render/Texture.h"

namespace hs {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Vector2 uvMin{0.f};
  Vector2 uvMax{1.f};
  Vector2 size{0.f};    // pixels; SetNativeSize makes an image this many canvas units
  Vector4 border{0.f};  // nine-slice insets in pixels: left, bottom, right, top

  // The whole texture as one sprite (a render target, a rendered item picture).
  static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
};

}  // namespace hs
