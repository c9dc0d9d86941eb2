/*
 * Produces sword-set bakes offline and attaches stored ones to the game's templates.
 * BakeEverySwordSet builds a private scene from the catalogue and passes each sword set to
 * BakeSwordSetTemplate, which returns a plain record of index, model digest and baked data.
 * LoadBakedSwordSets takes such records back: it matches them against the catalogue and the
 * present model digests, then leaves each sword set a loader that builds its models before
 * applying the data. Both routes end with AnswerLineCheck, so an empty answer line is an error in
 * either.
 */
#include "content/model/SwordSetBake.h"

#include "content/flow/GameLayers.h"
#include "content/items/CatalogueLoader.h"
#include "content/model/BakeRanges.h"
#include "content/model/SwordModels.h"
#include "content/model/SwordSetTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/LayerManager.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"

namespace hs::content {
namespace {

constexpr uint64_t kBakeSeed = 0x5eed'b1ade;

// Gives -1 when the object carries no ItemData.
int UniqueIndexOf(const SwordSet& swordSet) {
  const ItemData* item = swordSet.GetComponent<ItemData>();
  return item ? item->uniqueIndex : -1;
}

}  // namespace

BakedSwordSet BakeSwordSetTemplate(SwordSet& swordSet) {
  GameObject* object = swordSet.gameObject();
  // Parent and active flag are remembered here because the bake changes both.
  Transform* home = object->transform()->parent();
  const bool wasActive = object->activeSelf();
  // The tracer's rays need the cutting part in the physics world: bake on an active bench at the
  // world origin, where the stored line points equal the template's own frame.
  GameObject* bench = NewGameObject("Bake bench");
  object->transform()->SetParent(bench->transform(), false);
  object->SetActive(true);
  const int uniqueIndex = UniqueIndexOf(swordSet);
  // Sword set 3 seeds with kBakeSeed + 3, so its points do not depend on which sets were baked
  // before it. The seeding has to come directly before the bake that draws from it.
  Random::Seed(kBakeSeed + static_cast<uint64_t>(uniqueIndex));
  swordSet.BakeSwordSet();
  // If no digest can be computed, the record carries 0 instead of stopping the bake.
  const Result<uint64_t> digest = SwordModelInputDigest(uniqueIndex);
  BakedSwordSet record{uniqueIndex, digest ? *digest : 0, swordSet.BakedData()};
  // The template goes back to its old parent before the bench is destroyed, since until then it is
  // the bench's child.
  object->SetActive(wasActive);
  object->transform()->SetParent(home, false);
  DestroyImmediate(bench);
  return record;
}

Result<std::vector<BakedSwordSet>> BakeEverySwordSet(const std::filesystem::path& contentDir) {
  Result<CatalogueData> catalogue = LoadCatalogue(contentDir / "data" / "catalogue.json");
  if (!catalogue) return Error{catalogue.error()};
  Scene scene;
  GameObject* templates = scene.CreateGameObject("Templates");
  // Templates under an inactive parent stay inactive whatever their own flag says, which is why
  // each bake moves its template to a bench.
  templates->SetActive(false);
  SetGameLayers(*scene.CreateGameObject("LayerManager")->AddComponent<LayerManager>());
  GameObject* holder = scene.CreateGameObject("ResourceManager");
  holder->SetActive(false);
  auto* resources = holder->AddComponent<ResourceManager>();
  // The catalogue comes first: the template builder walks the item lists it fills. The builder's
  // default, BuildNow, also creates the models that the bake needs.
  BuildCatalogue(*catalogue, *resources, templates->transform());
  if (Result<Transform*> built = BuildSwordSetTemplates(*resources, templates->transform()); !built)
    return Error{built.error()};
  holder->SetActive(true);

  std::vector<BakedSwordSet> baked;
  for (ItemData* item : resources->itemList_swordSet.AllItemDatas())
    if (SwordSet* swordSet = item->GetComponent<SwordSet>()) baked.push_back(BakeSwordSetTemplate(*swordSet));
  // This has to wait for the loop, because the answer lines exist only once the sets are baked.
  // One empty line discards the whole result.
  if (std::optional<std::string> empty = AnswerLineCheck(*resources)) return Error{*empty};
  return baked;
}

Result<void> LoadBakedSwordSets(ResourceManager& resources, Transform* modelsParent,
                                std::vector<BakedSwordSet> baked) {
  // The loaders below run later, so they capture this Ref and resolve it when called.
  const Ref<Transform> models(modelsParent);
  const std::string file = kBakedSwordSetsFile;
  for (const BakedSwordSet& record : baked) {
    // Each comparison adds 0 or 1. With stored indices 1, 2, 2, record 1 passes and the first
    // record 2 counts two and is refused.
    int inCatalogue = 0, stored = 0;
    for (ItemData* item : resources.itemList_swordSet.AllItemDatas())
      inCatalogue += item->uniqueIndex == record.uniqueIndex && item->GetComponent<SwordSet>();
    for (const BakedSwordSet& other : baked) stored += other.uniqueIndex == record.uniqueIndex;
    const std::string name = "sword set " + std::to_string(record.uniqueIndex);
    if (inCatalogue == 0)
      return Error{file + ": holds " + name + ", which the catalogue does not have (run `hearthsmith bake`)"};
    if (stored > 1)
      return Error{file + ": " + name + " is stored " + std::to_string(stored) +
                   " times (run `hearthsmith bake`)"};
    if (std::optional<std::string> bad = FirstBadBakeValue(record))
      return Error{file + ": " + *bad + " (run `hearthsmith bake`)"};
  }
  for (ItemData* item : resources.itemList_swordSet.AllItemDatas()) {
    SwordSet* swordSet = item->GetComponent<SwordSet>();
    if (!swordSet) continue;
    const std::string name = "sword set " + std::to_string(item->uniqueIndex);
    // Not const, because the record's data is moved out below. The loop above has ruled out
    // duplicates, so at most one candidate matches.
    BakedSwordSet* record = nullptr;
    for (BakedSwordSet& candidate : baked)
      if (candidate.uniqueIndex == item->uniqueIndex) record = &candidate;
    // The first loop refuses records without a sword set; this refuses sword sets without a
    // record.
    if (!record)
      return Error{std::string(kBakedSwordSetsFile) + ": " + name +
                   " has no stored bake (run `hearthsmith bake`)"};
    const Result<uint64_t> digest = SwordModelInputDigest(item->uniqueIndex);
    if (!digest) return Error{name + ": " + digest.error()};
    if (record->modelDigest != *digest)
      return Error{std::string(kBakedSwordSetsFile) + ": " + name + ": the models changed since the bake (" +
                   DigestText(record->modelDigest) + " stored, " + DigestText(*digest) +
                   " now; run `hearthsmith bake`)"};
    // The same inputs built these models when the bake was made, so building them again succeeds.
    const bool answerLineEmpty = record->data.answerLine.empty();
    // The emptiness was read before this call because the closure takes the points with it.
    swordSet->DeferLoad(
        [models, data = std::move(record->data)](SwordSet& s) {
          // Models go in before the baked data. A loader has no caller to return an error to, so a
          // failure is logged and the data is left unapplied.
          if (Result<void> built = AddSwordModels(s, models.Get()); !built) {
            Log::Error(built.error());
            return;
          }
          s.LoadBakedSwordSet(data);
        },
        answerLineEmpty);
  }
  if (std::optional<std::string> empty = AnswerLineCheck(resources)) return Error{*empty};
  return {};
}

std::optional<std::string> AnswerLineCheck(ResourceManager& resources) {
  // The call does the search; the similarly named member read below then supplies the index for
  // the message.
  if (!resources.itemList_swordSet.AnswerLinePointCountError()) return std::nullopt;
  return "catalogue: sword set " + std::to_string(resources.itemList_swordSet.answerLinePointCountError) +
         " has an answer line with no points: its outline trace missed the cutting part";
}

}  // namespace hs::content
