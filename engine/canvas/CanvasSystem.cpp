/*
 * Keeps the scene's enabled canvases and screen fills, and turns them into hit tests, pointer
 * dispatch and a draw list for the renderer. Hit tests and drawing take the same path: Canvases
 * sorts and fits the roots, GraphicsOf gives a canvas's graphics back to front, and ClipRects
 * gives its mask rectangles. Fitting has to come first, since mask and element rectangles are
 * measured on the screen. GraphicsOf and ClipRects return references to shared mutable storage, so
 * one canvas is finished before the next is asked for.
 */
#include "engine/canvas/CanvasSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/GlyphCache.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/ScreenFill.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace hs {

Vector2 CanvasSystem::screenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void CanvasSystem::Register(Canvas* canvas) {
  // Taking the canvas out first rules out duplicates, and one enabled again goes to the back of
  // its sortingOrder group.
  Unregister(canvas);
  canvases_.push_back(canvas);
}

void CanvasSystem::Unregister(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& entry) { return !entry || entry.Get() == canvas; });
}

void CanvasSystem::Register(ScreenFill* fill) {
  Unregister(fill);
  fills_.push_back(fill);
}

void CanvasSystem::Unregister(ScreenFill* fill) {
  std::erase_if(fills_, [fill](const Ref<ScreenFill>& entry) { return !entry || entry.Get() == fill; });
}

std::vector<Canvas*> CanvasSystem::Canvases() const {
  std::vector<Canvas*> canvases;
  // A canvas under another object is part of that hierarchy, drawn and hit with it.
  for (const Ref<Canvas>& entry : canvases_)
    if (Canvas* canvas = entry.Get();
        canvas && canvas->isActiveAndEnabled() && !canvas->transform()->parent())
      canvases.push_back(canvas);
  // Stability keeps the enable order among equals: A, B, C with orders 1, 0, 0 come out as B, C,
  // A.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : canvases) canvas->FitToScreen(screenSize());
  // After the canvases: a fill reads its parent's place on the screen.
  for (const Ref<ScreenFill>& entry : fills_)
    if (ScreenFill* fill = entry.Get(); fill && fill->isActiveAndEnabled()) fill->Fit(screenSize());
  return canvases;
}

void CanvasSystem::Collect(const GameObject& object, int clip, CanvasGraphics& out) {
  if (!object.activeInHierarchy()) return;
  bool masking = false;
  for (const auto& component : object.components()) {
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
      if (graphic->isActiveAndEnabled())
        if (const RectTransform* rt = graphic->rectTransform()) out.entries.push_back({graphic, rt, clip});
    } else if (auto* mask = dynamic_cast<RectMask2D*>(component.get())) {
      // The mask takes effect only after this loop, so graphics on the mask's own object keep the
      // outer clip wherever the components stand in the list.
      masking = masking || mask->isActiveAndEnabled();
    }
  }
  if (masking)
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
      // A mask is pushed before those beneath it, so its parent index is smaller than its own;
      // ClipRects relies on that to finish in one pass.
      out.clips.push_back({rt, clip});
      clip = static_cast<int>(out.clips.size()) - 1;
    }
  // Pre-order: a parent draws before its children, and earlier siblings before later ones. `clip`
  // is passed by value, so a mask below one child doesn't reach the next.
  for (const Transform* child : object.transform()->children()) Collect(*child->gameObject(), clip, out);
}

const CanvasSystem::CanvasGraphics& CanvasSystem::GraphicsOf(const Canvas& canvas) const {
  // Entries hold raw pointers, so the lists of all canvases are dropped as soon as one of these
  // versions moves.
  const StructureKey key{scene_.hierarchyVersion(), scene_.componentsVersion(), scene_.activationVersion()};
  if (key != cachedKey_) {
    cached_.clear();
    cachedKey_ = key;
  }
  for (const CanvasGraphics& graphics : cached_)
    if (graphics.canvas == &canvas) return graphics;
  CanvasGraphics& out = cached_.emplace_back();
  out.canvas = &canvas;
  Collect(*canvas.gameObject(), -1, out);
  return out;
}

const std::vector<Rect>& CanvasSystem::ClipRects(const CanvasGraphics& graphics) const {
  // Computed anew on each call, because a mask can move without the structure key changing.
  clipRects_.clear();
  for (const ClipNode& node : graphics.clips) {
    const Rect own = node.mask->screenRect();
    // The parent's rectangle is already cut by its own ancestors: spans 0..100 and 50..150 leave
    // 50..100 for the inner mask.
    clipRects_.push_back(node.parent < 0 ? own : clipRects_[static_cast<size_t>(node.parent)].Intersect(own));
  }
  return clipRects_;
}

