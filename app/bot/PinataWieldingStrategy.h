#pragma once
// The piñata is swiped like the dummies.

#include "app/bot/WieldingStrategy.h"

namespace hs::bot {

using PinataWieldingStrategy = WieldingStrategy;

}  // namespace hs::bot
