#pragma once
// Scene-wide canvas services: the screen size the canvases fit, the hit test, pointer dispatch
// and the draw list. Works headless; only submitting the draw list needs the renderer.
//
//   CanvasSystem& ui = scene.System<CanvasSystem>();
//   ui.SetScreenSize({540, 960});
//   std::vector<Graphic*> hits = ui.RaycastAll({270, 480});   // topmost first
//   ScreenDrawList list = ui.BuildDrawList();
//
// Pointer input is read from Input and never consumed: the game sees the same presses.

#include <functional>
#include <vector>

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

  // Screen pixels. Headless runs keep the reference portrait size unless told otherwise.
  Vector2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }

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

  // Runs the pointer dispatcher once per frame however many canvases ask.
  void DispatchPointerOnce();
  PointerDispatcher& pointer() { return dispatcher_; }

  // Visits a canvas's active, enabled graphics in draw order with the clip from their masks.
  using GraphicVisitor = std::function<void(Graphic&, bool hasClip, const Rect& clip)>;
  static void VisitGraphics(const Canvas& canvas, const GraphicVisitor& visit);

 private:
  Scene& scene_;
  Vector2 screenSize_{1080.f, 1920.f};
  uint64_t dispatchedFrame_ = ~uint64_t{0};
  PointerDispatcher dispatcher_;
  std::vector<Ref<Canvas>> canvases_;  // enable order
};

}  // namespace hs
