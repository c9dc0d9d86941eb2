#pragma once
// How the bot plays one scene or one forging step. The autoplay picks the strategy of what is on
// screen each frame and calls Play once per frame with the finger; Begin runs when its scene or
// step comes up, with the finger lifted. A strategy looks at the screen (ScreenLook) and moves the
// finger; it never calls the game's handlers or zones.

#include "app/bot/Finger.h"

namespace hs {
class Scene;
}

namespace hs::bot {

struct BotContext {
  const Scene& scene;
  Finger& finger;
};

class Strategy {
 public:
  virtual ~Strategy() = default;
  virtual void Begin() {}
  virtual void Play(BotContext& bot) = 0;
};

}  // namespace hs::bot
