/*
 * Checks how the item catalogue and the level cycle are read from JSON: the shipped files must
 * load with what the game needs, and spoiled ones must be refused with a short error naming the
 * file, the entry and the field. Many refusals start from ValidCatalogue(), change one thing and
 * pass the text to ParseCatalogue, so they mean something only while that document is itself
 * accepted. The Load functions are used where the path or the disk matters. The last test writes
 * both files to a temporary directory and has LoadItemContent check one against the other before
 * anything is applied.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "content/items/CatalogueLoader.h"
#include "content/items/ContentJson.h"
#include "content/items/ItemContent.h"
#include "content/items/LevelCycleLoader.h"
#include "engine/core/Scene.h"
#include "game/items/ResourceManager.h"
#include "tests/support/ContentDir.h"

namespace hs {
namespace {

using nlohmann::json;

std::filesystem::path ContentData() { return testing::TestContentDir() / "data"; }

TEST(ShippedContentTest, CatalogueLoadsWithTheNeededItems) {
  Result<CatalogueData> catalogue = LoadCatalogue(ContentData() / "catalogue.json");
  ASSERT_TRUE(catalogue.ok()) << catalogue.error();
  auto count = [](const std::vector<CatalogueItem>& items, ItemGrade grade) {
    return std::count_if(items.begin(), items.end(), [&](const auto& i) { return i.grade == grade; });
  };
  // Lower bounds, so more items can be added to the catalogue without touching the test, while
  // removing too many fails it.
  EXPECT_GE(count(catalogue->swordSets, ItemGrade::Normal), 5);
  EXPECT_GE(count(catalogue->swordSets, ItemGrade::Unique), 3);
  EXPECT_GE(count(catalogue->swordSets, ItemGrade::Special), 2);
  std::set<NationName> bonusNations;
  for (const auto& s : catalogue->swordSets)
    if (s.grade == ItemGrade::Bonus) bonusNations.insert(s.nation);
  // The set drops repeats: two bonus swords of one nation pass, but a fourth nation or a lost one
  // fails.
  EXPECT_EQ(bonusNations, (std::set{NationName::France, NationName::Japan, NationName::Turkey}));
  for (const auto* list : {&catalogue->bladeHandles, &catalogue->ores}) {
    EXPECT_GE(count(*list, ItemGrade::Normal), 5);
    EXPECT_GE(count(*list, ItemGrade::Unique), 3);
  }
  auto ownedHandle = std::find_if(catalogue->bladeHandles.begin(), catalogue->bladeHandles.end(),
                                  [](const auto& h) { return h.defaultPurchased; });
  EXPECT_NE(ownedHandle, catalogue->bladeHandles.end()) << "the first mission picks an owned handle";
  EXPECT_EQ(catalogue->coin.type, ItemType::Coin);
}

TEST(ShippedContentTest, LevelCycleHasTenSlotsWithSpecialBonusAndGifts) {
  Result<std::vector<LevelProgressPlan>> slots = LoadLevelCycle(ContentData() / "levels.json");
  ASSERT_TRUE(slots.ok()) << slots.error();
  ASSERT_EQ(slots->size(), 10u);
  std::set<LevelType> types;
  int gifts = 0;
  for (size_t i = 0; i < slots->size(); ++i) {
    // A slot's index has to equal its place in the list, counted from 0, so the ten slots run from
    // 0 to 9.
    EXPECT_EQ((*slots)[i].index, static_cast<int>(i));
    types.insert((*slots)[i].levelType);
    // The flag adds 1 when set and 0 when not, which makes the sum a count of slots that offer a
    // gift.
    gifts += (*slots)[i].useAfterPopUp_giftBox;
  }
  // Three different types among the ten slots, however they are ordered or repeated.
  EXPECT_EQ(types.size(), 3u);
  EXPECT_GT(gifts, 0);
}

// The accepted document that the tests below spoil. They address entries by position, so the order
// matters: the bonus sword is swordSets[2], though its uniqueIndex is 5, and the Unique handle is
// bladeHandles[1]. Two Normal swords are just enough, since turning one into a Special is refused
// with "need at least 2". Each sword is paired with ore 0 and handle 1, which both exist in the
// lists.
json ValidCatalogue() {
  auto item = [](int i, const char* grade) {
    return json{{"uniqueIndex", i}, {"grade", grade}, {"name", "n"}, {"color", "#102030"}};
  };
  json sword0 = item(0, "Normal"), sword1 = item(1, "Normal"), bonus = item(5, "Bonus");
  for (json* s : {&sword0, &sword1, &bonus}) {
    (*s)["pairedOre"] = 0;
    (*s)["pairedHandle"] = 1;
  }
  // Set before the swords are copied into the returned document. A bonus sword without a nation is
  // refused, as a case below shows.
  bonus["nation"] = "Japan";
  return json{{"swordSets", {sword0, sword1, bonus}},
              {"bladeHandles", {item(0, "Normal"), item(1, "Unique")}},
              {"ores", {item(0, "Normal")}},
              {"wrongOre", {{"name", "Slag"}, {"color", "#000000"}}},
              {"coin", {{"name", "Coin"}, {"color", "#FFD000"}, {"amount", 1}}}};
}

TEST(CatalogueValidationTest, ValidFileLoads) {
  Result<CatalogueData> catalogue = ParseCatalogue(ValidCatalogue().dump(), "catalogue.json");
  ASSERT_TRUE(catalogue.ok()) << catalogue.error();
  EXPECT_EQ(catalogue->swordSets[2].nation, NationName::Japan);
  // No item in the document gives an accent colour, so the main colour has to be taken in its
  // place.
  EXPECT_EQ(catalogue->swordSets[0].accentColor, catalogue->swordSets[0].color) << "accent defaults";
}

TEST(CatalogueValidationTest, ErrorsNameFileEntryAndField) {
  // One fault: a label for failure output, the edit that makes it, and a fragment the error must
  // contain.
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* message;
  };
  // Entries are named by list position from 0, not by uniqueIndex: the bonus sword with index 5 is
  // reported as swordSets[2]. For a repeated index the later entry gets the blame and the earlier
  // one is mentioned, so giving swordSets[1] index 0 points back to swordSets[0]. The pairing case
  // asks for ore 9 while the only ore has index 0.
  const Case cases[] = {
      {"missing name", [](json& j) { j["ores"][0].erase("name"); },
       "catalogue.json: ores[0]: field \"name\": missing"},
      {"bad grade", [](json& j) { j["swordSets"][1]["grade"] = "Legendary"; },
       "catalogue.json: swordSets[1]: field \"grade\": expected one of"},
      {"negative price", [](json& j) { j["bladeHandles"][0]["price"] = -5; },
       "bladeHandles[0]: field \"price\": expected an integer of at least 0"},
      {"colour", [](json& j) { j["ores"][0]["color"] = "red"; },
       "ores[0]: field \"color\": expected \"#RRGGBB\""},
      {"misspelt field", [](json& j) { j["ores"][0]["prize"] = 10; },
       "ores[0]: field \"prize\": unknown field"},
      {"duplicate index", [](json& j) { j["swordSets"][1]["uniqueIndex"] = 0; },
       "swordSets[1]: field \"uniqueIndex\": 0 is already used by swordSets[0]"},
      {"unpaired ore", [](json& j) { j["swordSets"][0]["pairedOre"] = 9; },
       "swordSets[0]: field \"pairedOre\": no ore has uniqueIndex 9"},
      {"bonus without nation", [](json& j) { j["swordSets"][2].erase("nation"); },
       "swordSets[2]: field \"nation\""},
      {"special handle", [](json& j) { j["bladeHandles"][1]["grade"] = "Special"; },
       "bladeHandles[1]: field \"grade\": handles and ores are Normal or Unique"},
      {"no coin", [](json& j) { j.erase("coin"); }, "catalogue: field \"coin\": missing"},
      {"coin amount", [](json& j) { j["coin"]["amount"] = 0; }, "coin: field \"amount\""},
      {"list is not a list", [](json& j) { j["ores"] = 3; }, "field \"ores\": expected a list"},
      {"too few sword sets", [](json& j) { j["swordSets"][1]["grade"] = "Special"; },
       "field \"swordSets\": the first missions need at least 2"},
  };
  for (const Case& c : cases) {
    // A new copy for each case, so exactly one fault is present when the text is parsed.
    json j = ValidCatalogue();
    c.spoil(j);
    Result<CatalogueData> catalogue = ParseCatalogue(j.dump(), "catalogue.json");
    ASSERT_FALSE(catalogue.ok()) << c.what;
    EXPECT_NE(catalogue.error().find(c.message), std::string::npos) << c.what << ": " << catalogue.error();
  }
}

// Faults that only raw text can carry, or whose values are too big to quote: each gets its own
// message, short whatever the size of the document.
TEST(CatalogueValidationTest, BadDocumentsAreRefusedWithShortMessages) {
  const std::string valid = ValidCatalogue().dump();
  // Puts the name through the JSON library, which adds any quoting and escapes it needs, so the
  // length of the name is the only thing that can be at fault.
  auto withOre = [&](const std::string& name) {
    json j = ValidCatalogue();
    j["ores"][0]["name"] = name;
    return j.dump();
  };
  // Arrays inside arrays, 200,000 characters in all. It is built as text and spliced in below, so
  // the test itself never holds a JSON value that deep.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // 1 << 20 is 1,048,576 characters, the figure the error for the long name has to quote.
  const std::string megabyte(1 << 20, 'x');
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // Written as text because a parsed object keeps one value per key and so can't carry a
  // duplicate. In the first case substr(1) drops the opening brace of the valid document, which
  // leaves its own "coin" as the second one in the same object.
  const Case cases[] = {
      {"duplicate top-level key", "{\"coin\": {}, " + valid.substr(1),
       "catalogue.json: field \"coin\": appears twice in one object"},
      {"duplicate key in an entry", R"({"ores": [{"name": "a", "name": "b"}]})",
       "catalogue.json: ores[0]: field \"name\": appears twice"},
      {"value nested 100,000 deep", "{\"ores\": [{\"name\": " + deep + "}]}",
       "catalogue.json: ores[0].name"
       "[0][0]"},
      {"1 MB name", withOre(megabyte), "ores[0]: field \"name\": longer than 48 characters (1048576)"},
      {"name just too long", withOre(std::string(49, 'n')), "longer than 48 characters (49)"},
      {"1 MB unknown field", "{\"" + megabyte + "\": 1}", "unknown field"},
      {"1 MB unterminated string", "{\"ores\": \"" + megabyte, "catalogue.json: not valid JSON"},
      {"long garbage in a number field", R"({"ores": [{"uniqueIndex": 1)" + megabyte + "}]}",
       "not valid JSON"},
  };
  for (const Case& c : cases) {
    Result<CatalogueData> catalogue = ParseCatalogue(c.text, "catalogue.json");
    ASSERT_FALSE(catalogue.ok()) << c.what;
    EXPECT_NE(catalogue.error().find(c.message), std::string::npos) << c.what << ": " << catalogue.error();
    // The limit that catches an error echoing its input: a quoted megabyte name, key or broken
    // string would go far past 800 bytes.
    EXPECT_LT(catalogue.error().size(), 800u) << c.what;
  }
  // The nested document again, now for the other half of its message: the case above looks for the
  // path, this one for the limit that was passed.
  Result<CatalogueData> nested = ParseCatalogue("{\"ores\": [{\"name\": " + deep + "}]}", "catalogue.json");
  EXPECT_NE(nested.error().find("nested deeper than 64 levels"), std::string::npos) << nested.error();
  // Together with the refused name of 49 this pins the limit from both sides.
  EXPECT_TRUE(ParseCatalogue(withOre(std::string(48, 'n')), "catalogue.json").ok()) << "48 is allowed";
  EXPECT_TRUE(ParseCatalogue(withOre("Épée d'Or ✦ 日本刀"), "catalogue.json").ok())
      << "counted in characters";
}

TEST(CatalogueValidationTest, ADirectoryInPlaceOfTheFileIsNamed) {
  // mkdtemp replaces the six X's in place with a unique ending, so it needs a writable buffer, and
  // the string holds the real path afterwards.
  std::string dir = (std::filesystem::temp_directory_path() / "hs-content-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::filesystem::path file = std::filesystem::path(dir) / "catalogue.json";
  // The directory takes the very name of the catalogue, so the path exists and a check for
  // existence alone would let it through.
  std::filesystem::create_directory(file);
  Result<CatalogueData> catalogue = LoadCatalogue(file);
  // Removed before the assertions, because a failing ASSERT returns at once and would leave the
  // directory behind. The result is already held in memory.
  std::filesystem::remove_all(dir);
  ASSERT_FALSE(catalogue.ok());
  EXPECT_EQ(catalogue.error(), file.string() + ": is a directory, not a content file");
}

// Two failures with different wording: a path that can't be read, and text that was read but ends
// in the middle of a list.
TEST(CatalogueValidationTest, UnreadableFilesNameThePath) {
  Result<CatalogueData> missing = LoadCatalogue("/nonexistent/catalogue.json");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("/nonexistent/catalogue.json: cannot read"), std::string::npos);
  Result<CatalogueData> broken = ParseCatalogue("{\"ores\": [", "catalogue.json");
  ASSERT_FALSE(broken.ok());
  EXPECT_NE(broken.error().find("catalogue.json: not valid JSON"), std::string::npos);
}

TEST(LevelCycleValidationTest, ErrorsNameFileEntryAndField) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The misspelt "slot" has to be reported as an unknown field under its own name, which points at
  // the typing error. Faults of the whole document are placed at "levels", those of one entry at
  // its position, so the bad type in the second slot is found at slots[1].
  const Case cases[] = {
      {R"({"slots": []})", "levels.json: levels: field \"slots\": expected a list of at least one"},
      {R"({"slot": [{"levelType": "StandardStage"}]})", "field \"slot\": unknown field"},
      {R"({"slots": [{"levelType": "StandardStage"}, {"levelType": "Boss"}]})",
       "levels.json: slots[1]: field \"levelType\": expected one of"},
      {R"({"slots": [{"levelType": "BonusStage", "giftBox": "yes"}]})",
       "slots[0]: field \"giftBox\": expected true or false"},
      {R"({"slots": [{}]})", "slots[0]: field \"levelType\": missing"},
      {R"([{"levelType": "StandardStage"}])", "levels.json: levels: expected an object"},
  };
  for (const Case& c : cases) {
    Result<std::vector<LevelProgressPlan>> slots = ParseLevelCycle(c.json, "levels.json");
    ASSERT_FALSE(slots.ok()) << c.json;
    EXPECT_NE(slots.error().find(c.message), std::string::npos) << slots.error();
  }
}

// Lists the game builds an object per entry for have an upper bound, refused naming file and field
// (a cycle of a million slots once took the HUD 107 s for 200 frames).
TEST(ContentSizeTest, ListsPastTheirBoundAreRefusedNamingFileAndField) {
  json slots = json::array();
  // The <= makes one slot too many: counting from 0 to 100 inclusive gives the 101 that the
  // message quotes.
  for (size_t i = 0; i <= kMaxLevelSlots; ++i) slots.push_back({{"levelType", "StandardStage"}});
  Result<std::vector<LevelProgressPlan>> cycle =
      ParseLevelCycle(json{{"slots", slots}}.dump(), "levels.json");
  ASSERT_FALSE(cycle.ok());
  EXPECT_NE(cycle.error().find("levels.json: levels: field \"slots\": holds 101 slots, at most 100"),
            std::string::npos)
      << cycle.error();
  // Taking one slot away leaves exactly 100, so the same document must now be accepted and only
  // the count can have been the reason.
  slots.erase(slots.end() - 1);
  EXPECT_TRUE(ParseLevelCycle(json{{"slots", slots}}.dump(), "levels.json").ok()) << "100 are allowed";

  for (const char* list : {"swordSets", "bladeHandles", "ores"}) {
    // Pads the list with copies of its first entry up to 41; the ores, for instance, start with 1
    // and gain 40. The copies share a uniqueIndex too, yet the error has to speak of the size.
    json catalogue = ValidCatalogue();
    while (catalogue[list].size() <= kMaxItemsPerList) catalogue[list].push_back(catalogue[list][0]);
    Result<CatalogueData> parsed = ParseCatalogue(catalogue.dump(), "catalogue.json");
    ASSERT_FALSE(parsed.ok()) << list;
    EXPECT_NE(parsed.error().find(std::string("catalogue.json: catalogue: field \"") + list +
                                  "\": holds 41 items, at most 40"),
              std::string::npos)
        << parsed.error();
  }
}

// Both files are fine alone, but the cycle asks for a grade the catalogue lacks.
TEST(ItemContentTest, SlotsNeedSwordSetsOfTheirGrade) {
  std::string dir = (std::filesystem::temp_directory_path() / "hs-content-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  // LoadItemContent is given the content root and looks for both files in its "data" directory.
  const std::filesystem::path data = std::filesystem::path(dir) / "data";
  std::filesystem::create_directory(data);
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the loader reads it.
  std::ofstream(data / "catalogue.json") << ValidCatalogue().dump();
  std::ofstream(data / "levels.json")
      << R"({"slots": [{"levelType": "BonusStage"}, {"levelType": "SpecialStage"}]})";
  Scene scene;
  auto* resources = scene.CreateGameObject("R")->AddComponent<ResourceManager>();
  auto* bar = scene.CreateGameObject("B")->AddComponent<LevelProgressBar>();
  Result<void> loaded = LoadItemContent(dir, *resources, *bar, nullptr);
  std::filesystem::remove_all(dir);
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error().find("levels.json: slots[1]: field \"levelType\": SpecialStage needs a "
                                "Special sword set"),
            std::string::npos)
      << loaded.error();
  // Both targets started empty and must still be: the two files have to be checked against each
  // other before either one is applied.
  EXPECT_TRUE(bar->levelProgressPlans.empty()) << "nothing applied from a bad pair of files";
  EXPECT_TRUE(resources->AllItemDatas().empty());
}

}  // namespace
}  // namespace hs
