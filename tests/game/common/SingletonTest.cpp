/*
 * Checks which component FindSingleton answers with as managers are destroyed, scenes change
 * places and objects are hidden, and what it logs when it finds none. Scenes are made inside each
 * test, since the answer depends on the active one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/common/Singleton.h"

namespace hs {
namespace {

class Manager final : public ComponentT<Manager> {};

// The first lookup fills the cache; once that manager is destroyed, the next lookup must notice
// and search again, or it would return a dangling pointer.
TEST(SingletonTest, CachedAndFoundAgainAfterReplacement) {
  Scene scene;
  auto* first = scene.CreateGameObject("Manager")->AddComponent<Manager>();
  EXPECT_EQ(FindSingleton<Manager>(), first);
  DestroyImmediate(first->gameObject());
  auto* replacement = scene.CreateGameObject("Manager 2")->AddComponent<Manager>();
  EXPECT_EQ(FindSingleton<Manager>(), replacement);
}

TEST(SingletonTest, AnswersWithTheActiveScenesOwnManager) {
  Scene first;
  auto* firstManager = first.CreateGameObject("Manager")->AddComponent<Manager>();
  EXPECT_EQ(FindSingleton<Manager>(), firstManager);
  {
    Scene second;  // made last, so active
    auto* secondManager = second.CreateGameObject("Manager")->AddComponent<Manager>();
    EXPECT_EQ(FindSingleton<Manager>(), secondManager);
    // Switching back and forth shows that a remembered answer belongs to its scene: one shared
    // cache would keep returning secondManager here.
    first.MakeActive();
    EXPECT_EQ(FindSingleton<Manager>(), firstManager);
    second.MakeActive();
    EXPECT_EQ(FindSingleton<Manager>(), secondManager);
  }
  // The second scene is gone: the first one answers again, from its own slot.
  EXPECT_EQ(FindSingleton<Manager>(), firstManager);
}

TEST(SingletonTest, NoneLiveLogsItsLineAndAnswersNothing) {
  struct Case {
    SingletonLookup how;
    const char* line;
  };
  // The three cases are the default line, a caller's own line, and null, which keeps the miss out
  // of the error log.
  for (const Case& c : {Case{{}, "싱글톤 예외발생"}, Case{{.missingLine = "own line"}, "own line"},
                        Case{{.missingLine = nullptr}, nullptr}}) {
    LogCapture log;
    Scene scene;
    EXPECT_EQ(FindSingleton<Manager>(c.how), nullptr);
    if (c.line)
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.line));
    else
      EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  }
}

TEST(SingletonTest, IncludeInactiveFindsAHiddenManager) {
  Scene scene;
  GameObject* object = scene.CreateGameObject("Manager");
  auto* manager = object->AddComponent<Manager>();
  object->SetActive(false);
  // The hidden manager counts as missing by default; the same object is found once inactive ones
  // are included.
  EXPECT_EQ(FindSingleton<Manager>({.missingLine = nullptr}), nullptr);
  EXPECT_EQ(FindSingleton<Manager>({.includeInactive = true}), manager);
}

}  // namespace
}  // namespace hs
