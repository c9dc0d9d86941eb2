/*
 * Finds the scene's layer registry through the shared cached lookup.
 */
#include "game/flow/LayerManager.h"

#include "game/common/Singleton.h"

namespace hs {

LayerManager* LayerManager::Instance() {
  static Ref<LayerManager> cache;
  return FindSingleton(cache);
}

}  // namespace hs
