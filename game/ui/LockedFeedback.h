#pragma once
// What a tap on a locked item button answers with: a short sideways shake of the button, the
// "locked" sound, and a note over the lock saying what would unlock it (its price, or where the
// item comes from) for a moment.
//
//   if (LockedFeedback* feedback = GetComponent<LockedFeedback>()) feedback->Play("FILL THE RARE GAUGE");
//
// A tap during a running shake starts it again from the button's resting place, so repeated taps
// never walk the button off its slot in the list.

#include <optional>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hs {

class LockedFeedback final : public ComponentT<LockedFeedback> {
 public:
  // Content.
  Ref<Image> note;     // shown while the words are up; may be absent
  Ref<Text> noteText;  // may be absent
  float shakeSeconds = 0.35f;
  float shakeDistance = 14.f;  // canvas units, at the start of the shake
  float shakeTurns = 4.f;      // back-and-forth swings over the shake
  float noteSeconds = 1.6f;

  void Play(const std::string& words);

  void VisitRefs(RefVisitor& v) override { v(note, noteText, shakeRoutine_, noteRoutine_); }

 private:
  Routine ShakeRoutine();
  Routine NoteRoutine();

  RoutineHandle shakeRoutine_;
  RoutineHandle noteRoutine_;
  std::optional<Vector3> restPosition_;  // while a shake runs
};

}  // namespace hs
