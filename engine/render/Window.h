#pragma once
// The SDL2 window with an OpenGL 3.3 core context (functions loaded through libepoxy), the only
// code that talks to SDL. With SDL_VIDEODRIVER=offscreen it makes a real context in software
// (EGL, no X server), which the screenshot tests use.
//
//   std::string error;
//   auto window = Window::Open({.width = 540, .height = 960}, error);
//   if (!window) { Log::Error(error); return 1; }
//   while (window->PumpEvents(scene.input())) { scene.Step(dt); window->SwapBuffers(); }
//
// PumpEvents turns SDL events into InputEvents (pixels, lower-left origin; touches as touches,
// which Input turns into the pointer; SDL's mouse copies of touches and touch copies of the mouse
// dropped), handles F11 (fullscreen) and resizes (Screen size).
//
// A window that fits the display opens portrait 9:16 at 90 % of the display's usable height (or
// width, on a display narrower than that), centred in the usable area; any window is placed so its
// top edge stays on the display.

#include <memory>
#include <string>

#include "engine/core/Input.h"

struct SDL_Window;

namespace hs {

struct WindowOptions {
  // Multisampling chosen by the renderer: 4x on a GPU, none on a software renderer, where it
  // multiplies the cost of every pixel.
  static constexpr int kMsaaAuto = -1;
  std::string title = "Hearthsmith";
  int width = 540;  // portrait; ignored when fitToDisplay
  int height = 960;
  bool fitToDisplay = false;
  // The swap waits for the display's refresh (where the driver does so).
  bool vsync = false;
  int msaaSamples = kMsaaAuto;  // samples of the screen; 0 turns multisampling off
  bool fullscreen = false;
};

// Mesa's CPU rasterisers (llvmpipe, softpipe, swrast) and other software GL, by GL_RENDERER.
bool IsSoftwareRenderer(const std::string& glRenderer);

class Window {
 public:
  // Null with `error` set when SDL or the context cannot be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False once the user closed the window.
  bool PumpEvents(InputState& input);
  void SwapBuffers();
  void SetFullscreen(bool on);
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // "x11", "wayland", "offscreen", ...
  std::string videoDriver() const;
  // A message box the player must close; false where there is none to show (offscreen).
  static bool ShowError(const std::string& title, const std::string& text);
  // The refresh rate of the display the window is on, in Hz; 60 when the driver does not say.
  int refreshRate() const;
  // GL_RENDERER, and the screen's multisampling as made.
  const std::string& renderer() const { return renderer_; }
  int msaaSamples() const { return msaaSamples_; }

 private:
  Window() = default;
  static std::unique_ptr<Window> Create(const WindowOptions& options, int samples, bool hidden,
                                        std::string& error);
  void UpdateDrawableSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool opened_ = false;
  std::string renderer_;
  int msaaSamples_ = 0;
  int drawableWidth_ = 1, drawableHeight_ = 1;
};

}  // namespace hs
