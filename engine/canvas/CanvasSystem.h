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

#include <functional>
#include <vector>

#include "engine/canvas/CanvasEvent.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/PointerDispatcher.h"
#include "engine/canvas/WorldText.h"
#include "engine/core/Scene.h"
#include "engine/render/ScreenDraw.h"

namespace hs {

class Canvas;

class CanvasSystem final : public SceneSystem {
 public:
  explicit CanvasSystem(Scene& scene) : scene_(scene) {}

  // Screen pixels (engine/render/Screen.h).
  static Vector2 screenSize();

  // Canvases sign in while enabled.
  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  // Active, enabled canvases in draw order, fitted to the current screen.
  std::vector<Canvas*> Canvases() const;
  // Graphics under the point that take hits (raycastTarget, inside their masks), topmost first.
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
  Graphic* Raycast(Vector2 screenPoint) const;

  // The 3D text labels, then every canvas's graphics, in screen pixels, back to front. Labels
  // need the view: without a projection they are left out.
  ScreenDrawList BuildDrawList(const WorldText::Projection& project = {}) const;

  // Invoked on every button click before the button's own listeners (the click sound).
  CanvasEvent anyButtonClick;

  // Runs the pointer dispatcher once per frame however many canvases ask.
  void DispatchPointerOnce();
  PointerDispatcher& pointer() { return dispatcher_; }

  void Render() override;
  int renderOrder() const override { return -1; }

  // Visits a canvas's active, enabled graphics in draw order with the clip from their masks.
  using GraphicVisitor = std::function<void(Graphic&, bool hasClip, const Rect& clip)>;
  static void VisitGraphics(const Canvas& canvas, const GraphicVisitor& visit);

 private:
  ScreenDrawList BuildDrawListOnce(const WorldText::Projection& project) const;

  Scene& scene_;
  uint64_t dispatchedFrame_ = ~uint64_t{0};
  PointerDispatcher dispatcher_;
  std::vector<Ref<Canvas>> canvases_;  // enable order
};

}  // namespace hs
