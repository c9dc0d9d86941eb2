/*
 * Checks that FindSingleton caches the live component it finds, looks again once that one is
 * destroyed, and logs an error and returns null when there is none.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/common/Singleton.h"

namespace hs {
namespace {

class Manager final : public ComponentT<Manager> {};

TEST(SingletonTest, CachedAndFoundAgainAfterReplacement) {
  Scene scene;
  auto* first = scene.CreateGameObject("Manager")->AddComponent<Manager>();
  Ref<Manager> cache;
  EXPECT_EQ(FindSingleton(cache), first);
  EXPECT_EQ(cache.Get(), first);
  // The object dies inside this call, leaving the cache with a dead component that the next lookup
  // has to replace.
  DestroyImmediate(first->gameObject());
  auto* replacement = scene.CreateGameObject("Manager 2")->AddComponent<Manager>();
  EXPECT_EQ(FindSingleton(cache), replacement);
}

TEST(SingletonTest, NoneLiveLogsAndAnswersNothing) {
  LogCapture log;
  Scene scene;
  Ref<Manager> cache;
  EXPECT_EQ(FindSingleton(cache), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "싱글톤 예외발생"));
}

}  // namespace
}  // namespace hs
