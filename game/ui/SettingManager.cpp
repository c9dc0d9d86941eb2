#include "game/ui/SettingManager.h"

#include "engine/core/GameObject.h"
#include "engine/services/Platform.h"
#include "game/effects/SoundManager.h"
#include "game/items/SaveKeys.h"

namespace hs {

bool SettingPlan::RecentIsActivated() const {
  return SaveData::ReadFlag(SaveKeys::Setting(ToString(settingTypeName)), true);
}

void SettingPlan::SetRecentIsActivated(bool value) const {
  SaveData::WriteFlag(SaveKeys::Setting(ToString(settingTypeName)), value);
}

void SettingManager::Start() {
  for (const SettingPlan& plan : settingPlans)
    Apply(plan, plan.useRecentActivatedStatus ? plan.RecentIsActivated() : plan.initialOn);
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
  if (!plan || !plan->isToggleBtn) return;
  const bool on = !plan->RecentIsActivated();
  plan->SetRecentIsActivated(on);
  Apply(*plan, on);
}

void SettingManager::Apply(const SettingPlan& plan, bool on) {
  if (plan.settingTypeName == SettingTypeName::Vibration) Haptics::SetEnabled(on);
  if (plan.settingTypeName == SettingTypeName::Sound)
    if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundOn(on);
  if (plan.settingTypeName == SettingTypeName::Music)
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicOn(on);
  if (Image* img = plan.toggleImg.Get()) img->sprite = on ? plan.toggleOnSpr : plan.toggleOffSpr;
}

}  // namespace hs
