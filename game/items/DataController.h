#pragma once
// Stand-in until the stored player state lands: the two counters the scene cycle reads, in memory.

#include "engine/core/Component.h"

namespace hs {

class DataController final : public ComponentT<DataController> {
 public:
  static DataController* Instance();
  int StagePlayCount_LOCAL() const { return stagePlayCount_; }
  void SetStagePlayCount_LOCAL(int v) { stagePlayCount_ = v; }
  int LevelProgressIndex_LOCAL() const { return levelProgressIndex_; }
  void SetLevelProgressIndex_LOCAL(int v) { levelProgressIndex_ = v; }

 private:
  int stagePlayCount_ = 0;
  int levelProgressIndex_ = 0;
};

}  // namespace hs
