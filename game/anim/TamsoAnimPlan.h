#pragma once
// The records behind TamsoAnim: a look (pose and colour), how to blend towards it, the three
// plans On, Off and After, and the blend in progress.
//
//   TamsoAnimationData shown{Color::White(), TransformData(card->transform())};
//   TamsoAnimationSetting setting = TamsoAnimationSetting::TamsoAnimationDefaultSetting(AnimStatus::On);
//   TamsoAnimPlayer player(TamsoAnimationData::Current(*anim), shown, setting);
//   player.SetTransformByAccumSecond(0.5f);   // halfway along the setting's curve
//
// Times are seconds. A look's pose applies through TransformData (for the UI kinds of
// TransformType the position is the anchored position), its colour through the TamsoAnim on the
// pose's object.

#include <cstdint>
#include <utility>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "game/anim/CurvName.h"
#include "game/anim/TransformData.h"

namespace hs {

class TamsoAnim;

enum class AnimStatus : int32_t { On = 0, Off = 1, After = 2 };

// What a TamsoAnim animates; decides where its colour and its UI anchored position come from.
enum class TransformType : int32_t {
  ETC = 0,
  MeshRend = 1,
  SpriteRend = 2,
  WorldText = 3,  // a text label in the 3D scene
  UIText = 4,
  EventTrigger = 5,
  Button = 6,
  RawImg = 7,
  Image = 8,
};

struct TamsoAnimationData {
  Color color = Color::White();
  TransformData trData;

  // The look `anim`'s object has now.
  static TamsoAnimationData Current(const TamsoAnim& anim);
  // Pose by TransformData::Lerp, colour linearly; t clamped to 0..1.
  static TamsoAnimationData Lerp(const TamsoAnimationData& a, const TamsoAnimationData& b, float t);
  // Puts the pose on its transform, then the colour on that object's TamsoAnim.
  void SetWithThisData();

  void VisitRefs(RefVisitor& v) { v(trData); }
};

struct TamsoAnimationSetting {
  float animTotalSec = 1.f;  // at speed 1
  float playSpeed = 1.f;
  float animDelaySec = 0.f;
  bool useCustomTransitionCurv = false;  // keep nowTransitionCurv instead of the named curve
  CurvName transitionCurvName = CurvName::EaseOut;
  AnimationCurve nowTransitionCurv;

  // On: 1 s EaseOut; Off: 0.5 s EaseOut; After: 2 s Mountain. No delay, speed 1.
  static TamsoAnimationSetting TamsoAnimationDefaultSetting(AnimStatus status);
  // Copies the named curve's keys into nowTransitionCurv unless the setting keeps its own.
  void RefreshTransitionCurv();
};

struct AnimPlan {
  AnimStatus animStatus = AnimStatus::On;
  TamsoAnimationData animationData;  // the look to reach
  TamsoAnimationSetting animationSetting;

  static AnimPlan For(AnimStatus status) {
    AnimPlan plan;
    plan.animStatus = status;
    return plan;
  }
  float AnimTotalSec() const { return animationSetting.animTotalSec; }
  void VisitRefs(RefVisitor& v) { v(animationData); }
};

// A blend from one look to another along the setting's curve.
struct TamsoAnimPlayer {
  TamsoAnimPlayer() = default;
  TamsoAnimPlayer(TamsoAnimationData initial, TamsoAnimationData target, TamsoAnimationSetting setting)
      : initialAnimData(std::move(initial)),
        targetAnimData(std::move(target)),
        animationSetting(std::move(setting)) {}

  float accumSecond = 0.f;  // 0..animTotalSec
  TamsoAnimationData initialAnimData;
  TamsoAnimationData targetAnimData;
  TamsoAnimationSetting animationSetting;

  // accumSecond / animTotalSec; a blend of no length counts as done.
  float AccumPerone() const;
  // Stores s clamped to 0..animTotalSec and applies the look for the curve's value there.
  void SetTransformByAccumSecond(float s);
  void AddTransformByAccumSecond(float d) { SetTransformByAccumSecond(accumSecond + d); }

  void VisitRefs(RefVisitor& v) { v(initialAnimData, targetAnimData); }
};

}  // namespace hs
