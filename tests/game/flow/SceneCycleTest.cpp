/*
 * Runs the whole game scene through its cycle: Initialize, Main, StageSelect, InGame, LevelClear,
 * LevelClearAfter and back to Initialize. The tests step frames until a scene is reached, act
 * through the managers as a player's click would, and then read the current scene, the log lines
 * written on entering scenes, the analytics events and the state of the objects. Some scenes begin
 * and end inside a single frame, so the log is the record of what was entered, while SceneEquals
 * shows only where a frame stopped. Tests that compare entries after a click clear the log just
 * before it.
 */
#include "GameFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/forging/ToolsParent.h"
#include "game/items/DataController.h"
#include "game/items/ItemData.h"
#include "game/items/MissionManager.h"
#include "game/items/ResourceManager.h"
#include "game/model/BladeHandle.h"
#include "game/model/OreBowlInfo.h"
#include "game/model/SwordSet.h"
#include "game/ui/UIManager.h"
#include "tests/support/BotPlayer.h"

namespace hs {
namespace {

using testing::GameTest;

// SceneEntries returns whole log lines, so this has to match the game's message to the letter,
// including the Korean ending, which says that the scene was entered.
std::string Entered(SceneName name) { return std::string("step : ") + ToString(name) + "에 들어왔습니다"; }

TEST_F(GameTest, StartUpWalksToStageSelectAndWaitsForTheMission) {
  Frames(1);
  EXPECT_TRUE(game->SceneEquals(SceneName::Initialize));
  EXPECT_EQ(Application::targetFrameRate(), 300);
  EXPECT_EQ(game->scenePlans.size(), 6u);
  EXPECT_TRUE(AdMediation::Instance().initialized());
  EXPECT_EQ(AdMediation::Instance().userId(), DeviceUniqueIdentifier());
  EXPECT_TRUE(AdMediation::Instance().verbose());
  const AttributionSdk* attribution = scene.FindObjectOfType<AttributionSdk>();
  ASSERT_NE(attribution, nullptr);
  EXPECT_TRUE(attribution->started());
  const AttributionConfig& config = attribution->config();
  EXPECT_EQ(config.environment, AttributionConfig::Environment::Production);
  EXPECT_TRUE(config.allowSuppressLogLevel);
  EXPECT_EQ(config.logLevel, AttributionConfig::LogLevel::Info);
  EXPECT_TRUE(config.sendInBackground);
  ASSERT_FALSE(Analytics::Instance().events().empty());
  EXPECT_EQ(Analytics::Instance().events()[0].kind, AnalyticsEvent::Kind::GameStarted);
  EXPECT_FALSE(Analytics::Instance().debugOverlayShown());

  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  Frames(200);  // stays: only the mission pop-up moves on
  EXPECT_TRUE(game->SceneEquals(SceneName::StageSelect));
  const MissionPopUpData* popUp = MissionManager::Instance()->GetMissionPopUpData(LevelType::StandardStage);
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(popUp->missionPopUp->activeInHierarchy());
  // The log is not cleared here, so the list holds every entry since the scene was built; a
  // repeated or skipped scene would change it.
  EXPECT_EQ(SceneEntries(),
            (std::vector<std::string>{Entered(SceneName::Initialize), Entered(SceneName::Main),
                                      Entered(SceneName::StageSelect)}));
  const auto& events = Analytics::Instance().events();
  // The level's start is still the newest event after the 200 idle frames: waiting at the pop-up
  // reports nothing more.
  EXPECT_EQ(events.back().kind, AnalyticsEvent::Kind::LevelStarted);
  EXPECT_EQ(events.back().level, 1);
  EXPECT_EQ(events.back().attempt, 1);
  EXPECT_EQ(events.back().score, 100);
  EXPECT_FLOAT_EQ(UIManager::Instance()->blackPanel->color.a, 0.f);  // faded in
  EXPECT_FALSE(UIManager::Instance()->blackPanel->raycastTarget);
  EXPECT_EQ(UIManager::Instance()->stageAttemptText->text, "LEVEL 1");
}

// The pictures' atlas, the preview targets and the drops' field are made while the screen goes
// black, one a frame, all before the mission shows.
TEST_F(GameTest, TheLevelsFirstDrawingsArePreparedDuringTheFadeBeforeIt) {
  RenderSystem& render = scene.System<RenderSystem>();
  Frames(1);
  ASSERT_TRUE(game->SceneEquals(SceneName::Initialize));
  // Pending and finished work are added because the first frame may already have done some: 5
  // waiting and 1 done still make 6 queued.
  const size_t queued = render.pendingPreparations() + render.headlessBackend().counters().preparations;
  EXPECT_GE(queued, 6u) << "pictures, three preview targets, the drops' field and the combine plane";
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  EXPECT_EQ(render.pendingPreparations(), 0u);
  // The same total as after the first frame, so nothing was queued later and nothing was dropped.
  EXPECT_EQ(render.headlessBackend().counters().preparations, queued);
}

// Start-up builds no sword set's models; the level and the mission pop-up load the mission's.
TEST_F(GameTest, SwordSetsLoadWhenALevelFirstShowsThem) {
  const ResourceManager* resources = ResourceManager::Instance();
  ASSERT_NE(resources, nullptr);
  // Counts the sword sets in the resource list whose models are not loaded yet; it is called again
  // later to see how far loading went.
  const auto deferred = [&] {
    int count = 0;
    for (const ItemData* item : resources->itemList_swordSet.AllItemDatas())
      count += item->GetComponent<SwordSet>()->IsLoadDeferred() ? 1 : 0;
    return count;
  };
  // Read before any frame is stepped, so building the scene alone must leave every set deferred.
  EXPECT_EQ(deferred(), static_cast<int>(resources->itemList_swordSet.AllItemDatas().size()));
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  const SwordSet* working = StageManager::Instance()->nowSwordSet.Get();
  ASSERT_NE(working, nullptr);
  EXPECT_TRUE(working->IsBakeCompleted());
  EXPECT_FALSE(working->IsLoadDeferred());
  ASSERT_NE(working->LineRendOnMold_answer(), nullptr);
  EXPECT_GT(working->LineRendOnMold_answer()->positionCount(), 300);
  const ItemData* mission = MissionManager::Instance()->nowMissionTarget()->swordSet.Get();
  ASSERT_NE(mission, nullptr);
  EXPECT_FALSE(mission->GetComponent<SwordSet>()->IsLoadDeferred());
  // Some sets are still deferred at the pop-up: loading covers what is needed, not the whole list.
  EXPECT_GT(deferred(), 0);
  // The mission pop-up's preview fits the mission's handle: its model is built for the copy.
  const ItemData* handle = MissionManager::Instance()->nowMissionTarget()->bladeHandle.Get();
  ASSERT_NE(handle, nullptr);
  EXPECT_FALSE(handle->GetComponent<BladeHandle>()->IsModelDeferred());
  EXPECT_NE(handle->GetComponent<MeshFilter>(), nullptr);
}

// The next level's sword set is loaded and its trees built while the old level fades out, so the
// frame that builds the level copies them ready.
TEST_F(GameTest, TheMissionSwordSetIsReadyBeforeTheLevelIsBuilt) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  ItemData* next = nullptr;
  // Any set not loaded yet will do; the loop ends up with the last one. A set that is already
  // loaded would make the checks below pass without proving anything.
  for (ItemData* item : ResourceManager::Instance()->itemList_swordSet.AllItemDatas())
    if (item->GetComponent<SwordSet>()->IsLoadDeferred()) next = item;
  ASSERT_NE(next, nullptr);
  const SwordSet* swordSet = next->GetComponent<SwordSet>();
  // Swapped in before the old level starts to fade, because the preparation during that fade has
  // to see the new set.
  MissionManager::Instance()->nowMissionTarget()->swordSet = next;
  game->MakeScene(SceneName::Initialize);

