/*
 * Checks that sword set and handle templates start without their models and gain them on first
 * use, from the bake stored with the shipped content. SetUp builds the catalogue and its templates
 * but stops short of attaching the bake; a test does that itself with LoadBakedSwordSets, so it
 * can also pass in a spoiled one. EnsureLoaded then fills in one template at a time. The results
 * are compared with the stored data and with a bake made afresh, so both ways must end in the same
 * template.
 */
#include <gtest/gtest.h>

#include "content/flow/GameLayers.h"
#include "content/items/CatalogueLoader.h"
#include "content/model/SwordSetBake.h"
#include "content/model/SwordSetTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/LayerManager.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"
#include "game/model/BladeHandle.h"
#include "tests/support/ContentDir.h"

namespace hs::content {
namespace {

// The catalogue's templates as play builds them: no models, the stored bake left to first use.
class SwordSetLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<CatalogueData> catalogue = LoadCatalogue(testing::TestContentDir() / "data" / "catalogue.json");
    ASSERT_TRUE(catalogue) << catalogue.error();
    Result<std::vector<BakedSwordSet>> read =
        LoadBakedSwordSets(testing::TestContentDir() / kBakedSwordSetsFile);
    ASSERT_TRUE(read) << read.error();
    stored = std::move(*read);
    templates = scene.CreateGameObject("Templates");
    templates->SetActive(false);
    SetGameLayers(*scene.CreateGameObject("LayerManager")->AddComponent<LayerManager>());
    resources = scene.CreateGameObject("ResourceManager")->AddComponent<ResourceManager>();
    // Creates the items under the templates object. The next call goes through the resources to
    // give them their sword set parts, so the order can't be swapped.
    BuildCatalogue(*catalogue, *resources, templates->transform());
    Result<Transform*> built =
        BuildSwordSetTemplates(*resources, templates->transform(), SwordModels::WhenLoaded);
    ASSERT_TRUE(built) << built.error();
    // The parent of the built models; its child count shows the tests when models have been made.
    models = *built;
  }

  std::vector<SwordSet*> SwordSets() const {
    std::vector<SwordSet*> out;
    for (ItemData* item : resources->itemList_swordSet.AllItemDatas())
      out.push_back(item->GetComponent<SwordSet>());
    return out;
  }

  // Matches by uniqueIndex, not by position. If nothing matches, the test is marked as failed and
  // the first entry is returned just to have something to refer to, so the stored list must not be
  // empty.
  const BakedSwordSet& StoredFor(const SwordSet& swordSet) const {
    const int index = swordSet.GetComponent<ItemData>()->uniqueIndex;
    for (const BakedSwordSet& s : stored)
      if (s.uniqueIndex == index) return s;
    ADD_FAILURE() << "no stored bake for sword set " << index;
    return stored.front();
  }

  Scene scene;
  GameObject* templates = nullptr;
  ResourceManager* resources = nullptr;
  Transform* models = nullptr;
  std::vector<BakedSwordSet> stored;
};

TEST_F(SwordSetLoadTest, StartBuildsNoModelOrPieceAndFirstUseLoadsJustThatSwordSet) {
  ASSERT_TRUE(LoadBakedSwordSets(*resources, models, stored));
  const std::vector<SwordSet*> swordSets = SwordSets();
  // The exact number in the shipped catalogue, which has to be changed here when a sword set is
  // added or removed.
  ASSERT_EQ(swordSets.size(), 13u);
  for (const SwordSet* s : swordSets) {
    EXPECT_TRUE(s->IsLoadDeferred());
    EXPECT_FALSE(s->bladeFBX);
    EXPECT_FALSE(s->IsBakeCompleted());
    EXPECT_FALSE(s->IsAnswerLineEmpty());  // read from the stored bake, not the missing line
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the name begins with the prefix.
    EXPECT_EQ(s->gameObject()->name().rfind(SwordSet::kBakedNamePrefix, 0), 0u);
  }
  // Taken once the bake is attached and before any use, so later growth is due to EnsureLoaded
  // alone.
  const int modelsAtStart = models->childCount();

  SwordSet* shown = swordSets[3];
  shown->EnsureLoaded();
  EXPECT_FALSE(shown->IsLoadDeferred());
  ASSERT_TRUE(shown->IsBakeCompleted());
  EXPECT_EQ(models->childCount(), modelsAtStart + 3);  // blade, mold and cutting part
  const SwordSetBakeData loaded = shown->BakedData();
  const SwordSetBakeData& expected = StoredFor(*shown).data;
  EXPECT_EQ(loaded.blade.randomPosOnBlade, expected.blade.randomPosOnBlade);
  EXPECT_EQ(loaded.blade.handlePointLocalEuler, expected.blade.handlePointLocalEuler);
  EXPECT_EQ(loaded.answerLine, expected.answerLine);
  EXPECT_EQ(loaded.answerLineLocalPosition, expected.answerLineLocalPosition);
  EXPECT_EQ(shown->bladeMold->meshRend->sharedMaterials().size(), 2u);
  // Only the sword set that was used may have changed; the other twelve must still be waiting.
  for (const SwordSet* s : swordSets) EXPECT_EQ(s->IsLoadDeferred(), s != shown);

  // A second use finds it loaded: still one of each piece, no second set of models.
  shown->EnsureLoaded();
  EXPECT_EQ(shown->transform()->childCount(), 3);
  EXPECT_EQ(models->childCount(), modelsAtStart + 3);
  // Copying a loaded template must carry over its finished state and its answer line, so the copy
  // needs no loading of its own.
  SwordSet* copy = Instantiate(shown, nullptr);
  EXPECT_FALSE(copy->IsLoadDeferred());
  EXPECT_TRUE(copy->IsBakeCompleted());
  EXPECT_EQ(copy->LineRendOnMold_answer()->positions(), expected.answerLine);
}

