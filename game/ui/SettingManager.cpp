/*
 * Carries the player's settings between the save store and the running game. At start each plan's
 * state goes through Apply, and a toggle press later flips the stored flag and goes through the
 * same Apply, so both take one path to the game and to the toggle's picture. Text size has its own
 * pair: StoredTextSize reads a checked value and ApplyTextSize puts it into effect.
 */
#include "game/ui/SettingManager.h"

#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/Platform.h"
#include "game/common/Accessibility.h"
#include "game/effects/SoundManager.h"
#include "game/items/SaveKeys.h"

namespace hs {

bool SettingPlan::RecentIsActivated() const {
  return SaveData::ReadFlag(SaveKeys::Setting(ToString(settingTypeName)), initialOn);
}

void SettingPlan::SetRecentIsActivated(bool value) const {
  SaveData::WriteFlag(SaveKeys::Setting(ToString(settingTypeName)), value);
}

void SettingManager::Start() {
  for (const SettingPlan& plan : settingPlans)
    Apply(plan, plan.useRecentActivatedStatus ? plan.RecentIsActivated() : plan.initialOn);
  ApplyTextSize(StoredTextSize());
  // Starts closed whatever state the scene was saved in: open button showing, backdrop letting
  // touches through.
  OnClickedBtn_SettingOn(false);
}

void SettingManager::OnClickedBtn_SettingOn(bool b) {
  if (Image* backdrop = backgroundImg.Get()) backdrop->raycastTarget = b;
  if (Button* open = settingOnBtn.Get()) open->gameObject()->SetActive(!b);
  if (TamsoAnimParent* panel = settingPanel.Get()) panel->SetAnimAllChildren(b);
  isSettingPanelOn = b;
}

SettingPlan* SettingManager::GetSettingPlan(SettingTypeName type) {
  for (SettingPlan& plan : settingPlans)
    if (plan.settingTypeName == type) return &plan;
  return nullptr;
}

void SettingManager::OnClickedBtn_Toggle(SettingTypeName type) {
  const SettingPlan* plan = GetSettingPlan(type);
  // A type without a plan, or whose plan is not a toggle, stores and changes nothing.
  if (!plan || !plan->isToggleBtn) return;
  // An unset flag reads as initialOn, so with initialOn true the first press stores off.
  const bool on = !plan->RecentIsActivated();
  plan->SetRecentIsActivated(on);
  Apply(*plan, on);
}

// GDPR matches none of the branches, so for it only the picture changes.
void SettingManager::Apply(const SettingPlan& plan, bool on) {
  if (plan.settingTypeName == SettingTypeName::Vibration) Haptics::SetEnabled(on);
  if (plan.settingTypeName == SettingTypeName::Sound)
    if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundOn(on);
  if (plan.settingTypeName == SettingTypeName::Music)
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicOn(on);
  if (plan.settingTypeName == SettingTypeName::OreMarks) Accessibility::SetOreMarks(on);
  if (plan.settingTypeName == SettingTypeName::ReducedMotion) Accessibility::SetReducedMotion(on);
  if (plan.settingTypeName == SettingTypeName::PointerPulse) Accessibility::SetPointerPulse(on);
  if (Image* img = plan.toggleImg.Get()) img->sprite = on ? plan.toggleOnSpr : plan.toggleOffSpr;
}

int SettingManager::StoredTextSize() {
  const int stored = SaveData::ReadInt(SaveKeys::Setting("TextSize"), kTextSizes[0]);
  for (int size : kTextSizes)
    if (size == stored) return size;
  return kTextSizes[0];  // a value no button gives reads as the plain size
}

void SettingManager::OnClickedBtn_TextSize() {
  const int now = StoredTextSize();
  // The preset covers the largest size, which the loop never matches because it stops one short to
  // keep i + 1 in range: 100 gives 125, 125 gives 150, 150 falls back to 100.
  int next = kTextSizes[0];
  for (size_t i = 0; i + 1 < std::size(kTextSizes); ++i)
    if (kTextSizes[i] == now) next = kTextSizes[i + 1];
  SaveData::WriteInt(SaveKeys::Setting("TextSize"), next);
  ApplyTextSize(next);
}

void SettingManager::ApplyTextSize(int percent) {
  // Percent becomes a factor: 125 gives 1.25.
  Text::SetSizeScale(static_cast<float>(percent) / 100.f);
  if (Text* label = textSizeText.Get()) label->text = std::to_string(percent) + " %";
}

}  // namespace hs
