#pragma once
// A directional light: shines along its transform's +z.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace hs {

class Light final : public ComponentT<Light> {
 public:
  Color color = Color::Hex(0xfff1dc);
  float intensity = 1.f;
  bool castShadows = true;
};

}  // namespace hs
