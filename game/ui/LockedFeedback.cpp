/*
 * Answers a tap with a sound, a sideways shake and a timed note; the last two are routines that a
 * new tap stops and starts again.
 */
#include "game/ui/LockedFeedback.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/effects/SoundManager.h"

namespace hs {
namespace {

constexpr float kTwoPi = 6.2831853f;

}  // namespace

void LockedFeedback::Play(const std::string& words) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundName::Locked);
  StopRoutine(shakeRoutine_);
  // Must come before the position is read again, or the offset of an interrupted shake would
  // become the new resting place.
  if (restPosition_) transform()->SetLocalPosition(*restPosition_);
  restPosition_ = transform()->localPosition();
  shakeRoutine_ = StartRoutine(ShakeRoutine());
  if (Text* text = noteText.Get()) text->text = words;
  StopRoutine(noteRoutine_);
  noteRoutine_ = StartRoutine(NoteRoutine());
}

Routine LockedFeedback::ShakeRoutine() {
  // Runs on this button, so `this` is alive at every resume.
  for (float clock = 0.f; clock < shakeSeconds; clock += Time::deltaTime()) {
    const float t = clock / shakeSeconds;
    // The swing fades evenly to zero: with the default values, t = 1/16 puts the sine at 1 and the
    // offset at 14 * 15/16, about 13.1.
    const float offset = shakeDistance * (1.f - t) * std::sin(kTwoPi * shakeTurns * t);
    transform()->SetLocalPosition(*restPosition_ + Vector3(offset, 0.f, 0.f));
    co_await NextFrame();
  }
  transform()->SetLocalPosition(*restPosition_);
  restPosition_.reset();
}

Routine LockedFeedback::NoteRoutine() {
  if (Image* shown = note.Get()) shown->gameObject()->SetActive(true);
  co_await WaitSeconds(noteSeconds);
  if (Image* shown = note.Get()) shown->gameObject()->SetActive(false);
}

}  // namespace hs
