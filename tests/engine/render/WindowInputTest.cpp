// Touch and mouse events pushed into SDL's real queue and read by the window's event pump, as the
// windowed runner does each frame (SDL's offscreen driver, no X server).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Window.h"

namespace hs {
namespace {

// Coordinates are normalised to the window with y running down from the top, so (0.25, 0.75) is a
// quarter across and three quarters down. Every finger shares touch device 1, so fingers differ
// only by their id.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// What SDL sends alongside each touch, marked as coming from a touch.
SDL_Event MouseFromTouch(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so the fields must go in through the member that matches the type:
  // button.button written on a motion event would land in motion.state.
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = SDL_TOUCH_MOUSEID;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e = MouseFromTouch(type, x, y);
  // Clears the touch mark for motion events too, because `which` sits at the same offset in SDL's
  // motion and button structs.
  e.button.which = 0;
  return e;
}

class WindowInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before Window::Open, as SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = Window::Open({.width = 100, .height = 200, .msaaSamples = 0}, error);
    // A skip in SetUp keeps the test body from running, so the tests use window without a null
    // check.
    if (!window) GTEST_SKIP() << "no offscreen window here (" << error << ")";
    // Opening a window queues events of its own. They are pumped in and dropped so that the first
    // Frame sees just what the test pushed.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // One frame of the windowed runner: pump the queue into the scene's input, then step.
  void Frame(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    // Pumping comes before the step, and the tests read the input after both, so they see the
    // phase as it stands at the end of the frame.
    ASSERT_TRUE(window->PumpEvents(scene.input()));
    scene.Step(0.02f);
  }
  // Drawable pixels, lower-left origin, of a finger at normalised (x, y).
  Vector2 Pixels(float x, float y) const {
    // Finger y grows downwards and pointer y upwards, hence 1 - y: with a 100x200 drawable, (0.25,
    // 0.75) becomes (25, 50), while the matching mouse event says (25, 150).
    return {x * static_cast<float>(window->drawableWidth()),
            (1.f - y) * static_cast<float>(window->drawableHeight())};
  }

  Scene scene;
  std::unique_ptr<Window> window;
};

TEST_F(WindowInput, TheFirstTouchDrivesThePointerAndOtherFingersAreIgnored) {
  struct Step {
    const char* what;
    std::vector<SDL_Event> events;
    PointerPhase phase;
    Vector2 fingerAt;  // where the pointer should be, as a normalised finger position
    // Fingers still down once the frame is over; the tap leaves 0 although its phase is Pressed.
    int touches;
  };
  // The rows form one sequence on one scene, so each starts from the state the row before left and
  // their order matters. Finger 8 does not take over when finger 7 lifts: the phase goes to None
  // with one touch left and the position stays put. Finger 9 lands when no finger is down and so
  // drives the pointer. Its down and up share a frame, yet Pressed is reported first and Released
  // one frame later.
  const Step steps[] = {
      {"first finger down",
       {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), MouseFromTouch(SDL_MOUSEMOTION, 25, 150),
        MouseFromTouch(SDL_MOUSEBUTTONDOWN, 25, 150)},
       PointerPhase::Pressed,
       {0.25f, 0.75f},
       1},
      {"held", {}, PointerPhase::Held, {0.25f, 0.75f}, 1},
      {"first finger moves",
       {Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), MouseFromTouch(SDL_MOUSEMOTION, 50, 100)},
       PointerPhase::Held,
       {0.5f, 0.5f},
       1},
      {"second finger down", {Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f)}, PointerPhase::Held, {0.5f, 0.5f}, 2},
      {"second finger moves", {Finger(SDL_FINGERMOTION, 8, 0.8f, 0.2f)}, PointerPhase::Held, {0.5f, 0.5f}, 2},
      {"first finger up",
       {Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), MouseFromTouch(SDL_MOUSEBUTTONUP, 50, 100)},
       PointerPhase::Released,
       {0.5f, 0.5f},
       1},
      {"second finger still down", {}, PointerPhase::None, {0.5f, 0.5f}, 1},
      {"second finger up", {Finger(SDL_FINGERUP, 8, 0.8f, 0.2f)}, PointerPhase::None, {0.5f, 0.5f}, 0},
      {"tap within a frame",
       {Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f), MouseFromTouch(SDL_MOUSEBUTTONDOWN, 10, 20),
        Finger(SDL_FINGERUP, 9, 0.1f, 0.1f), MouseFromTouch(SDL_MOUSEBUTTONUP, 10, 20)},
       PointerPhase::Pressed,
       {0.1f, 0.1f},
       0},
      {"after the tap", {}, PointerPhase::Released, {0.1f, 0.1f}, 0},
  };
  for (const Step& step : steps) {
    Frame(step.events);
    EXPECT_EQ(scene.input().pointerPhase(), step.phase) << step.what;
    const Vector2 expected = Pixels(step.fingerAt.x, step.fingerAt.y);
    EXPECT_NEAR(scene.input().mousePosition().x, expected.x, 1e-3f) << step.what;
    EXPECT_NEAR(scene.input().mousePosition().y, expected.y, 1e-3f) << step.what;
    EXPECT_EQ(static_cast<int>(scene.input().touches().size()), step.touches) << step.what;
  }
}

TEST_F(WindowInput, TheMouseStillPresses) {
  // Press and release go into separate frames so that each phase can be seen.
  Frame({Mouse(SDL_MOUSEMOTION, 10, 20), Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)});
  EXPECT_EQ(scene.input().pointerPhase(), PointerPhase::Pressed);
  Frame({Mouse(SDL_MOUSEBUTTONUP, 10, 20)});
  EXPECT_EQ(scene.input().pointerPhase(), PointerPhase::Released);
}

TEST(WindowRenderer, SoftwareRenderersAreKnownByName) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // The Radeon name contains "LLVM" and the Intel one "Mesa", as software names here do, so
  // neither word alone may decide.
  for (const Case& c : {Case{"llvmpipe (LLVM 15.0.7, 256 bits)", true}, Case{"softpipe", true},
                        Case{"Mesa OffScreen (swrast)", true}, Case{"Software Rasterizer", true},
                        Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                        Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7)", false},
                        Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}})
    EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

// By default the screen is multisampled on a GPU and not on a software renderer; an explicit
// count is taken as asked.
TEST(WindowRenderer, MultisamplingFollowsTheRendererUnlessAsked) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  // msaaSamples is left out here, which lets the window choose: 0 on a software renderer, 4
  // otherwise.
  std::unique_ptr<Window> automatic = Window::Open({.width = 32, .height = 32}, error);
  if (!automatic) GTEST_SKIP() << "no offscreen window here (" << error << ")";
  EXPECT_EQ(automatic->msaaSamples(), IsSoftwareRenderer(automatic->renderer()) ? 0 : 4)
      << automatic->renderer();
  automatic.reset();
  // An offscreen window has already opened by now, so a failure here fails the test instead of
  // skipping it.
  std::unique_ptr<Window> none = Window::Open({.width = 32, .height = 32, .msaaSamples = 0}, error);
  ASSERT_TRUE(none) << error;
  EXPECT_EQ(none->msaaSamples(), 0);
}

}  // namespace
}  // namespace hs
