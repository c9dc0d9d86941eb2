#include "engine/canvas/CanvasSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/GlyphCache.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace hs {

namespace {

void VisitObject(const GameObject& object, bool hasClip, Rect clip,
                 const CanvasSystem::GraphicVisitor& visit) {
  if (!object.activeInHierarchy()) return;
  bool masks = false;
  for (const auto& component : object.components()) {
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
      if (graphic->isActiveAndEnabled() && graphic->rectTransform()) visit(*graphic, hasClip, clip);
    } else if (auto* mask = dynamic_cast<RectMask2D*>(component.get())) {
      masks = masks || mask->isActiveAndEnabled();
    }
  }
  if (masks)
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
      const Rect own = rt->screenRect();
      clip = hasClip ? clip.Intersect(own) : own;
      hasClip = true;
    }
  for (const Transform* child : object.transform()->children())
    VisitObject(*child->gameObject(), hasClip, clip, visit);
}

}  // namespace

void CanvasSystem::VisitGraphics(const Canvas& canvas, const GraphicVisitor& visit) {
  VisitObject(*canvas.gameObject(), false, Rect{}, visit);
}

Vector2 CanvasSystem::screenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void CanvasSystem::Register(Canvas* canvas) {
  Unregister(canvas);
  canvases_.push_back(canvas);
}

void CanvasSystem::Unregister(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& entry) { return !entry || entry.Get() == canvas; });
}

std::vector<Canvas*> CanvasSystem::Canvases() const {
  std::vector<Canvas*> canvases;
  // A canvas under another object is part of that hierarchy, drawn and hit with it.
  for (const Ref<Canvas>& entry : canvases_)
    if (Canvas* canvas = entry.Get();
        canvas && canvas->isActiveAndEnabled() && !canvas->transform()->parent())
      canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : canvases) canvas->FitToScreen(screenSize());
  return canvases;
}

std::vector<Graphic*> CanvasSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<Graphic*> hits;
  const std::vector<Canvas*> canvases = Canvases();
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    std::vector<Graphic*> inCanvas;
    VisitGraphics(**canvas, [&](Graphic& graphic, bool hasClip, const Rect& clip) {
      if (!graphic.raycastTarget || (hasClip && !clip.Contains(screenPoint))) return;
      if (graphic.rectTransform()->ContainsScreenPoint(screenPoint)) inCanvas.push_back(&graphic);
    });
    hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
  }
  return hits;
}

Graphic* CanvasSystem::Raycast(Vector2 screenPoint) const {
  const std::vector<Graphic*> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

ScreenDrawList CanvasSystem::BuildDrawList(const WorldText::Projection& project) const {
  // A glyph cache that starts over mid-list leaves the earlier labels' UVs stale: build again.
  const uint64_t generation = GlyphCache::ForDefaultText().generation();
  ScreenDrawList list = BuildDrawListOnce(project);
  if (GlyphCache::ForDefaultText().generation() != generation) list = BuildDrawListOnce(project);
  return list;
}

ScreenDrawList CanvasSystem::BuildDrawListOnce(const WorldText::Projection& project) const {
  ScreenDrawList list;
  GraphicMesh mesh;
  if (project)
    for (const WorldText* label : scene_.FindObjectsOfType<WorldText>()) {
      if (!label->isActiveAndEnabled()) continue;
      mesh.vertices.clear();
      label->BuildScreenMesh(project, mesh);
      if (!mesh.vertices.empty()) list.AddTriangles(mesh.texture, mesh.vertices.data(), mesh.vertices.size());
    }
  for (const Canvas* canvas : Canvases()) {
    VisitGraphics(*canvas, [&](Graphic& graphic, bool hasClip, const Rect& clip) {
      const RectTransform* rt = graphic.rectTransform();
      const Matrix4 toScreen = rt->localToScreenMatrix();
      const float pixelsPerUnit =
          std::sqrt(std::abs(glm::determinant(glm::mat2{Vector2(toScreen[0]), Vector2(toScreen[1])})));
      if (pixelsPerUnit <= 0.f) return;  // scaled to nothing
      mesh.texture.reset();
      mesh.vertices.clear();
      graphic.BuildMesh(rt->rect(), pixelsPerUnit, mesh);
      if (mesh.vertices.empty()) return;
      for (ScreenVertex& v : mesh.vertices) v.position = Vector2(toScreen * Vector4(v.position, 0.f, 1.f));
      list.AddTriangles(mesh.texture, mesh.vertices.data(), mesh.vertices.size(), hasClip, clip.min,
                        clip.max);
    });
  }
  return list;
}

void CanvasSystem::DispatchPointerOnce() {
  const uint64_t frame = scene_.time().frameCount;
  if (frame == dispatchedFrame_) return;
  dispatchedFrame_ = frame;
  dispatcher_.Dispatch(*this, scene_.input().pointerPhase(), scene_.input().mousePosition());
}

void CanvasSystem::Render() {
  RenderSystem* renderer = scene_.FindSystem<RenderSystem>();
  if (!renderer) return;
  WorldText::Projection project;
  if (const Camera* camera = Camera::main())
    project = [camera](const Vector3& world) -> std::optional<Vector3> {
      const Vector3 screen = camera->WorldToScreenPoint(world);
      if (screen.z < camera->nearClipPlane) return std::nullopt;
      return screen;
    };
  renderer->SubmitScreen(BuildDrawList(project));
}

}  // namespace hs
