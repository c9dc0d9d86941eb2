#pragma once
// Screen-space triangles drawn over the 3D scene, in submission order (the canvas builds them).
//
//   ScreenDrawList list;
//   list.AddQuad(atlas.get(), {10, 10}, {110, 60}, {0, 0}, {1, 1}, Color::White());
//   renderSystem.SubmitScreen(std::move(list));   // drawn this frame after the 3D scene

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Texture.h"

namespace hs {

struct ScreenVertex {
  Vector2 position;  // pixels, origin lower-left
  Vector2 uv;
  Color color;
};

struct ScreenDrawCommand {
  std::shared_ptr<Texture> texture;    // null draws untextured (white)
  std::vector<ScreenVertex> vertices;  // triangle list
  bool hasClip = false;
  Vector2 clipMin{0.f}, clipMax{0.f};  // pixels; scissor when hasClip
};

struct ScreenDrawList {
  std::vector<ScreenDrawCommand> commands;

  // Appends to the last command when texture and clip match, so runs of one atlas batch.
  void AddTriangles(const std::shared_ptr<Texture>& texture, const ScreenVertex* vertices, size_t count,
                    bool hasClip = false, Vector2 clipMin = {}, Vector2 clipMax = {}) {
    if (commands.empty() || commands.back().texture != texture || commands.back().hasClip != hasClip ||
        (hasClip && (commands.back().clipMin != clipMin || commands.back().clipMax != clipMax))) {
      commands.push_back({texture, {}, hasClip, clipMin, clipMax});
    }
    commands.back().vertices.insert(commands.back().vertices.end(), vertices, vertices + count);
  }
  void AddQuad(const std::shared_ptr<Texture>& texture, Vector2 min, Vector2 max, Vector2 uvMin,
               Vector2 uvMax, const Color& color) {
    const ScreenVertex v[6] = {{min, uvMin, color}, {{max.x, min.y}, {uvMax.x, uvMin.y}, color},
                               {max, uvMax, color}, {min, uvMin, color},
                               {max, uvMax, color}, {{min.x, max.y}, {uvMin.x, uvMax.y}, color}};
    AddTriangles(texture, v, 6);
  }
};

}  // namespace hs
