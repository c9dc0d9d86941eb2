#pragma once
// What the two wielding steps share: the finger target dragged across the swipe plane, the blade
// tip projected onto that plane, the segment the tip has swept since the touch began (or since
// the last hit), the trail on the tip while the finger is down, the tip's line of sight along
// world forward, and the rig's follow of the finger.
//
//   swipe.Begin(*bladeTip);                            // once the sword is in the rig's hand
//   swipe.FollowTipDepth(*bladeTip);                   // every frame, before the touch
//   if (Input::pointerPhase() == PointerPhase::Held && swipe.TouchHeld(*bladeTip) > threshold)
//     for (const RaycastHit& hit : swipe.LineOfSight(*bladeTip, cuttingMask)) ...
//
// The finger target moves by dragGain world units per screen width of drag (the screen's shorter
// side, in a landscape window), from where it was
// when the touch began, so a new touch never makes the sword jump. It is kept inside the main
// camera's view of its plane, a margin in from the edges so that the blade tip stays on screen;
// held against an edge, the drag starts again from there, so turning back moves the sword at once.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"

namespace hs {

class Blade;
class BladeAnimFormat;
class Collider;

struct WieldingSwipe {
  // The part of the screen's width and height kept free at each edge.
  static constexpr float kViewMargin = 0.12f;
  // The rig's follow: finger-target travel that counts as a swipe direction, the share of the
  // target's offset from its rest point the rig shifts by, the share of the remaining turn towards
  // the swipe direction its main bone makes every frame, and the stab look's blend time (seconds).
  static constexpr float kFollowThreshold = 0.5f;
  static constexpr float kRigFollowFactor = 0.15f;
  static constexpr float kMainBoneTurnFraction = 0.125f;
  static constexpr float kStabLookSeconds = 0.25f;
  // The blade tip's local turn (Euler degrees) on the blade.
  static constexpr Vector3 kTipTurnDegrees{0.f, 90.f, -90.f};

  // Content.
  float dragGain = 6.f;                 // world units the target moves per screen width of drag
  Ref<Collider> swipeCol;               // the swipe plane's marker; its z follows the blade tip
  Ref<GameObject> pinataTrailTemplate;  // the trail put on the tip while the finger is down
  Ref<Transform> lookTargetPoint;       // the finger target; the rig looks at it
  Ref<Transform> bladeTipTargetPoint;   // the blade tip projected onto the swipe plane
  // State.
  Vector3 previousToolsParentPos{0.f};  // finger target when the touch began, or when an edge held it
  Vector3 previousMousePos{0.f};        // pointer (pixels) then
  Vector3 touchMousePos{0.f};           // pointer (pixels) when the touch began
  Ref<GameObject> nowTrail;
  Vector3 lookStart{0.f};  // the current swept segment: where the finger target and the tip began it
  Vector3 tipStart{0.f};
  Vector3 restPoint{0.f};  // the finger target's place before any touch
  Vector2 drag{0.f};       // this touch's drag, in screen widths (shorter sides)
  bool swung = false;      // the swing sound played for the current segment

  // Puts the finger target on the swipe plane's marker and starts a segment at the tip.
  void Begin(const Transform& bladeTip);
  // The swipe plane's marker takes the tip's depth.
  void FollowTipDepth(const Transform& bladeTip) const;
  // A new touch: the drag and the segment start again from here; the blade's aura trail plays.
  void TouchBegan(Blade* blade);
  // Moves the finger target with the drag, inside the view, and the tip target with the tip;
  // returns the distance the tip has swept since the segment began.
  float TouchHeld(Transform& bladeTip);
  // The tip's trail goes and the aura's trail stops.
  void TouchEnded(Blade* blade);
  // Every collider on `mask` (triggers too) on the ray from the tip along world +z.
  std::vector<RaycastHit> LineOfSight(const Transform& bladeTip, LayerMask mask) const;
  // A new segment begins where the finger target and the tip target are now.
  void RestartSegment();
  // The segment has swept far enough to strike: its swing sounds, once.
  void Swing();
  // One frame of the finger in either step: the tip's depth followed, then the touch begun, held
  // or ended. True on a held frame whose segment has swept past `threshold` (its swing sounded);
  // `step` names the step in the log.
  bool FingerFrame(Transform& bladeTip, Blade* blade, float threshold, const char* step);
  Vector3 TipTarget() const;

  void VisitRefs(RefVisitor& v) {
    v(swipeCol, pinataTrailTemplate, lookTargetPoint, bladeTipTargetPoint, nowTrail);
  }
};

// The swipe direction's angle from straight down, in degrees: down 0, right +90, left -90,
// up 180. A zero direction gives 0.
float GetMouseAngle(Vector3 direction);

// An object named "bladeTipTr" at the top centre of the blade's drawn bounds, made its child
// with local rotation Euler kTipTurnDegrees.
Transform* MakeBladeTip(Blade& blade);

// The rig following the finger beside a wielding step's frame body, until stopped: it swings
// forward and stab-looks at the finger target while the finger is down, turns its main bone
// towards the swipe direction and shifts by kRigFollowFactor of the target's offset from its rest
// point; released, it settles back into its idle. `idle` is the step's own Idle.
using RigIdle = void (*)(BladeAnimFormat& rig, bool b);
Routine BladeFollowRoutine(Ref<BladeAnimFormat> rig, Ref<Transform> lookTargetPoint, Vector3 restPoint,
                           RigIdle idle);

}  // namespace hs
