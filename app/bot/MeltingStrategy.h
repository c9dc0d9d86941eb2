#pragma once
// Melting: hold anywhere on the table to heat, watching the melting gauge; lift the finger near
// the top of the green band and press again near its bottom, so the metal stays in the band.

#include "app/bot/Strategy.h"

namespace hs::bot {

class MeltingStrategy final : public Strategy {
 public:
  void Play(BotContext& bot) override;
};

}  // namespace hs::bot
