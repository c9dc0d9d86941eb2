#pragma once
// What the next level will draw for the first time, listed by the content that makes it, so that
// the game can have it made during the fade before the level instead of in its first frames (a
// picture atlas, preview targets, the drops' field target and its shaders).
//
//   preparations->Add([camera] { return std::vector<RenderPreparation>{{.texture = camera->targetTexture}}; });
//   preparations->QueueAll();   // as the screen fades out: one is made per frame from the next

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace hs {

class RenderPreparations final : public ComponentT<RenderPreparations> {
 public:
  // Asked at each QueueAll, so it can name what exists by then (a target made on demand).
  using Source = std::function<std::vector<RenderPreparation>()>;
  void Add(Source source) { sources_.push_back(std::move(source)); }
  void QueueAll() {
    RenderSystem& render = scene()->System<RenderSystem>();
    for (const Source& source : sources_)
      for (RenderPreparation& preparation : source()) render.Prepare(std::move(preparation));
  }

 private:
  std::vector<Source> sources_;
};

}  // namespace hs
