#pragma once
// The item catalogue as content data (content/data/catalogue.json), checked when it is loaded, and
// turned into item templates for the ResourceManager.
//
//   Result<CatalogueData> catalogue = LoadCatalogue(contentDir / "data/catalogue.json");
//   if (!catalogue) { Log::Error(catalogue.error()); return; }   // names file, entry and field
//   BuildCatalogue(*catalogue, *resources, contentRoot);   // before `resources` is activated
//
// File shape: {"swordSets": [...], "bladeHandles": [...], "ores": [...], "wrongOre": {...},
// "coin": {...}}. An item: uniqueIndex, grade (Normal, Unique; sword sets also Special, Bonus),
// name, color "#RRGGBB", optional accentColor, price (0), defaultPurchased (false). A sword set
// also names pairedOre and pairedHandle (unique indices that must exist) and a nation (None;
// required for Bonus). The coin has name, color and amount.
//
// Beyond field checks the loader refuses what would break play: two items of one type with the
// same uniqueIndex (they would share one stored record), and fewer than the two standard sword
// sets and handles and the one standard ore that the first missions need.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "game/items/ItemEnums.h"

namespace hs {

class GameObject;
class ResourceManager;
class Transform;

struct CatalogueItem {
  ItemType type = ItemType::SwordSet;
  ItemGrade grade = ItemGrade::Normal;
  int uniqueIndex = 0;
  std::string name;
  Color color;
  Color accentColor;
  int price = 0;
  bool defaultPurchased = false;
  int amount = 1;
  int pairedOre = -1;
  int pairedHandle = -1;
  NationName nation = NationName::None;
};

struct CatalogueData {
  std::vector<CatalogueItem> swordSets;
  std::vector<CatalogueItem> bladeHandles;
  std::vector<CatalogueItem> ores;
  CatalogueItem wrongOre;
  CatalogueItem coin;
};

Result<CatalogueData> LoadCatalogue(const std::filesystem::path& file);
// `fileName` is only used in messages.
Result<CatalogueData> ParseCatalogue(std::string_view json, const std::string& fileName);

// Creates an inactive "Catalogue" object under `parent` with one inactive template per item
// (ItemData and CatalogueEntry), and fills the manager's item lists, coin item and wrong ore.
GameObject* BuildCatalogue(const CatalogueData& catalogue, ResourceManager& resources,
                           Transform* parent = nullptr);

}  // namespace hs
