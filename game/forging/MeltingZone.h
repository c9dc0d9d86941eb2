#pragma once
// The melting step: holding anywhere blows the brazier up and raises the temperature on the melting
// gauge, letting go lets it fall at half the speed. While it stays in the green band the pieces melt,
// lowest first, and the bowl fills; three seconds in the band in total fill it.
// A fresh zone is made under its step plan's spawn point for every level; the stage waits for its
// StepRoutine, which is the zone's own: it stops when the zone goes, and the stage goes on.
//
//   co_await stage->StartRoutine(melting->StepRoutine({.levelType = LevelType::StandardStage}));
//
// The pieces are the sorting zone's own list (nowOres), read where it lives; melted pieces read as
// gone there.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/forging/Chachol.h"
#include "game/forging/StepZone.h"
#include "game/items/LevelType.h"

namespace hs {

class Ore;
class OreBowlInfo;
class LevelStage;

class MeltingZone final : public ComponentT<MeltingZone, StepZone> {
 public:
  // The green band: kBandCentre +- kBandHalfWidth of the gauge (0.56..0.82), ends included.
  static constexpr float kBandCentre = 0.69f;
  static constexpr float kBandHalfWidth = 0.13f;
  // Holding raises the temperature by kHeatingRate per second (at the frame time of the phase's
  // first frame, fixed for the phase); letting go lowers it at kCoolingShare of that.
  static constexpr float kHeatingRate = 0.2f;
  static constexpr float kCoolingShare = 0.5f;
  static constexpr float kHeatUpSeconds = 0.7f;  // every piece glows up before the melting
  static constexpr float kFillSeconds = 3.f;     // time in the band that fills the bowl
  // Time in the band over which a piece starts to melt for every piece in the bowl, lowest first.
  static constexpr float kMeltSpreadSeconds = 0.6f;
  static constexpr float kMeltSeconds = 0.5f;       // one piece's melt
  static constexpr float kFullPauseSeconds = 0.3f;  // after the bowl is full, before the step ends

  Ref<LevelStage> stageManager;  // taken at creation
  Ref<Chachol> chachol;          // content

  void Awake() override;
  // Once per level: the brazier calms down and the melting gauge starts at 0.
  void InitializeZone() override;
  StepName stepName() const override { return StepName::Melting; }
  Routine StepRoutine(StepContext context) override;
  // Every piece glows up over kHeatUpSeconds, all together.
  Routine HeatingOre();
  // The melting phase, until kFillSeconds were spent in the band.
  Routine FillAndMelt();

  // Melt in the band, ends included; below it Heat, above it Burn. Never Normal.
  static MeltingStatus_Smoke GetMeltingStatus(float nowTemp);
  static std::vector<Ore*> GetOresList(const std::vector<Ref<Ore>>& ores, bool targetIsMelt);
  // The piece with the smallest local y; the earlier one on a tie; none for an empty list.
  static Ore* GetLowestOre(const std::vector<Ore*>& ores);

  // The pieces to melt: the sorting zone's list (empty without one).
  const std::vector<Ref<Ore>>& nowOres() const;

  // The melting phase as it stands, for the step's displays and checks.
  float accumTime = 0.f;
  float totalTime = kFillSeconds;
  float nowTempPerone = 0.f;

  void VisitRequiredRefs(RequiredRefs& r) const override { r("chachol", chachol); }
  void VisitRefs(RefVisitor& v) override { v(stageManager, chachol); }
};

}  // namespace hs
