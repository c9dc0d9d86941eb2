/*
 * Finds the active scene's layer registry through the shared singleton lookup.
 */
#include "game/common/LayerManager.h"

#include "game/common/Singleton.h"

namespace hs {

LayerManager* LayerManager::Instance() { return FindSingleton<LayerManager>(); }

}  // namespace hs
