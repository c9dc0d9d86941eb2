#pragma once
// One sword design and the unit a level forges: the blade, the mold it is cast in and the mold's
// cutting part, with its paired ore and handle named by catalogue index. It sits on the catalogue
// item's template next to its ItemData.
//
// Two forms. The template is baked once while content is prepared (BakeSwordSet: pieces,
// colliders, materials, surface samples, the traced answer line); `hearthsmith bake` stores what
// that produced, and play rebuilds the same template from the stored data (LoadBakedSwordSet),
// never tracing. The working copy is the stage's copy of the template for one level, prepared by
// InitializeSwordSet.
//
// Play defers that rebuild (DeferLoad): a template's models and pieces are made the first time it
// is shown or copied, so start-up pays for none of them. Until then the pieces are empty; whatever
// shows or copies a template calls EnsureLoaded first.
//
//   swordSetTemplate->EnsureLoaded();
//   SwordSet* copy = Instantiate(swordSetTemplate, stage->transform());
//   copy->InitializeSwordSet();
//   LineRenderer* answer = copy->LineRendOnMold_answer();
//
// Baking needs the template active (its tracer casts physics rays) and the catalogue's
// ResourceManager and the LayerManager in the scene.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/Layers.h"
#include "game/items/AnswerLineHolder.h"
#include "game/items/ItemEnums.h"
#include "game/model/Blade.h"
#include "game/model/BladeCuttingPart.h"
#include "game/model/BladeMold.h"

namespace hs {

class BladeHandle;
class ItemData;
class LineRenderer;
class Ore;
class SimpleOutlineMaker;

// Everything a bake leaves that play needs and cannot rebuild from the models.
struct SwordSetBakeData {
  BladeBakeData blade;
  std::vector<Vector3> answerLine;       // the polyline's points, in its own local space
  Vector3 answerLineLocalPosition{0.f};  // the polyline object under the cutting part
};

class SwordSet final : public ComponentT<SwordSet, AnswerLineHolder> {
 public:
  static constexpr const char* kBakedNamePrefix = "SwordSet_";

  // Content.
  int pairedOreUniqueIndex = -1;
  int pairedBladeHandleUniqueIndex = -1;
  std::string swordSetNameForUser;
  NationName nationName = NationName::None;
  Ref<GameObject> bladeFBX;  // model templates the pieces are copied from
  Ref<GameObject> bladeMoldFBX;
  Ref<GameObject> bladeCuttingPartFBX;
  // Baked.
  Ref<Blade> blade;
  Ref<BladeMold> bladeMold;
  Ref<BladeCuttingPart> bladeCuttingPart;
  int raycastRollCount = 510;
  float answerLineRendHeight = 0.2f;  // local y of the answer polyline under the cutting part
  LayerMask lineRendDetectLayerMask = kAllLayers;
  float lineWidth = 0.1f;
  Ref<SimpleOutlineMaker> nowSimpleOutlineMaker;

  // A failed trace: no answer polyline, or one without points (of a deferred load: in the stored
  // bake).
  bool IsAnswerLineEmpty() const override;
  bool IsSpecial() const;
  bool IsBonus() const;
  bool IsSpecialOrBonus() const { return IsSpecial() || IsBonus(); }
  // The catalogue's entry with the paired index, or null when none matches.
  Ore* PairedOre() const;
  std::string PairedOreName() const;
  BladeHandle* PairedBladeHandle() const;
  std::string PairedBladeHandleName() const;
  LineRenderer* LineRendOnMold_answer() const;
  bool IsBakeCompleted() const { return blade && bladeMold && bladeCuttingPart; }

  // Content preparation.
  void BakeSwordSet();
  void BakeBlade();
  void BakeBladeMold();
  void BakeCuttingPart();
  void BakeAnswerLine();
  // The baked template from stored bake results: the same pieces, the stored points and line.
  void LoadBakedSwordSet(const SwordSetBakeData& baked);
  SwordSetBakeData BakedData() const;
  // Leaves the load of the stored bake to the first EnsureLoaded; `load` builds the model templates
  // and calls LoadBakedSwordSet. The template takes its baked name now.
  void DeferLoad(std::function<void(SwordSet&)> load, bool storedAnswerLineEmpty);
  // Runs a deferred load once; nothing to do on a loaded template or a copy. Const because loading
  // only completes what the template already stands for, and templates are held as const.
  void EnsureLoaded() const;
  bool IsLoadDeferred() const { return deferredLoad_ != nullptr; }

  // Level start, on the working copy.
  void InitializeSwordSet();
  // Camera shake, then the fitted handle's shine and the blade's glow rise over 1.5 s.
  Routine SwordCompletedPerformanceRoutine();

  void VisitRefs(RefVisitor& v) override {
    v(bladeFBX, bladeMoldFBX, bladeCuttingPartFBX, blade, bladeMold, bladeCuttingPart, nowSimpleOutlineMaker);
  }

 private:
  struct DeferredLoad {
    std::function<void(SwordSet&)> load;
    bool answerLineEmpty = false;
  };

  const ItemData* OwnItemData() const;
  void NameAsBaked();
  void PrepareForBake();
  GameObject* CopyPiece(const GameObject* model);
  SimpleOutlineMaker* NewTracer();

  // Shared, so a copy made before the load (which nothing should make) does not copy the stored
  // points; mutable for the const EnsureLoaded.
  mutable std::shared_ptr<const DeferredLoad> deferredLoad_;
};

}  // namespace hs
