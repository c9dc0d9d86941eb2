#pragma once
// A banner at the top of the window that tells the player what became of their progress (a save
// that failed, a save that works again, a save file that went away). It lies over everything on a
// canvas of its own and takes no touches.
//
//   SaveNoticePanel panel(scene);
//   panel.Show(watch.Notice());   // each frame; an empty text hides it

#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace hs {

class SaveNoticePanel {
 public:
  explicit SaveNoticePanel(Scene& scene);
  void Show(const std::string& text);

 private:
  GameObject* root_ = nullptr;
  Text* text_ = nullptr;
};

}  // namespace hs
