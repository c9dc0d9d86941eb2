#pragma once
// The settings panel on the HUD: sound effects, music, vibration and the privacy-consent entry,
// each with an on/off flag kept in the save store ("1_Sound", "1_Music", "1_Vibration", "1_GDPR";
// unset reads as on). Vibration off silences the haptic ticks; sound effects off and music off
// each mute their part of the SoundManager at once. The accessibility block adds ore marks,
// reduced motion and the pointer pulse (flags like the others) and the text size (100, 125 or
// 150 %, "1_TextSize").
//
//   settings->OnClickedBtn_SettingOn(true);                       // the panel pops in
//   settings->OnClickedBtn_Toggle(SettingTypeName::Vibration);    // flips, stores, applies
//
// While the panel is open its backdrop swallows the touches meant for the game.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "game/anim/TamsoAnimParent.h"
#include "game/items/SaveKeys.h"

namespace hs {

// Sound is the sound effects; the music has its own flag.
enum class SettingTypeName : int32_t {
  Sound = 0,
  Vibration = 1,
  GDPR = 2,
  Music = 3,
  // Accessibility.
  OreMarks = 10,
  ReducedMotion = 11,
  PointerPulse = 12,
};

template <>
struct EnumNames<SettingTypeName> {
  static constexpr std::pair<SettingTypeName, const char*> table[] = {
      {SettingTypeName::Sound, "Sound"},
      {SettingTypeName::Vibration, "Vibration"},
      {SettingTypeName::GDPR, "GDPR"},
      {SettingTypeName::Music, "Music"},
      {SettingTypeName::OreMarks, "OreMarks"},
      {SettingTypeName::ReducedMotion, "ReducedMotion"},
      {SettingTypeName::PointerPulse, "PointerPulse"}};
};

struct SettingPlan {
  SettingTypeName settingTypeName = SettingTypeName::Sound;
  bool isToggleBtn = false;
  bool useRecentActivatedStatus = true;  // start from the stored flag, else from initialOn
  bool initialOn = true;                 // also what an unset stored flag reads as
  std::shared_ptr<const Sprite> toggleOnSpr;
  std::shared_ptr<const Sprite> toggleOffSpr;
  Ref<Image> toggleImg;  // shows the toggle's state; may be absent

  bool RecentIsActivated() const;
  void SetRecentIsActivated(bool value) const;
  void VisitRefs(RefVisitor& v) { v(toggleImg); }
};

class SettingManager final : public ComponentT<SettingManager> {
 public:
  static constexpr int LOCALNUMBER_SETTING = hs::LOCALNUMBER_SETTING;  // prefix of the stored flags

  // Content.
  Ref<Button> settingOnBtn;
  Ref<TamsoAnimParent> settingPanel;
  Ref<Image> backgroundImg;
  std::vector<SettingPlan> settingPlans;

  // The text size button's label ("100 %"); may be absent.
  Ref<Text> textSizeText;

  bool isSettingPanelOn = false;

  // The player's text size in percent: one of kTextSizes, stored as "1_TextSize".
  static constexpr int kTextSizes[] = {100, 125, 150};
  static int StoredTextSize();

  void Start() override;
  void OnClickedBtn_SettingOn(bool b);
  void OnClickedBtn_GDPR(bool) {}
  // Flips a toggle's flag, stores it and applies it.
  void OnClickedBtn_Toggle(SettingTypeName type);
  SettingPlan* GetSettingPlan(SettingTypeName type);
  // Steps the text size to the next of kTextSizes (after the largest, back to 100 %), stores it
  // and applies it to every label.
  void OnClickedBtn_TextSize();

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("settingOnBtn", settingOnBtn);
    r("settingPanel", settingPanel);
    r("backgroundImg", backgroundImg);
  }
  void VisitRefs(RefVisitor& v) override {
    v(settingOnBtn, settingPanel, backgroundImg, settingPlans, textSizeText);
  }

 private:
  // What the flag does to the game, and the toggle's look.
  static void Apply(const SettingPlan& plan, bool on);
  void ApplyTextSize(int percent);
};

}  // namespace hs
