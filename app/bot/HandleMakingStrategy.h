#pragma once
// Handle making on a standard stage: tap the handles the list shows unlocked, one after another
// (each is fitted at once), then tap Next once it appears. On special and bonus stages the handle
// is fitted by itself and the list never shows, so the bot only watches.

#include "app/bot/Strategy.h"

namespace hs::bot {

class HandleMakingStrategy final : public Strategy {
 public:
  void Begin() override {
    picks_ = 0;
    framesToWait_ = 0;
  }
  void Play(BotContext& bot) override;

 private:
  int picks_ = 0;
  int framesToWait_ = 0;
};

}  // namespace hs::bot
