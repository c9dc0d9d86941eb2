/*
 * Supplies item tests with plain catalogue rows and a fixture that turns them into live scene
 * objects. Item and Sword build the rows and SmallCatalogue gathers them. A test may edit that
 * data before MakeCatalogue builds a ResourceManager from it. SetUp makes only the data and
 * mission managers, so a test calls MakeCatalogue before Find, and MakeCycle when it needs level
 * slots.
 */
#pragma once
// The base scene fixture with the item managers over a fresh in-memory save store, and a small catalogue
// built the way the content builds the real one.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "content/items/CatalogueLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/SaveStore.h"
#include "game/items/DataController.h"
#include "game/items/MissionManager.h"
#include "game/items/ResourceManager.h"
#include "game/ui/LevelProgressBar.h"
#include "tests/support/SceneFixture.h"

namespace hs::testing {

inline CatalogueItem Item(ItemType type, ItemGrade grade, int index, int price = 0,
                          bool defaultPurchased = false) {
  CatalogueItem item;
  item.type = type;
  item.grade = grade;
  item.uniqueIndex = index;
  item.name = std::string(ToString(type)) + std::to_string(index);
  item.price = price;
  item.defaultPurchased = defaultPurchased;
  return item;
}

inline CatalogueItem Sword(ItemGrade grade, int index, int ore, int handle, bool defaultPurchased = false) {
  // The explicit 0 for the price must stay: without it defaultPurchased would convert to a price
  // of 1 and the set would not be owned.
  CatalogueItem item = Item(ItemType::SwordSet, grade, index, 0, defaultPurchased);
  item.pairedOre = ore;
  item.pairedHandle = handle;
  return item;
}

// Standard sword sets 0-2 Normal and 3 Unique, Special 10-11, Bonus 20; handles and ores 0-2
// Normal (priced 100, 200, 300) and 3 Unique; sword set 0, handle 0 and ore 0 owned by default.
inline CatalogueData SmallCatalogue() {
  using enum ItemGrade;
  CatalogueData catalogue;
  // Sets 0 to 3 pair with the ore and handle of their own number. The Special and Bonus sets cross
  // over, as 11 does with ore 2 and handle 3, so a mixed-up pairing shows.
  catalogue.swordSets = {Sword(Normal, 0, 0, 0, true), Sword(Normal, 1, 1, 1),   Sword(Normal, 2, 2, 2),
                         Sword(Unique, 3, 3, 3),       Sword(Special, 10, 3, 1), Sword(Special, 11, 2, 3),
                         Sword(Bonus, 20, 1, 2)};
  // Handles and ores get the same rows, and the list's address decides the type. Indices therefore
  // repeat across types, and a lookup needs both type and index.
  for (auto* list : {&catalogue.bladeHandles, &catalogue.ores}) {
    ItemType type = list == &catalogue.ores ? ItemType::Ore : ItemType::BladeHandle;
    *list = {Item(type, Normal, 0, 100, true), Item(type, Normal, 1, 100), Item(type, Normal, 2, 300),
             Item(type, Unique, 3)};
  }
  // These two stay outside the lists. The wrong ore has the type and index of ore 0 and would
  // count as its duplicate inside them.
  catalogue.wrongOre = Item(ItemType::Ore, Normal, 0);
  catalogue.coin = Item(ItemType::Coin, Normal, 0);
  return catalogue;
}

class ItemsTest : public SceneFixture {
 protected:
  void SetUp() override {
    // The store and the seed are set before the managers exist, so nothing they read or draw while
    // being created depends on an earlier test.
    SaveStore::UseInMemory();
    Random::Seed(1);
    data = scene.CreateGameObject("Data")->AddComponent<DataController>();
    missions = scene.CreateGameObject("Missions")->AddComponent<MissionManager>();
  }
  void TearDown() override { SaveStore::UseInMemory(); }

  ResourceManager* MakeCatalogue(const CatalogueData& catalogue = SmallCatalogue()) {
    GameObject* holder = scene.CreateGameObject("Resources");
    holder->SetActive(false);  // lists are filled before Awake, as the content does
    auto* resources = holder->AddComponent<ResourceManager>();
    BuildCatalogue(catalogue, *resources);
    holder->SetActive(true);
    return resources;
  }

  // Slots are numbered from 0 in the order given. Their status keeps its default until a slot is
  // selected on the bar.
  LevelProgressBar* MakeCycle(std::initializer_list<LevelType> slots) {
    auto* bar = scene.CreateGameObject("LevelProgressBar")->AddComponent<LevelProgressBar>();
    int i = 0;
    for (LevelType type : slots) bar->levelProgressPlans.push_back({i++, type});
    return bar;
  }

  ItemData* Find(ItemType type, int uniqueIndex) {
    // Needs MakeCatalogue first, since the instance is used without a null check.
    return ResourceManager::Instance()->GetItemList(type)->GetItemData(uniqueIndex);
  }

  DataController* data = nullptr;
  MissionManager* missions = nullptr;
};

}  // namespace hs::testing
