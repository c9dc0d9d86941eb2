/*
 * Wraps a whole texture as a sprite, reading its size before the pointer is moved into the sprite.
 */
#include "engine/canvas/Sprite.h"

namespace hs {

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  sprite->texture = std::move(texture);
  return sprite;
}

}  // namespace hs