TEST_F(SwordSetLoadTest, HandleModelsAreBuiltOnFirstCopy) {
  const std::vector<ItemData*> handles = resources->itemList_bladeHandle.AllItemDatas();
  ASSERT_FALSE(handles.empty());
  for (const ItemData* item : handles) {
    EXPECT_TRUE(item->GetComponent<BladeHandle>()->IsModelDeferred());
    EXPECT_EQ(item->GetComponent<MeshFilter>(), nullptr);
  }
  const BladeHandle* handle = handles[1]->GetComponent<BladeHandle>();
  // Called twice on purpose: the second call must find the model there, or the object would end up
  // with two mesh filters.
  handle->EnsureLoaded();
  handle->EnsureLoaded();
  EXPECT_FALSE(handle->IsModelDeferred());
  EXPECT_EQ(handle->gameObject()->GetComponents<MeshFilter>().size(), 1u);
  const MeshFilter* filter = handle->GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(filter->sharedMesh(), nullptr);
  EXPECT_EQ(filter->sharedMesh()->subMeshCount(), 3);  // grip, guard, pommel
  ASSERT_NE(handle->MeshRend(), nullptr);
  EXPECT_EQ(handle->MeshRend()->sharedMaterials().size(), 3u);
  // Loading the second handle must leave the first one waiting.
  EXPECT_TRUE(handles[0]->GetComponent<BladeHandle>()->IsModelDeferred());
}

// The same template the bake itself leaves, whether loaded at start or on first use.
TEST_F(SwordSetLoadTest, LoadedOnFirstUseMatchesTheBakedTemplate) {
  // Bakes all the sword sets again from the content, apart from the stored file, to have something
  // independent to compare with.
  Result<std::vector<BakedSwordSet>> fresh = BakeEverySwordSet(testing::TestContentDir());
  ASSERT_TRUE(fresh) << fresh.error();
  ASSERT_TRUE(LoadBakedSwordSets(*resources, models, stored));
  std::vector<BakedSwordSet> reloaded;
  for (SwordSet* s : SwordSets()) {
    s->EnsureLoaded();
    // BakedData gives only the baked values, so the index comes from the item and the model digest
    // from the stored entry.
    reloaded.push_back({s->GetComponent<ItemData>()->uniqueIndex, StoredFor(*s).modelDigest, s->BakedData()});
  }
  // An empty optional means that no difference was found.
  EXPECT_EQ(FirstDifference(reloaded, *fresh), std::nullopt);
}

TEST_F(SwordSetLoadTest, RefusesAMissingStaleOrEmptyBakeAtStart) {
  // Each change spoils the third entry, and the error must be raised when the bake is attached,
  // before any sword set is used.
  const struct {
    const char* what;
    void (*change)(std::vector<BakedSwordSet>&);
    const char* message;
  } cases[] = {
      {"missing", [](std::vector<BakedSwordSet>& s) { s.erase(s.begin() + 2); },
       "sword set 2 has no stored bake (run `hearthsmith bake`)"},
      {"stale", [](std::vector<BakedSwordSet>& s) { s[2].modelDigest ^= 1; },
       "sword set 2: the models changed since the bake"},
      {"empty answer line", [](std::vector<BakedSwordSet>& s) { s[2].data.answerLine.clear(); },
       "sword set 2 has an answer line with no points"},
  };
  for (const auto& c : cases) {
    std::vector<BakedSwordSet> bad = stored;
    // The changes pick an entry by position while the messages name it by uniqueIndex. This makes
    // sure that both mean the same sword set.
    ASSERT_EQ(bad[2].uniqueIndex, 2);
    c.change(bad);
    Result<void> loaded = LoadBakedSwordSets(*resources, models, bad);
    ASSERT_FALSE(loaded) << c.what;
    EXPECT_NE(loaded.error().find(c.message), std::string::npos) << c.what << ": " << loaded.error();
  }
}

}  // namespace
}  // namespace hs::content
