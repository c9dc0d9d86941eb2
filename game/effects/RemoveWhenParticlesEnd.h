#pragma once
// Removes a one-shot effect's object once every particle system on it and below it has finished
// (stopped emitting and its last particle died), so effects that nobody parents away do not pile up.
//
//   burstTemplate->AddComponent<RemoveWhenParticlesEnd>();   // on the effect template's root

#include "engine/core/Component.h"

namespace hs {

class RemoveWhenParticlesEnd final : public ComponentT<RemoveWhenParticlesEnd> {
 public:
  void Update() override;
};

}  // namespace hs
