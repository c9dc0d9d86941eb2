#pragma once
// Scene-wide canvas services: the hit test, pointer dispatch and the draw list. Canvases fit the
// engine's Screen size. Works headless; only drawing needs the renderer.
//
//   CanvasSystem& ui = scene.System<CanvasSystem>();
//   std::vector<Graphic*> hits = ui.RaycastAll({270, 480});   // topmost first
//   ScreenDrawList list = ui.BuildDrawList();
//
// Pointer input is read from Input and never consumed: the game sees the same presses.
//
// Drawing: in its Render hook the system builds the draw list (3D labels seen from the main
// camera, then the canvases) and submits it to the scene's RenderSystem, if there is one. Its
// render order is below the renderer's, so the list is drawn in the same frame whichever system
// was made first.

#include <optional>
#include <vector>

#include "engine/canvas/CanvasEvent.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/PointerDispatcher.h"
#include "engine/canvas/WorldText.h"
#include "engine/core/Scene.h"
#include "engine/render/ScreenDraw.h"

namespace hs {

class Canvas;
class ScreenFill;

class CanvasSystem final : public SceneSystem {
 public:
  explicit CanvasSystem(Scene& scene) : scene_(scene) {}

  // Screen pixels (engine/render/Screen.h).
  static Vector2 screenSize();

  // Canvases sign in while enabled.
  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  void Register(ScreenFill* fill);
  void Unregister(ScreenFill* fill);
  // Active, enabled canvases in draw order, fitted to the current screen with their ScreenFills.
  std::vector<Canvas*> Canvases() const;
  // Graphics under the point that take hits (raycastTarget, inside their masks), topmost first.
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
  Graphic* Raycast(Vector2 screenPoint) const;

  // One graphic as the canvases draw it: with the screen rectangle its masks leave it, if any.
  struct DrawnGraphic {
    Graphic* graphic;
    const RectTransform* rect;
    std::optional<Rect> clip;
  };
  // Every canvas's active, enabled graphics, back to front.
  std::vector<DrawnGraphic> DrawnGraphics() const;

  // The 3D text labels, then every canvas's graphics, in screen pixels, back to front. Labels
  // need the view: without a projection they are left out.
  ScreenDrawList BuildDrawList(const WorldText::Projection& project = {}) const;

  // Invoked on every button click before the button's own listeners (the click sound).
  CanvasEvent anyButtonClick;

  // Runs the pointer dispatcher once per frame however many canvases ask.
  void DispatchPointerOnce();

  void Render() override;
  int renderOrder() const override { return -1; }

 private:
  // A canvas's active, enabled graphics in draw order, each with the innermost mask above it.
  // Walking the hierarchy for them is most of an idle frame, so they are kept until the scene's
  // parenting, components or what is active change.
  struct ClipNode {
    const RectTransform* mask;
    int parent;  // index of the enclosing mask, -1 for none
  };
  struct DrawEntry {
    Graphic* graphic;
    const RectTransform* rect;
    int clip;  // index into clips, -1 for none
  };
  struct CanvasGraphics {
    const Canvas* canvas = nullptr;
    std::vector<ClipNode> clips;
    std::vector<DrawEntry> entries;
  };
  struct StructureKey {
    uint64_t hierarchy = 0, components = 0, activation = 0;
    bool operator==(const StructureKey&) const = default;
  };
  // Valid until the next call.
  const CanvasGraphics& GraphicsOf(const Canvas& canvas) const;
  static void Collect(const GameObject& object, int clip, CanvasGraphics& out);
  // The screen rectangles of the canvas's masks this frame, each cut by the ones above it.
  const std::vector<Rect>& ClipRects(const CanvasGraphics& graphics) const;
  ScreenDrawList BuildDrawListOnce(const WorldText::Projection& project) const;

  Scene& scene_;
  uint64_t dispatchedFrame_ = ~uint64_t{0};
  PointerDispatcher dispatcher_;
  std::vector<Ref<Canvas>> canvases_;  // enable order
  std::vector<Ref<ScreenFill>> fills_;
  mutable StructureKey cachedKey_;
  mutable std::vector<CanvasGraphics> cached_;
  mutable std::vector<Rect> clipRects_;
  mutable GraphicMesh mesh_;  // scratch, kept for its capacity
};

}  // namespace hs
