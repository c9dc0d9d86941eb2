#pragma once
// Handle making: on standard stages the handle list opens; choose the mission's handle (or another
// unlocked one; the list fits it at once) and tap Next. Special and bonus stages fit the paired
// handle by themselves, so the list never shows and the bot only watches.

#include "app/bot/ItemListStrategy.h"
#include "app/bot/Strategy.h"

namespace hs::bot {

class HandleMakingStrategy final : public Strategy {
 public:
  void Begin() override { handles_.Begin(); }
  void Play(BotContext& bot) override { handles_.Play(bot); }

 private:
  ItemListStrategy handles_{ItemType::BladeHandle};
};

}  // namespace hs::bot
