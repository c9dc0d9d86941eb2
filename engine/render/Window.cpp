/*
 * Opens an SDL window with an OpenGL context and translates between SDL and the engine. Open
 * starts the video subsystem and lets Create make the window and context, a second time if
 * multisampling is to be added once the renderer is known. From then on PumpEvents feeds input and
 * size changes to the engine, and SwapBuffers shows each drawn frame. The drawable size is shared
 * state: it is published to Screen and also scales pointer positions. The destructor releases
 * whatever part of this was made.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowPlacement.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace hs {
namespace {

// The GL driver keeps a few allocations from making and dropping a context until its module is
// unloaded, after the leak check has run. They are not ours; leave them out of the check.
struct DriverAllocationsIgnored {
#if defined(__SANITIZE_ADDRESS__)
  // Disabling and enabling must pair up on the same thread, which the scope of a local object
  // ensures on early returns too.
  DriverAllocationsIgnored() { __lsan_disable(); }
  ~DriverAllocationsIgnored() { __lsan_enable(); }
#endif
};

// Keys without a mapping become None, which PumpEvents drops.
KeyCode ToKeyCode(SDL_Keycode key) {
  // SDL's letter and digit keycodes are their ASCII values, so an offset is enough: SDLK_c is 2
  // past SDLK_a and gives 'a' + 2, which is 'c'.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>('a' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>('0' + (key - SDLK_0));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_F11: return KeyCode::F11;
    case SDLK_F9: return KeyCode::F9;
    default: return KeyCode::None;
  }
}

// Where the window opens: fitted to or placed on the first display's usable area. Without one (the
// offscreen driver may have none) SDL centres the size it was given.
WindowBounds OpeningBounds(const WindowOptions& options) {
  const WindowBounds given{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
  SDL_Rect area;
  // An empty area counts as no area, so the placement code below gets a positive width and height.
  if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) return given;
  const WindowBounds usable{area.x, area.y, area.w, area.h};
  return options.fitToDisplay ? FitPortraitWindow(usable) : PlaceOnDisplay(given, usable);
}

}  // namespace

bool IsSoftwareRenderer(const std::string& glRenderer) {
  // A substring search, because drivers add details such as a version after the name.
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
    if (glRenderer.find(name) != std::string::npos) return true;
  return false;
}

// Makes one window with a current context, or returns null with the error set. It leaves the video
// subsystem alone: opened_ is still false here, so dropping a partly made or temporary window
// doesn't shut down SDL video under Open.
std::unique_ptr<Window> Window::Create(const WindowOptions& options, int samples, bool hidden,
                                       std::string& error) {
  // These attributes must be set before the window is created, since SDL uses them to choose its
  // pixel format.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);

  // Owned from the start, so each early return below frees what was made so far through the
  // destructor.
  std::unique_ptr<Window> window(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  const WindowBounds bounds = OpeningBounds(options);
  window->window_ =
      SDL_CreateWindow(options.title.c_str(), bounds.x, bounds.y, bounds.width, bounds.height, flags);
  if (!window->window_ && samples > 0) {
    // Some drivers refuse multisampled visuals; a window without it still runs the game.
    samples = 0;
    // The attributes are global to SDL and would still ask for multisampling on the second try.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window->window_ =
        SDL_CreateWindow(options.title.c_str(), bounds.x, bounds.y, bounds.width, bounds.height, flags);
  }
  if (!window->window_) {
    error = std::string("SDL window: ") + SDL_GetError();
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  // epoxy reports the version as 10 * major + minor, so 3.3 reads as 33. The query needs a current
  // context, which SDL_GL_CreateContext has just provided.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver gives " + std::to_string(epoxy_gl_version());
    return nullptr;
  }
  // The count after any fallback, so it can be 0 although 4 was asked for.
  window->msaaSamples_ = samples;
  if (const GLubyte* renderer = glGetString(GL_RENDERER))
    window->renderer_ = reinterpret_cast<const char*>(renderer);
  return window;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  [[maybe_unused]] const DriverAllocationsIgnored driverAllocations;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  const bool automatic = options.msaaSamples == WindowOptions::kMsaaAuto;
  // The renderer is known only once a context exists: an automatic choice opens the window
  // hidden without multisampling and, on a GPU, makes it again with 4x. A software renderer
  // keeps its one context (Mesa keeps a little of every context it made until it unloads).
  // Offscreen there is nothing to see and SDL's offscreen windows are best left as made.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool hidden = automatic && !(driver && std::string(driver) == "offscreen");
  std::unique_ptr<Window> window =
      Create(options, automatic ? 0 : std::max(options.msaaSamples, 0), hidden, error);
  if (window && automatic && !IsSoftwareRenderer(window->renderer_)) {
    // The first window and its context go before the second is made, so the two never exist
    // together.
    window.reset();
    window = Create(options, 4, hidden, error);
  }
  if (!window) {
    // Balances the SDL_InitSubSystem above, as no window took over the subsystem. This also covers
    // an automatic second attempt that failed after the first had worked.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  window->opened_ = true;  // holds the video subsystem from here on
  if (hidden) SDL_ShowWindow(window->window_);
  // The swap interval belongs to the current context, so it is set on the final one. A refusal is
  // only logged, and the window opens without vsync.
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
    Log::Debug("Window: no vsync: ", SDL_GetError());
  window->fullscreen_ = options.fullscreen;
  window->UpdateDrawableSize();
  Log::Debug("Window: ", window->videoDriver(), ", ", window->renderer_, ", ", window->msaaSamples_,
             "x MSAA, GL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return window;
}

// Released in reverse order of creation: the context, the window it draws to, then the subsystem.
// Each step is checked because Create can drop a half-made window.
Window::~Window() {
  [[maybe_unused]] const DriverAllocationsIgnored driverAllocations;
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (opened_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On a high-DPI display the drawable can be larger than the window: 540x960 points may be
// 1080x1920 pixels. Screen gets the pixel size.
void Window::UpdateDrawableSize() {
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  Screen::SetSize(drawableWidth_, drawableHeight_);
}

std::string Window::videoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  // SDL reports a rate of 0 when it is unknown, so that falls through to the desktop mode of the
  // window's display.
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

void Window::SetFullscreen(bool on) {
  // On failure fullscreen_ keeps its old value, so the next F11 asks for the same switch again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("Window: fullscreen switch failed: ", SDL_GetError());
    return;
  }
  fullscreen_ = on;
  UpdateDrawableSize();
}

bool Window::PumpEvents(InputState& input) {
  int windowWidth = 1, windowHeight = 1;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  // Mouse coordinates are window points, top-left origin; the game wants drawable pixels from
  // the lower left.
  const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth);
  const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight);
  // With a 1080x1920 drawable on a 540x960 window both scales are 2, so a click at (270, 240)
  // becomes (540, 1920 - 480) = (540, 1440).
  const auto toPixels = [&](int x, int y) {
    return Vector2(static_cast<float>(x) * sx,
                   static_cast<float>(drawableHeight_) - static_cast<float>(y) * sy);
  };
  // Finger positions arrive as fractions of the window from the top left: y 0.25 on a 1920-pixel
  // drawable gives 0.75 * 1920 = 1440.
  const auto fingerToPixels = [&](float x, float y) {
    return Vector2(x * static_cast<float>(drawableWidth_), (1.f - y) * static_cast<float>(drawableHeight_));
  };
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      // The loop goes on after a quit, so events queued behind it still reach the input.
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDrawableSize();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse events SDL makes from touches are skipped, or one tap would arrive as both a
        // pointer and a touch.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.Push(
            {e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
             toPixels(e.button.x, e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.Push({InputEvent::Kind::PointerMove, toPixels(e.motion.x, e.motion.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of the mouse
        const InputEvent::Kind kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::TouchDown
                                      : e.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp
                                                               : InputEvent::Kind::TouchMove;
        InputEvent event{kind, fingerToPixels(e.tfinger.x, e.tfinger.y)};
        // The finger's id lets the receiver tell simultaneous touches apart.
        event.touchId = static_cast<int64_t>(e.tfinger.fingerId);
        input.Push(event);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key gives one KeyDown, not a stream of them.
        if (e.key.repeat) break;
        const KeyCode key = ToKeyCode(e.key.keysym.sym);
        if (key == KeyCode::None) break;
        // F11 switches on the press alone, as acting on the release too would undo it. The key is
        // still passed on as input below.
        if (key == KeyCode::F11 && e.type == SDL_KEYDOWN) SetFullscreen(!fullscreen_);
        InputEvent event{e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp};
        event.key = key;
        input.Push(event);
        break;
      }
      default: break;
    }
  }
  return open;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

// Needs no Window, as the box has no parent, so it can report that Open failed.
bool Window::ShowError(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace hs