  // True only when each non-convex collider under the set, inactive ones included, has its
  // triangle tree. Finding no such collider counts as not ready, so an unloaded set cannot pass
  // for a prepared one.
  const auto trianglesReady = [&] {
    const std::vector<MeshCollider*> colliders =
        next->gameObject()->GetComponentsInChildren<MeshCollider>(true);
    int triangleColliders = 0;
    for (const MeshCollider* collider : colliders)
      if (!collider->convex()) {
        ++triangleColliders;
        if (!collider->HasTriangleTree()) return false;
      }
    return triangleColliders > 0;
  };
  bool loadedBefore = false, treesBefore = false;
  for (int i = 0; i < 400 && !game->SceneEquals(SceneName::StageSelect); ++i) {
    // Both flags are read before the step. When the loop stops at StageSelect they therefore hold
    // the state just ahead of the frame that built the level, which is the moment under test; read
    // after the step, they could not tell early loading from loading during the build.
    loadedBefore = !swordSet->IsLoadDeferred();
    treesBefore = loadedBefore && trianglesReady();
    Frames(1);
  }
  ASSERT_TRUE(game->SceneEquals(SceneName::StageSelect));
  EXPECT_TRUE(loadedBefore);
  EXPECT_TRUE(treesBefore);
  const SwordSet* working = StageManager::Instance()->nowSwordSet.Get();
  ASSERT_NE(working, nullptr);
  EXPECT_TRUE(working->IsBakeCompleted());
  // The mission kept the chosen set through Initialize, so the set that was watched is the one the
  // level used.
  EXPECT_EQ(MissionManager::Instance()->nowMissionTarget()->swordSet.Get(), next);
}

TEST_F(GameTest, AcceptPlaysTheLevelAndReturnsToInitialize) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  Frames(60);
  log.Clear();
  MissionManager::Instance()->OnClickedMissionAccept();
  // No frame has run since the click: accepting changes the scene inside the call.
  EXPECT_TRUE(game->SceneEquals(SceneName::InGame));
  testing::BotPlayer bot(*this);  // plays the steps that need a finger
  ASSERT_TRUE(RunUntil(SceneName::LevelClearAfter, 4000));
  ASSERT_TRUE(RunUntil(SceneName::Initialize, 3000));  // the bot walks the pop-ups too
  // The log was cleared just before the click, so the list starts with InGame, and LevelClear
  // shows up here even though the test never waits for it.
  EXPECT_EQ(SceneEntries(),
            (std::vector<std::string>{Entered(SceneName::InGame), Entered(SceneName::LevelClear),
                                      Entered(SceneName::LevelClearAfter), Entered(SceneName::Initialize)}));
  EXPECT_TRUE(log.Contains("LevelClearAfter 발동되었습니다."));
  EXPECT_EQ(Analytics::Instance().events().back().kind, AnalyticsEvent::Kind::LevelCompleted);
  EXPECT_EQ(DataController::Instance()->StagePlayCount_LOCAL(), 1);
  // The next round shows level 2.
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  EXPECT_EQ(Analytics::Instance().events().back().level, 2);
}

