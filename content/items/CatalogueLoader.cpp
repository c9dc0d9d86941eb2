/*
 * Turns catalogue JSON into checked CatalogueData, then into inactive template objects that the
 * ResourceManager's lists refer to. Text and file input meet in CatalogueFromJson, which checks
 * the top-level shape, reads each entry through its own EntryReader and last runs the checks that
 * compare entries with one another. The first problem ends the load, so a caller gets a complete
 * catalogue or an Error. BuildCatalogue repeats none of these checks and expects data that has
 * passed them.
 */
#include "content/items/CatalogueLoader.h"

#include <map>

#include "content/items/ContentJson.h"
#include "engine/core/Scene.h"
#include "game/items/CatalogueEntry.h"
#include "game/items/ResourceManager.h"

namespace hs {
namespace {

using nlohmann::json;

// Ties a JSON list's name to the type of its entries and, through a member pointer, to the
// CatalogueData vector that receives them. The size check, the reading and the duplicate check all
// loop over this one table.
struct ListSection {
  const char* field;
  ItemType type;
  std::vector<CatalogueItem> CatalogueData::*items;
};
constexpr ListSection kSections[] = {
    {"swordSets", ItemType::SwordSet, &CatalogueData::swordSets},
    {"bladeHandles", ItemType::BladeHandle, &CatalogueData::bladeHandles},
    {"ores", ItemType::Ore, &CatalogueData::ores},
};

// Reads the fields without testing each one: a failed read leaves a default in the item, and the
// single ok() test at the end discards the item with the reader's error.
Result<CatalogueItem> ReadItem(const std::string& file, const std::string& entry, const json& object,
                               ItemType type) {
  EntryReader r(file, entry, object);
  CatalogueItem item;
  item.type = type;
  item.uniqueIndex = r.Int("uniqueIndex", std::nullopt, 0);
  item.grade = r.Enum<ItemGrade>("grade");
  item.name = r.String("name");
  item.color = r.ColorHex("color");
  // Falls back to the main colour, so "color" has to be read before this.
  item.accentColor = r.ColorHex("accentColor", item.color);
  item.price = r.Int("price", 0, 0);
  item.defaultPurchased = r.Bool("defaultPurchased", false);
  if (type == ItemType::SwordSet) {
    // Only a missing or negative index is caught here. Whether the ore and handle exist can't be
    // known until every list is read, so CheckWholeCatalogue looks them up.
    item.pairedOre = r.Int("pairedOre", std::nullopt, 0);
    item.pairedHandle = r.Int("pairedHandle", std::nullopt, 0);
    item.nation = r.Enum<NationName>("nation", NationName::None);
    if (item.grade == ItemGrade::Bonus && item.nation == NationName::None)
      r.Fail("nation", "a Bonus sword set needs a nation for its piñata");
    r.AllowOnly({"uniqueIndex", "grade", "name", "color", "accentColor", "price", "defaultPurchased",
                 "pairedOre", "pairedHandle", "nation"});
  } else {
    if (item.grade != ItemGrade::Normal && item.grade != ItemGrade::Unique)
      r.Fail("grade", "handles and ores are Normal or Unique");
    // A pairing or nation given on a handle or ore is refused here rather than ignored.
    r.AllowOnly({"uniqueIndex", "grade", "name", "color", "accentColor", "price", "defaultPurchased"});
  }
  if (!r.ok()) return r.error();
  return item;
}

// Reads an entry that stands alone instead of in a list. Its uniqueIndex, grade and price keep the
// CatalogueItem defaults, and naming one of them in the file is an error.
Result<CatalogueItem> ReadSingle(const std::string& file, const char* field, const json& object,
                                 ItemType type) {
  EntryReader r(file, field, object);
  CatalogueItem item;
  item.type = type;
  item.name = r.String("name");
  item.color = r.ColorHex("color");
  item.accentColor = r.ColorHex("accentColor", item.color);
  if (type == ItemType::Coin) {
    item.amount = r.Int("amount", 1, 1);
    r.AllowOnly({"name", "color", "accentColor", "amount"});
  } else {
    r.AllowOnly({"name", "color", "accentColor"});
  }
  if (!r.ok()) return r.error();
  return item;
}

// Names an entry by its zero-based place: section "ores" with i = 4 gives "ores[4]".
std::string EntryName(const char* section, size_t i) {
  return std::string(section) + "[" + std::to_string(i) + "]";
}

bool HasIndex(const std::vector<CatalogueItem>& items, int uniqueIndex) {
  for (const CatalogueItem& item : items)
    if (item.uniqueIndex == uniqueIndex) return true;
  return false;
}

// Special and Bonus items don't count: a list of Normal, Bonus and Unique gives 2.
size_t StandardCount(const std::vector<CatalogueItem>& items) {
  size_t n = 0;
  for (const CatalogueItem& item : items)
    n += item.grade == ItemGrade::Normal || item.grade == ItemGrade::Unique;
  return n;
}

// Checks what a single entry can't show. Duplicates are ruled out first, so by the time the pairs
// are looked up an index stands for one ore or one handle.
Result<void> CheckWholeCatalogue(const std::string& file, const CatalogueData& catalogue) {
  for (const ListSection& section : kSections) {
    // Starts empty for each section, so an ore and a handle may both use index 3 while two ores
    // may not. It maps an index to the position of its first holder.
    std::map<int, size_t> seen;
    const auto& items = catalogue.*section.items;
    for (size_t i = 0; i < items.size(); ++i) {
      // On a duplicate, emplace keeps the earlier entry. With ore indices 5, 7, 5 the third insert
      // fails and it->second is 0, so the message names ores[2] and ores[0].
      auto [it, fresh] = seen.emplace(items[i].uniqueIndex, i);
      if (!fresh)
        return Error{file + ": " + EntryName(section.field, i) + ": field \"uniqueIndex\": " +
                     std::to_string(items[i].uniqueIndex) + " is already used by " +
                     EntryName(section.field, it->second) + " (they would share one save record)"};
    }
  }
  for (size_t i = 0; i < catalogue.swordSets.size(); ++i) {
    const CatalogueItem& s = catalogue.swordSets[i];
    if (!HasIndex(catalogue.ores, s.pairedOre))
      return Error{file + ": " + EntryName("swordSets", i) + ": field \"pairedOre\": no ore has " +
                   "uniqueIndex " + std::to_string(s.pairedOre)};
    if (!HasIndex(catalogue.bladeHandles, s.pairedHandle))
      return Error{file + ": " + EntryName("swordSets", i) + ": field \"pairedHandle\": no " +
                   "handle has uniqueIndex " + std::to_string(s.pairedHandle)};
  }
  struct Need {
    const char* field;
    const std::vector<CatalogueItem>& items;
    size_t count;
  };
  // Two Normal sets and a Bonus one pass; one Normal and three Special fail, since only 1 of the 2
  // needed counts.
  for (const Need& need : {Need{"swordSets", catalogue.swordSets, 2},
                           Need{"bladeHandles", catalogue.bladeHandles, 2}, Need{"ores", catalogue.ores, 1}})
    if (StandardCount(need.items) < need.count)
      return Error{file + ": field \"" + need.field + "\": the first missions need at least " +
                   std::to_string(need.count) + " Normal or Unique items"};
  return {};
}

// Checks the shape of the whole document before reading an entry, since the reading loops index
// the fields without testing that they exist.
Result<CatalogueData> CatalogueFromJson(const json& root, const std::string& fileName) {
  EntryReader top(fileName, "catalogue", root);
  top.AllowOnly({"swordSets", "bladeHandles", "ores", "wrongOre", "coin"});
  for (const char* field : {"swordSets", "bladeHandles", "ores", "wrongOre", "coin"})
    if (top.ok() && !root.contains(field)) top.Fail(field, "missing");
  // ok() comes before each lookup because operator[] on a const json is undefined for a missing
  // key, and a missing field has already made the reader fail above.
  for (const ListSection& section : kSections)
    if (top.ok() && !root[section.field].is_array())
      top.Fail(section.field, "expected a list");
    else if (top.ok() && root[section.field].size() > kMaxItemsPerList)
      top.Fail(section.field, "holds " + std::to_string(root[section.field].size()) + " items, at most " +
                                  std::to_string(kMaxItemsPerList) + " are allowed");
  if (!top.ok()) return top.error();

  CatalogueData catalogue;
  for (const ListSection& section : kSections) {
    const json& list = root[section.field];
    for (size_t i = 0; i < list.size(); ++i) {
      Result<CatalogueItem> item = ReadItem(fileName, EntryName(section.field, i), list[i], section.type);
      // Returning at once, instead of skipping a bad entry, keeps items[i] equal to list[i].
      // CheckWholeCatalogue names entries by that position.
      if (!item) return Error{item.error()};
      (catalogue.*section.items).push_back(std::move(*item));
    }
  }
  Result<CatalogueItem> wrongOre = ReadSingle(fileName, "wrongOre", root["wrongOre"], ItemType::Ore);
  if (!wrongOre) return Error{wrongOre.error()};
  catalogue.wrongOre = std::move(*wrongOre);
  Result<CatalogueItem> coin = ReadSingle(fileName, "coin", root["coin"], ItemType::Coin);
  if (!coin) return Error{coin.error()};
  catalogue.coin = std::move(*coin);

  // Has to follow all the reading, as a sword set's pairs are searched for in the finished ore and
  // handle lists.
  if (Result<void> whole = CheckWholeCatalogue(fileName, catalogue); !whole) return Error{whole.error()};
  return catalogue;
}

}  // namespace

Result<CatalogueData> ParseCatalogue(std::string_view text, const std::string& fileName) {
  Result<json> root = ParseJsonText(text, fileName);
  if (!root) return Error{root.error()};
  return CatalogueFromJson(*root, fileName);
}

Result<CatalogueData> LoadCatalogue(const std::filesystem::path& file) {
  Result<json> root = ReadJsonFile(file);
  if (!root) return Error{root.error()};
  return CatalogueFromJson(*root, file.string());
}

namespace {

// With item data the object's name is the type, index and display name, so index 3 and "Copper"
// end in "_3 Copper". Without it the object takes the bare name and gets only a CatalogueEntry, as
// its index is just a default.
GameObject* MakeTemplate(const CatalogueItem& item, Transform* parent, bool withItemData) {
  std::string name =
      std::string(ToString(item.type)) + "_" + std::to_string(item.uniqueIndex) + " " + item.name;
  GameObject* object = NewGameObject(withItemData ? name : item.name, parent);
  // Switched off before the components are added, so that Awake doesn't run on them while their
  // fields still hold defaults.
  object->SetActive(false);
  if (withItemData) {
    auto* data = object->AddComponent<ItemData>();
    data->itemType = item.type;
    data->itemGrade = item.grade;
    data->uniqueIndex = item.uniqueIndex;
    data->isDefaultPurchased = item.defaultPurchased;
    data->price = item.price;
    data->amount = item.amount;
  }
  auto* entry = object->AddComponent<CatalogueEntry>();
  entry->displayName = item.name;
  entry->color = item.color;
  entry->accentColor = item.accentColor;
  entry->pairedOreUniqueIndex = item.pairedOre;
  entry->pairedBladeHandleUniqueIndex = item.pairedHandle;
  entry->nationName = item.nation;
  return object;
}

ItemList MakeList(const std::vector<CatalogueItem>& items, Transform* parent) {
  ItemList list;
  // Makes a group for each grade up front, even if it stays empty. The loop below dereferences
  // GetItemDatasByGrade's result without a null test, so a grade with no group would break it.
  // Within a group, items keep their file order.
  for (ItemGrade grade : EnumValues<ItemGrade>()) list.itemDatasByGrades.push_back({grade, {}});
  for (const CatalogueItem& item : items)
    list.GetItemDatasByGrade(item.grade)
        ->itemDatas.push_back(MakeTemplate(item, parent, true)->GetComponent<ItemData>());
  return list;
}

}  // namespace

// Assigns over the manager's lists, so a second call replaces them and adds another "Catalogue"
// object. The lists refer to components on objects under the returned root, which must live as
// long as the lists are used.
GameObject* BuildCatalogue(const CatalogueData& catalogue, ResourceManager& resources, Transform* parent) {
  GameObject* root = NewGameObject("Catalogue", parent);
  root->SetActive(false);  // templates only; copies are made from them
  Transform* t = root->transform();
  resources.itemList_swordSet = MakeList(catalogue.swordSets, t);
  resources.itemList_bladeHandle = MakeList(catalogue.bladeHandles, t);
  resources.itemList_ore = MakeList(catalogue.ores, t);
  resources.itemData_coin = MakeTemplate(catalogue.coin, t, true)->GetComponent<ItemData>();
  resources.wrongOreTemplate = MakeTemplate(catalogue.wrongOre, t, false);
  return root;
}

}  // namespace hs
