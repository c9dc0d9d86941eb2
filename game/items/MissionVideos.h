#pragma once
// What the missions ask of the rewarded-video broker: a video that, once watched, starts a special
// or bonus level (the broker then calls MissionManager::WhenSuccess_MissionRVBtn). The advert
// manager (game/ui) is the one implementation.
//
//   if (MissionVideos* videos = MissionVideos::Instance()) videos->ShowMissionVideo(levelType);

#include "engine/core/Component.h"
#include "game/common/Singleton.h"
#include "game/items/LevelType.h"

namespace hs {

class MissionVideos : public Component {
 public:
  static MissionVideos* Instance() { return FindSingleton<MissionVideos>(); }

  // The video kind that accepts a level of `levelType` (special or bonus).
  virtual void ShowMissionVideo(LevelType levelType) = 0;
};

}  // namespace hs
