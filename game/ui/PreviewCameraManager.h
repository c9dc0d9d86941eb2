#pragma once
// Builds the 3D items that pop-ups show inside the flat interface: copies of catalogue items under
// spawn points in an off-screen corner of the scene, on the preview layer, where preview cameras
// render them into the textures the pop-ups' raw images display.
//
//   previews->SetPreview_MissionPopUp(*missions->nowMissionTarget());   // the finished sword
//   previews->SetPreview_AfterPopUpCoin();                              // the coin, alone
//
// The blade, sword and coin spawn points of the after-level rewards share one preview: showing
// anything there clears all three. Every other spawn point holds one preview, replaced by the
// next. The manager only places objects; cameras, render targets and raw images are content.

#include <vector>

#include "engine/canvas/RawImage.h"
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Camera.h"
#include "game/items/MissionManager.h"

namespace hs {

class Blade;
class BladeHandle;
class SwordSet;

// Marks the cameras that render previews. A preview camera renders only while one of the raw
// images showing its texture is on screen (active and not scaled to nothing), so hidden pop-ups
// cost no frame time.
class PreviewCamera final : public ComponentT<PreviewCamera> {
 public:
  std::vector<Ref<RawImage>> displays;  // content

  void LateUpdate() override;
  bool IsShown() const;
  void VisitRequiredRefs(RequiredRefs& r) const override { r("displays", displays); }
  void VisitRefs(RefVisitor& v) override { v(displays); }
};

class PreviewCameraManager final : public ComponentT<PreviewCameraManager> {
 public:
  static PreviewCameraManager* Instance();

  // Content.
  Ref<Camera> previewCamera_afterPopUp;
  Ref<Camera> previewCamera_missionPopUp;
  Ref<Camera> previewCamera_swordComparison;
  Ref<Transform> spawnTr_blade;
  Ref<Transform> spawnTr_sword;
  Ref<Transform> spawnTr_coin;
  Ref<Transform> spawnTr_missionPopUp;
  Ref<Transform> spawnTr_swordComparison_playerMade;
  Ref<Transform> spawnTr_swordComparison_missionAsked;

  // The sword set's blade, alone or with its paired handle, with the twinkle effect.
  void SetPreview_AfterPopUp(const SwordSet* swordSet, bool isWholeSword);
  void SetPreview_AfterPopUpCoin();
  void SetPreview_MissionPopUp(const MissionTarget& target);
  void SetPreview_SwordComparison(const MissionTarget& asked, const MissionTarget& made);

  // A copy of `object` under `spawnTr` on the preview layer; null, creating nothing, for no object.
  static GameObject* CreatePreviewObj(const GameObject* object, Transform* spawnTr, Vector3 localPosition,
                                      Quaternion localRotation);
  // A finished sword from catalogue templates: the blade in the ore's colour (its Ore's shared metal
  // colour, or its catalogue colour) at half glow and no heat, the handle fitted at once. Null
  // without a blade.
  static GameObject* CreatePreviewSword(Transform* parent, const Blade* blade, const BladeHandle* handle,
                                        const ItemData* ore);

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("previewCamera_afterPopUp", previewCamera_afterPopUp);
    r("previewCamera_missionPopUp", previewCamera_missionPopUp);
    r("previewCamera_swordComparison", previewCamera_swordComparison);
    r("spawnTr_blade", spawnTr_blade);
    r("spawnTr_sword", spawnTr_sword);
    r("spawnTr_coin", spawnTr_coin);
    r("spawnTr_missionPopUp", spawnTr_missionPopUp);
    r("spawnTr_swordComparison_playerMade", spawnTr_swordComparison_playerMade);
    r("spawnTr_swordComparison_missionAsked", spawnTr_swordComparison_missionAsked);
  }
  void VisitRefs(RefVisitor& v) override {
    v(previewCamera_afterPopUp, previewCamera_missionPopUp, previewCamera_swordComparison, spawnTr_blade,
      spawnTr_sword, spawnTr_coin, spawnTr_missionPopUp, spawnTr_swordComparison_playerMade,
      spawnTr_swordComparison_missionAsked);
  }

 private:
  void ClearAfterPopUpSpawns();
};

}  // namespace hs
