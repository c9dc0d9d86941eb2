/*
 * Drives buttons and event triggers with scripted pointer input and checks the clicks, tints and
 * events that result. Input is queued on the script for given frame numbers, and nothing happens
 * until Frames runs the scene through them. Tests that act twice must therefore queue the second
 * tap for a frame that has not yet run, such as frame 4 after Frames(3).
 */
#include "engine/canvas/Button.h"
#include "engine/canvas/EventTrigger.h"

#include "CanvasFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Instantiate.h"

namespace hs {
namespace {

using testing::CanvasTest;

constexpr Vector2 kOnButton{270, 480};
// In canvas units this is (-500, -920) from the centre, far outside the button's half-size of 150
// by 60.
constexpr Vector2 kOffButton{20, 20};

class ButtonTest : public CanvasTest {
 protected:
  ButtonTest() {
    RectTransform* rt = AddBox("Buy", {0, 0}, {300, 120});
    button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = rt->GetComponent<Image>();
    // Tests that add their own listeners still have this one in place, so clicks keeps counting
    // beside them.
    button->onClick.AddListener([this] { ++clicks; });
  }
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickRules) {
  struct Case {
    const char* name;
    Vector2 press, release;
    bool interactable;
    int expectClicks;
  } cases[] = {
      {"press and release inside", kOnButton, kOnButton + Vector2(5, 0), true, 1},
      {"press inside, release outside", kOnButton, kOffButton, true, 0},
      {"press outside, release inside", kOffButton, kOnButton, true, 0},
      {"not interactable", kOnButton, kOnButton, false, 0},
  };
  for (const Case& c : cases) {
    clicks = 0;
    button->interactable = c.interactable;
    // Earlier cases have used up frames on the same scene, so the script starts at the next one.
    const uint64_t start = scene.time().frameCount + 1;
    script.Press(start, c.press);
    script.Move(start + 1, c.release);
    script.Release(start + 2, c.release);
    // Press, move and release take three frames; the fourth runs with the pointer up before the
    // next case begins.
    Frames(4);
    EXPECT_EQ(clicks, c.expectClicks) << c.name;
  }
}

TEST_F(ButtonTest, PressedTintWhileHeldAndDisabledTint) {
  script.Press(1, kOnButton);
  script.Release(3, kOnButton);
  // Stops on the frame of the press, while the button is still held; the next Frames(3) passes the
  // release on frame 3.
  Frames(1);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(button->targetGraphic->tint(), button->pressedColor);
  EXPECT_EQ(button->targetGraphic->color, Color::White()) << "the tint never overwrites the colour";
  Frames(3);
  EXPECT_EQ(button->targetGraphic->tint(), button->normalColor);
  button->interactable = false;
  Frames(1);
  EXPECT_EQ(button->targetGraphic->tint(), button->disabledColor);
}

TEST_F(ButtonTest, BlockingPanelAboveTakesTheHit) {
  // Added after the button and as large as the canvas, so it lies on top of the button everywhere.
  RectTransform* panel = AddBox("BlackPanel", {0, 0}, {1080, 1920});
  script.Tap(1, kOnButton);
  Frames(3);
  EXPECT_EQ(clicks, 0);
  panel->GetComponent<Image>()->raycastTarget = false;  // the fade ended: input passes again
  script.Tap(4, kOnButton);
  Frames(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheGameStillSeesThePress) {
  bool gameSawPress = false;
  script.Press(1, kOnButton);
  Frames(1);
  // Read in the same frame as the press: a button taking the pointer does not consume the input
  // for game code.
  gameSawPress = Input::GetMouseButtonDown(0);
  EXPECT_TRUE(gameSawPress);
  EXPECT_TRUE(button->isPressed());
}

TEST_F(ButtonTest, ClickHandlerThatDestroysTheButtonIsSafe) {
  // Destroys the button from inside its own onClick call. The pointer dangles afterwards, so the
  // test looks at nothing but the fixture's counter.
  button->onClick.AddListener([this] { DestroyImmediate(button->gameObject()); });
  script.Tap(1, kOnButton);
  Frames(3);
  EXPECT_EQ(clicks, 1);
}

struct Counter : ComponentT<Counter> {
  int count = 0;
  void Hit() { ++count; }
};

TEST_F(ButtonTest, MemberListenerFollowsTheComponent) {
  Counter* counter = button->gameObject()->AddComponent<Counter>();
  button->onClick.AddListener(counter, &Counter::Hit);
  script.Tap(1, kOnButton);
  Frames(3);
  // Must be read before the component is destroyed on the next line.
  EXPECT_EQ(counter->count, 1);
  DestroyImmediate(counter);
  script.Tap(4, kOnButton);
  Frames(3);  // the destroyed target is skipped, the plain listener still runs
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, CopiedButtonCallsItsOwnCopy) {
  Counter* counter = button->gameObject()->AddComponent<Counter>();
  button->onClick.AddListener(counter, &Counter::Hit);
  // Original and copy occupy the same place, so the template is switched off to leave the copy as
  // the one that takes the tap. The copy is then activated explicitly.
  button->gameObject()->SetActive(false);  // a template
  GameObject* copy = Instantiate(button->gameObject(), root->transform());
  copy->SetActive(true);
  script.Tap(1, kOnButton);
  Frames(3);
  // The listener was bound to the template's Counter; instantiating must redirect it, like
  // targetGraphic below, to the matching component on the copy.
  EXPECT_EQ(copy->GetComponent<Counter>()->count, 1);
  EXPECT_EQ(counter->count, 0) << "the template's component is not called";
  EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic.Get(), copy->GetComponent<Image>());
}

TEST_F(ButtonTest, ButtonAndTriggerOnOneObjectBothHearThePress) {
  auto* trigger = button->gameObject()->AddComponent<EventTrigger>();
  int downs = 0;
  trigger->onPointerDown.AddListener([&] { ++downs; });
  script.Tap(1, kOnButton);
  Frames(3);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, EventTriggerGetsDownUpAndClickOnItsChildGraphic) {
  RectTransform* zone = AddBox("Zone", {0, 0}, {400, 400});
  // With the zone's own image out of the raycast, the hit lands on Icon, and the events have to
  // reach the trigger on its parent.
  zone->GetComponent<Image>()->raycastTarget = false;
  AddBox("Icon", {0, 0}, {100, 100}, zone->transform());
  auto* trigger = zone->gameObject()->AddComponent<EventTrigger>();
  std::vector<std::string> events;
  trigger->onPointerDown.AddListener([&] { events.push_back("down"); });
  trigger->onPointerUp.AddListener([&] { events.push_back("up"); });
  trigger->onPointerClick.AddListener([&] { events.push_back("click"); });
  script.Tap(1, {270, 480});
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
}  // namespace hs
