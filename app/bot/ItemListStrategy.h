#pragma once
// Choosing from an item list (blades, ores, handles), as a player does: tap the item the mission
// asked for when it is unlocked, otherwise another unlocked one, sliding the strip along when the
// wanted button lies out of reach; once a selection mark shows, tap Next. The steps that offer a
// choice play it while their list shows.

#include "app/bot/Strategy.h"
#include "game/items/ItemEnums.h"

namespace hs::bot {

class ItemListStrategy {
 public:
  explicit ItemListStrategy(ItemType type) : type_(type) {}

  void Begin();
  // One frame of choosing; false while the list is not showing.
  bool Play(BotContext& bot);

 private:
  void Swipe(BotContext& bot);

  ItemType type_;
  int framesToWait_ = 0;
  int swipeFrame_ = -1;  // frame of a running swipe of the strip, -1 when none
  float swipeDirection_ = -1.f;
};

}  // namespace hs::bot
