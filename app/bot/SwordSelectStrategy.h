#pragma once
// Sword select: on standard stages the blade list opens; choose the mission's blade (or another
// unlocked one) and tap Next. Special and bonus stages end the step by themselves.

#include "app/bot/ItemListStrategy.h"
#include "app/bot/Strategy.h"

namespace hs::bot {

class SwordSelectStrategy final : public Strategy {
 public:
  void Begin() override { blades_.Begin(); }
  void Play(BotContext& bot) override { blades_.Play(bot); }

 private:
  ItemListStrategy blades_{ItemType::SwordSet};
};

}  // namespace hs::bot
