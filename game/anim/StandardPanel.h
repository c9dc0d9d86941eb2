#pragma once
// The authoring helper behind the plans' "make standard panel" button: a transparent full-screen
// page under a canvas that fans show and hide commands out to the SimpleAnims placed on it.
//
//   GameObject* page = MakeStandardPanel(hud->transform(), "Panel : Carving");
//   ...add elements with SimpleAnims under page...
//   page->GetComponent<SimpleAnimParent>()->SetAnimAllChildren(true);
//
// The page stretches over its parent (anchors 0..1, pivot at the centre, no insets), carries a
// white Image of alpha 0 that takes no pointer hits, and a SimpleAnimParent.

#include <string>

#include "engine/core/GameObject.h"

namespace hs {

GameObject* MakeStandardPanel(Transform* canvas, std::string name);

}  // namespace hs
