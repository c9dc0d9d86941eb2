/*
 * Builds the tutorial prompts and the wielding hint, and registers them with a new
 * TutorialManager. The table of prompts drives the work: each entry becomes a ribbon with words,
 * or a bare hand when it has none, and is stored in tutorialPlans under its TutorialMent. Prompts
 * move by scale curves on a SimpleAnim, while the hint is a hand driven by an Animator with a
 * small state machine. The HUD must exist first, since everything visible hangs in one layer just
 * below its black panel.
 */
#include "content/ui/TutorialsBuild.h"

#include "content/common/SceneBuild.h"
#include "content/ui/HudSprites.h"
#include "content/ui/IconGlyphs.h"
#include "content/ui/PopUpKit.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipBuilder.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLayout.h"
#include "engine/core/Scene.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UIManager.h"

namespace hs::content {
namespace {

using Situation = AnimCurv_SituationEnum;
using Thing = AnimCurv_ControlThingEnum;

// One row of the prompt table. `ment` is both the key the manager gets and the name of the built
// object. `glyph` is read only for rows with words, as the bare hand uses the "hand" image.
struct Prompt {
  TutorialMent ment;
  const char* words;  // none: a hand only
  uint32_t glyph;     // Font Awesome 4
};

// Word prompts sit under the step bar and under the carving and melting gauges (which end 505
// units from the top; higher up, the melting prompt covered its gauge); finger prompts, shown
// beside them, in the middle of the screen, above the item lists and their Next button.
constexpr Vector2 kWordPromptPosition(0.f, 350.f), kFingerPromptPosition(0.f, -80.f);

// Only chooses the position of prompts with words. DragToSortFinger has none and is placed by
// BuildHandPrompt before this is asked.
bool IsFingerPrompt(TutorialMent ment) {
  return ment == TutorialMent::DragToSortFinger || ment == TutorialMent::ChooseYourBladeFinger1 ||
         ment == TutorialMent::ChooseYourBladeFinger2;
}

constexpr Prompt kPrompts[] = {
    {TutorialMent::HoldToCut, "HOLD TO CUT", IconGlyph::kBolt},
    {TutorialMent::DragToSort, "DRAG TO SORT", IconGlyph::kArrows},
    {TutorialMent::HoldToMelt, "HOLD TO MELT", IconGlyph::kFire},
    {TutorialMent::SwipeToPour, "SWIPE TO POUR", IconGlyph::kTint},
    {TutorialMent::SwerveToSmooth, "SWERVE TO SMOOTH", IconGlyph::kCog},
    {TutorialMent::ChooseYourHandle, "CHOOSE YOUR HANDLE", IconGlyph::kWrench},
    {TutorialMent::SwipeToCut, "SWIPE TO CUT", IconGlyph::kScissors},
    {TutorialMent::MeltingHoldInGreen, "HOLD IN THE GREEN", IconGlyph::kFire},
    {TutorialMent::DragToSortFinger, nullptr, IconGlyph::kHandPointer},  // the banner's words: only the hand
    {TutorialMent::SwerveToCut, "SWERVE TO CUT", IconGlyph::kScissors},
    {TutorialMent::ChooseYourBladeMent, "CHOOSE YOUR BLADE", IconGlyph::kStar},
    {TutorialMent::ChooseYourBladeFinger1, "TAP A BLADE", IconGlyph::kHandPointer},
    {TutorialMent::ChooseYourBladeFinger2, "NOW FORGE IT!", IconGlyph::kHandPointer},
    {TutorialMent::HoldToDip, "HOLD TO DIP", IconGlyph::kPaintBrush},
};

AnimCurvPlan Plan(Situation situation, std::vector<AnimCurvInfo> curves) {
  AnimCurvPlan plan;
  plan.animCurv_situationEnum = situation;
  plan.animCurvInfos = std::move(curves);
  return plan;
}

// Pops in, bobs gently while shown, shrinks away.
std::vector<AnimCurvPlan> PromptPlans() {
  // Overshoots to 1.1 at 0.7 of its length and settles at 1, the scale at which both the bob and
  // the shrink begin, so no change of plan makes the prompt jump.
  const AnimationCurve grow({{0.f, 0.f, 0.f, 3.f}, {0.7f, 1.1f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
  const AnimationCurve bob({{0.f, 1.f, 0.f, 0.f}, {0.5f, 1.06f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
  // The curves run from 0 to 1, so the last value is one over the wanted seconds: 0.35 to grow,
  // 0.2 to shrink and 1.2 for one bob.
  return {Plan(Situation::On, {{Thing::LocalScale, grow, 0.f, 1.f / 0.35f}}),
          Plan(Situation::Off, {{Thing::LocalScale, AnimationCurve::Linear(0, 1, 1, 0), 0.f, 1.f / 0.2f}}),
          Plan(Situation::After, {{Thing::LocalScale, bob, 0.f, 1.f / 1.2f}})};
}

// A finger prompt without words beside a banner: the hand alone, below the board's near corner.
SimpleAnim* BuildHandPrompt(Transform* parent, const Prompt& prompt) {
  Image* hand =
      UiImage(ToString(prompt.ment), parent, "hand", kPopUpCentre, {300, -420}, {150, 150}, kPopUpCream);
  hand->raycastTarget = false;
  auto* anim = hand->gameObject()->AddComponent<SimpleAnim>();
  anim->animCurvPlans = PromptPlans();
  // The plans have to be assigned before this. The start status is set last, so the prompt is left
  // in that state and not in its end state.
  anim->SetEndStatusAndBake();
  anim->SetStartStatus();
  return anim;
}

SimpleAnim* BuildPrompt(Transform* parent, const Prompt& prompt) {
  // Must come first, because the code below hands `words` to the font sizing and the text element
  // as real text.
  if (!prompt.words) return BuildHandPrompt(parent, prompt);
  const Vector2 at = IsFingerPrompt(prompt.ment) ? kFingerPromptPosition : kWordPromptPosition;
  Image* ribbon = UiImage(ToString(prompt.ment), parent, "rounded", kPopUpCentre, at, {860, 150},
                          Color::Hex(0x2a1c16, 0.82f));
  ribbon->raycastTarget = false;
  Image* icon = UiImage("Icon", ribbon->transform(), "white", kPopUpCentre, {-350, 0}, {92, 92}, kPopUpGold);
  icon->sprite = HudSprites::Glyph(prompt.glyph);
  icon->raycastTarget = false;
  // Shared by the text box and the font sizing, which must agree or the words could still wrap.
  // Moved 50 to the right to leave room for the icon, the box spans -310 to 410 inside a ribbon
  // that reaches 430 each way.
  constexpr float kWordsWidth = 720.f;
  UiText("Words", ribbon->transform(), prompt.words, kPopUpCentre, {50, 0}, {kWordsWidth, 130},
         // A banner that wraps reads as two prompts.
         OneLineFontSize(Font::DefaultText(), prompt.words, kWordsWidth, 62.f, 36.f),
         TextAnchor::MiddleCenter, kPopUpGold);
  auto* anim = ribbon->gameObject()->AddComponent<SimpleAnim>();
  anim->animCurvPlans = PromptPlans();
  anim->SetEndStatusAndBake();
  anim->SetStartStatus();
  return anim;
}

// The hand of the wielding hint: sweeps left and right across the lower screen, or taps.
Result<std::shared_ptr<const AnimatorController>> HandController() {
  // Position and rotation both end on the keys they began with, so the 1.2 second loop has no
  // jump. The hand leans 12 degrees one way at the left and 12 the other way at the right.
  auto swerve = ClipBuilder("Swerve")
                    .Looping()
                    .Position("Hand", {{0.f, {-260, 0, 0}}, {0.6f, {260, 40, 0}}, {1.2f, {-260, 0, 0}}})
                    .Rotation("Hand", {{0.f, {0, 0, 12}}, {0.6f, {0, 0, -12}}, {1.2f, {0, 0, 12}}})
                    .Build();
  // The press and release take the first half second; the hand then rests at full size until the
  // loop ends at 1 second.
  auto tap =
      ClipBuilder("Tap")
          .Looping()
          .Scale("Hand", {{0.f, {1, 1, 1}}, {0.25f, {0.82f, 0.82f, 1}}, {0.5f, {1, 1, 1}}, {1.f, {1, 1, 1}}})
          .Build();
  AnimatorControllerDesc desc;
  desc.name = "Wielding Hint";
  desc.parameters = {{"Param", AnimatorParameterType::Int}, {"Trigger", AnimatorParameterType::Trigger}};
  // Both conditions must hold, so `Param` should be set before the trigger is fired: 0 leads to
  // Swerve, 1 to Tap, and any other value matches no transition.
  auto to = [](const char* state, int param) {
    return AnimatorTransition{state,
                              {{AnimatorConditionMode::If, "Trigger"},
                               {AnimatorConditionMode::Equals, "Param", static_cast<float>(param)}},
                              0.15f};
  };
  for (auto& [name, motion] :
       {std::pair{"Idle", ClipBuilder::Empty("Idle")}, std::pair{"Swerve", swerve}, std::pair{"Tap", tap}}) {
    AnimatorState state;
    state.name = name;
    state.motion = motion;
    // Each state gets the same two transitions, so the hint can go from Swerve to Tap directly.
    // None leads back to Idle.
    state.transitions = {to("Swerve", 0), to("Tap", 1)};
    desc.states.push_back(std::move(state));
  }
  return AnimatorController::Create(desc);
}

}  // namespace

Result<void> BuildTutorials(GameBuild& build) {
  const UIManager* ui = build.scene.FindObjectOfType<UIManager>();
  if (!build.hudRoot || !ui) return Error{"tutorial prompts: the HUD comes first"};
  auto* tutorials =
      build.scene.CreateGameObject("TutorialManager", build.managers)->AddComponent<TutorialManager>();
  Transform* layer = UiStretched("Tutorials", build.hudRoot->transform())->transform();
  // Takes the black panel's index, which leaves that panel after the prompts and so above them.
  layer->SetSiblingIndex(ui->blackPanel->transform()->GetSiblingIndex());
  // A new row in kPrompts is enough to add a prompt; nothing else here lists them.
  for (const Prompt& prompt : kPrompts)
    tutorials->tutorialPlans.push_back({prompt.ment, BuildPrompt(layer, prompt)});

  Result<std::shared_ptr<const AnimatorController>> controller = HandController();
  if (!controller) return Error{"tutorial prompts: " + controller.error()};
  // Only a holder for the hand. The clips move the hand around this point, so changing the hint's
  // place does not mean changing their keys.
  RectTransform* hint = UiElement("Wielding Hint", layer, kPopUpCentre, {0, -300}, {10, 10});
  // The name must stay "Hand", as the clips find the object by that path below the Animator.
  Image* hand = UiImage("Hand", hint->transform(), "hand", kPopUpCentre, {0, 0}, {150, 150}, kPopUpCream);
  hand->raycastTarget = false;
  auto* animator = hint->gameObject()->AddComponent<Animator>();
  animator->SetController(*controller);
  // Starts hidden; the manager gets the Animator and through it the object to show.
  hint->gameObject()->SetActive(false);
  tutorials->tutorialWieldingAnimator = animator;
  return {};
}

}  // namespace hs::content
