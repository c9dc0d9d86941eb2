#pragma once
// Clumsy players for the frame budget: at the start of every forging step the finger makes one kind
// of gesture that knows nothing of the game (held still, a slow wobble, wide sweeps off the mold,
// random taps, circles, a finger left down and drifting) for kClumsySeconds of game time, then lifts
// and the bot's own strategy finishes the step. Scenes and pop-ups are the bot's throughout. The
// gestures go through the bot's finger, that is scripted pointer input only.
//
//   Autoplay bot(script, ClumsyStrategies(Profile::HoldStill), {.levels = 40});

#include <optional>
#include <string>
#include <vector>

#include "app/bot/Autoplay.h"

namespace hs::bench {

enum class Profile { Bot, HoldStill, PourSlowly, SweepOffMold, TapAtRandom, SwipeCircles, FingerDown };

inline constexpr float kClumsySeconds = 12.f;

const std::vector<Profile>& AllProfiles();
const char* ToString(Profile profile);
std::optional<Profile> ProfileNamed(const std::string& name);

// The bot's strategies, each forging step's preceded by the profile's gesture (Bot: unchanged).
bot::StrategyBook ClumsyStrategies(Profile profile);

}  // namespace hs::bench
