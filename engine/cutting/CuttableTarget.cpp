/*
 * Allows a cut only while the component and its object are active.
 */
#include "engine/cutting/CuttableTarget.h"

#include "engine/core/GameObject.h"

namespace hs {

bool CuttableTarget::IsCuttable() const {
  return enabled() && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace hs