std::vector<Graphic*> CanvasSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<Graphic*> hits;
  const std::vector<Canvas*> canvases = Canvases();
  // Both loops run backwards over draw order, which puts the topmost graphic first; Raycast takes
  // that one.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    const CanvasGraphics& graphics = GraphicsOf(**canvas);
    const std::vector<Rect>& clips = ClipRects(graphics);
    for (auto entry = graphics.entries.rbegin(); entry != graphics.entries.rend(); ++entry) {
      // Read here and not in Collect: setting this plain field moves no version, so the cached
      // list wouldn't notice.
      if (!entry->graphic->raycastTarget) continue;
      if (entry->clip >= 0 && !clips[static_cast<size_t>(entry->clip)].Contains(screenPoint)) continue;
      if (entry->rect->ContainsScreenPoint(screenPoint)) hits.push_back(entry->graphic);
    }
  }
  return hits;
}

Graphic* CanvasSystem::Raycast(Vector2 screenPoint) const {
  const std::vector<Graphic*> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<CanvasSystem::DrawnGraphic> CanvasSystem::DrawnGraphics() const {
  std::vector<DrawnGraphic> drawn;
  for (const Canvas* canvas : Canvases()) {
    const CanvasGraphics& graphics = GraphicsOf(*canvas);
    const std::vector<Rect>& clips = ClipRects(graphics);
    for (const DrawEntry& entry : graphics.entries)
      drawn.push_back(
          {entry.graphic, entry.rect,
           entry.clip >= 0 ? std::optional<Rect>(clips[static_cast<size_t>(entry.clip)]) : std::nullopt});
  }
  return drawn;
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
  GraphicMesh& mesh = mesh_;
  if (project)
    for (const WorldText* label : scene_.FindObjectsOfType<WorldText>()) {
      if (!label->isActiveAndEnabled()) continue;
      mesh.vertices.clear();
      label->BuildScreenMesh(project, mesh);
      if (!mesh.vertices.empty()) list.AddTriangles(mesh.texture, mesh.vertices.data(), mesh.vertices.size());
    }
  for (const Canvas* canvas : Canvases()) {
    if (!canvas->drawn) continue;
    const CanvasGraphics& graphics = GraphicsOf(*canvas);
    const std::vector<Rect>& clips = ClipRects(graphics);
    for (const DrawEntry& entry : graphics.entries) {
      const Matrix4 toScreen = entry.rect->localToScreenMatrix();
      // The root of the determinant is the geometric mean of the two axis scales and ignores
      // rotation: scales 2 and 8 give sqrt(16) = 4.
      const float pixelsPerUnit =
          std::sqrt(std::abs(glm::determinant(glm::mat2{Vector2(toScreen[0]), Vector2(toScreen[1])})));
      if (pixelsPerUnit <= 0.f) continue;  // scaled to nothing
      // The scratch mesh is shared, so an untextured graphic would otherwise inherit the previous
      // one's texture.
      mesh.texture.reset();
      mesh.vertices.clear();
      entry.graphic->BuildMesh(entry.rect->rect(), pixelsPerUnit, mesh);
      if (mesh.vertices.empty()) continue;
      for (ScreenVertex& v : mesh.vertices) v.position = Vector2(toScreen * Vector4(v.position, 0.f, 1.f));
      const bool hasClip = entry.clip >= 0;
      const Rect clip = hasClip ? clips[static_cast<size_t>(entry.clip)] : Rect{};
      list.AddTriangles(mesh.texture, mesh.vertices.data(), mesh.vertices.size(), hasClip, clip.min,
                        clip.max);
    }
  }
  return list;
}

void CanvasSystem::DispatchPointerOnce() {
  const uint64_t frame = scene_.time().frameCount;
  if (frame == dispatchedFrame_) return;
  // Stored before dispatching, so a handler that ends up here again in the same frame returns at
  // once.
  dispatchedFrame_ = frame;
  dispatcher_.Dispatch(*this, scene_.input().pointerPhase(), scene_.input().mousePosition());
}

void CanvasSystem::Render() {
  RenderSystem* renderer = scene_.FindSystem<RenderSystem>();
  if (!renderer) return;
  // Stays empty without a main camera, which leaves the labels out and still draws the canvases.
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