TEST_F(GameTest, DenyGoesBackToInitializeWithoutPlaying) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  log.Clear();
  MissionManager::Instance()->OnClickedMissionDeny();
  // Denying also changes the scene at once, inside the call.
  EXPECT_TRUE(game->SceneEquals(SceneName::Initialize));
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  EXPECT_EQ(SceneEntries(),
            (std::vector<std::string>{Entered(SceneName::Initialize), Entered(SceneName::Main),
                                      Entered(SceneName::StageSelect)}));
  // A denied mission does not count as a play; an accepted and finished one raises the count to 1
  // in the test above.
  EXPECT_EQ(DataController::Instance()->StagePlayCount_LOCAL(), 0);
}

TEST_F(GameTest, InitializeEmptiesTheLevelContainers) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  StageManager* stage = StageManager::Instance();
  // One stray object goes into each container, since the two are checked differently: this one
  // must end up empty, while stageEnv is filled again by the next level and is searched by name.
  NewGameObject("leftover", stage->notImprotantEnv.Get());
  NewGameObject("old prop", stage->stageEnv.Get());
  MissionManager::Instance()->OnClickedMissionDeny();
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  EXPECT_EQ(stage->notImprotantEnv->childCount(), 0);
  EXPECT_EQ(stage->stageEnv->Find("old prop"), nullptr);
  // The new level's build put its own tool rig and ore bowl there.
  ASSERT_EQ(stage->stageEnv->childCount(), 2);
  // The order is part of the check: the tool rig is the first child and the ore bowl the second.
  EXPECT_EQ(stage->stageEnv->GetChild(0), stage->nowToolsParent->transform());
  EXPECT_EQ(stage->stageEnv->GetChild(1), stage->nowOreBowlInfo->transform());
}

TEST_F(GameTest, SameSceneChangeIsRefused) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  // A marker text: a refresh of the stage select screen would write the level's title over it.
  UIManager::Instance()->stageAttemptText->text = "untouched";
  log.Clear();
  game->MakeScene(SceneName::StageSelect);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "현재 스텝과 같은 스텝으로 이동하려는 시도"));
  EXPECT_FALSE(log.Contains("step : "));
  EXPECT_EQ(UIManager::Instance()->stageAttemptText->text, "untouched");  // no refresh either
}

TEST_F(GameTest, MainLastsLessThanAFrame) {
  bool sawMainBetweenFrames = false;
  for (int i = 0; i < 1000 && !game->SceneEquals(SceneName::StageSelect); ++i) {
    Frames(1);
    // Sampled after each step and kept once true, so a single frame that stopped in Main would
    // fail the test. The log entry below proves that Main was entered all the same.
    sawMainBetweenFrames |= game->SceneEquals(SceneName::Main);
  }
  ASSERT_TRUE(game->SceneEquals(SceneName::StageSelect));
  EXPECT_FALSE(sawMainBetweenFrames);
  const auto entries = SceneEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1], Entered(SceneName::Main));
  // Main's own panel was switched on and off again at once.
  const GameObject* mainPanel = game->GetScenePlan(SceneName::Main)->sceneObjects[1].Get();
  // The panel is found by its place in the plan's list, so its name is checked before its state is
  // trusted to mean anything.
  ASSERT_EQ(mainPanel->name(), "Panel : Main");
  EXPECT_FALSE(mainPanel->activeSelf());
}

