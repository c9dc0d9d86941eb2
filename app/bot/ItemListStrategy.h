#pragma once
// Choosing from an item list (blades, ores, handles), as a player does: tap the item the mission
// asked for, unlocking it first with a video or with coins when its button offers that, otherwise
// another unlocked one, sliding the strip along first when the wanted button lies out of reach; once a
// selection mark shows, tap Next. Every fifth level the bot prefers other items than the mission's,
// so failed and half-matched missions come up too. The steps that offer a choice play it while
// their list shows.

#include "app/bot/Strategy.h"
#include "game/items/ItemEnums.h"

namespace hs::bot {

// The levels (counted from 0) on which the bot prefers items the mission did not ask for.
constexpr bool IsContraryLevel(int level) { return level % 5 == 4; }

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
  int swipes_ = 0;  // slides of the strip since the list opened
};

}  // namespace hs::bot
