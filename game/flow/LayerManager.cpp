#include "game/flow/LayerManager.h"

#include "game/anim/Singleton.h"

namespace hs {

LayerManager* LayerManager::Instance() {
  static Ref<LayerManager> cache;
  return FindSingleton(cache);
}

}  // namespace hs