TEST_F(GameTest, ScenesShowOnlyTheirObjects) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  const ScenePlan* plan = game->GetScenePlan(SceneName::StageSelect);
  for (const Ref<GameObject>& o : game->allSceneObjects().objects()) {
    // Works in both directions: a listed object must be on, and a registered object that the plan
    // does not list must be off.
    const bool listed =
        std::find(plan->sceneObjects.begin(), plan->sceneObjects.end(), o) != plan->sceneObjects.end();
    EXPECT_EQ(o->activeSelf(), listed) << o->name();
  }
  // The forge room is listed by every plan and registered once.
  const auto& all = game->allSceneObjects().objects();
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [](const Ref<GameObject>& o) { return o->name() == "Forge Room"; }),
            1);
}

TEST_F(GameTest, StageSelectWithoutASwordSetChoosesAMission) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  // The test sets no mission itself, so a target found here was chosen by the game on its way to
  // StageSelect.
  EXPECT_NE(MissionManager::Instance()->nowMissionTarget(), nullptr);
}

TEST(GameManagerStartUp, ChildWithoutAScenePlanIsSkippedWithAnError) {
  // Made before the scene, so that it hears the messages of the build as well.
  LogCapture capture;
  SaveStore::UseInMemory();
  Scene scene;
  testing::BuildTestGameScene(scene);
  GameManager* game = GameManager::Instance();
  NewGameObject("Stray", game->transform());
  game->RegisterScenePlans();
  // Still the six of start-up: the stray child adds no entry and does not keep its siblings from
  // being registered.
  EXPECT_EQ(game->scenePlans.size(), 6u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Stray에는 ScenePlan 이 없어서 등록할수 없습니다"));
}

TEST(GameManagerStatics, CalcVertivalFOV) {
  struct Case {
    float h, aspect, expected;
  };
  // The values follow 2 * atan(tan(h / 2) / aspect). For 90 degrees at 0.5625, tan 45 is 1, 1 /
  // 0.5625 is 1.778, its arc tangent is 60.64 degrees, and twice that is 121.28. A narrow screen
  // widens the vertical angle and a wide one shrinks it.
  const Case cases[] = {{90.f, 1.f, 90.f}, {90.f, 0.5625f, 121.28f}, {60.f, 2.f, 32.2f}};
  for (const Case& c : cases) EXPECT_NEAR(GameManager::CalcVertivalFOV(c.h, c.aspect), c.expected, 0.05f);
}

}  // namespace
}  // namespace hs

namespace hs {
namespace {

// The scene cycle awaits a manager's routine (the fade, the level); destroying that manager
// mid-wait stops its routine with it, and the cycle goes on from the next frame.
struct AwaitedManagerCase {
  const char* name;
  SceneName during;
  // The scene found when the frame is over, not the next one entered: Main and LevelClear lie
  // between these pairs and are passed within the frame.
  SceneName next;
  int frames;  // until the next scene: Initialize lets the old level go a frame before the next scene
};

class AwaitedManagerDestroyed : public testing::GameTest,
                                public ::testing::WithParamInterface<AwaitedManagerCase> {};

TEST_P(AwaitedManagerDestroyed, TheCycleGoesOn) {
  const AwaitedManagerCase& c = GetParam();
  GameObject* manager = nullptr;
  // The level's routine belongs to the stage manager and runs only once a mission is accepted; the
  // fade belongs to the UI manager and is already running after the first frame.
  if (c.during == SceneName::InGame) {
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    Frames(60);
    MissionManager::Instance()->OnClickedMissionAccept();
    manager = StageManager::Instance()->gameObject();
  } else {
    Frames(1);
    manager = UIManager::Instance()->gameObject();
  }
  Frames(5);  // well inside the one-second wait
  // Guards the case itself: if the scene had already moved on, the manager would be destroyed
  // outside the wait and the test would prove nothing.
  ASSERT_TRUE(game->SceneEquals(c.during));
  DestroyImmediate(manager);
  // With frames at 2, one frame still ends in the old scene and the second reaches the next. With
  // 1 nothing is stepped here, so the check below reads the scene straight after the destruction.
  Frames(c.frames - 1);
  EXPECT_TRUE(game->SceneEquals(c.during));
  Frames(1);
  EXPECT_TRUE(game->SceneEquals(c.next));
  Frames(200);  // and the cycle keeps running without the manager
}

const AwaitedManagerCase kAwaitedManagerCases[] = {
    {"UIManagerDuringTheInitializeFade", SceneName::Initialize, SceneName::StageSelect, 2},
    {"StageManagerDuringTheLevel", SceneName::InGame, SceneName::LevelClearAfter, 1},
};
// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Managers, AwaitedManagerDestroyed, ::testing::ValuesIn(kAwaitedManagerCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hs
