/*
 * Checks what happens to item pictures that are missing, damaged or changed on disk. Each test
 * works on its own copy of the content, so it can spoil a file and build the whole game scene from
 * that copy. Faults present before the build must make BuildGameScene fail with an error naming
 * the picture. A picture spoiled after a good build must instead cost only itself: it shows empty
 * and logs an error, while another in the same atlas still appears.
 */
#include "content/model/ItemPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "content/GameScene.h"
#include "content/model/PictureManifest.h"
#include "engine/render/Screenshot.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"
#include "tests/support/ContentDir.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

namespace hs::content {
namespace {

// The shipped content copied aside, with one item picture replaced.
class ItemPicturesTest : public testing::SceneFixture {
 protected:
  // The copy goes into dir_, a member and therefore ready before this body runs. Both parts are
  // needed, as the scene is built from this directory alone.
  ItemPicturesTest() {
    for (const char* part : {"data", "baked"})
      std::filesystem::copy(testing::TestContentDir() / part, dir() / part,
                            std::filesystem::copy_options::recursive);
  }

  std::filesystem::path Picture(const std::string& name) const { return dir() / kItemPicturesDir / name; }
  const std::filesystem::path& dir() const { return dir_.path(); }

 private:
  testing::TempDir dir_{"hs-item-pictures"};
};

constexpr const char* kReplaced = "SwordSet_1.png";

// Binary mode keeps the bytes as they are on every platform, which the damage cases rely on. A
// file that can't be opened gives an empty string.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One way to spoil the picture file and a fragment of the error it must cause. The label also
// becomes the test's name, so it may hold only letters, digits and underscores.
struct BadPicture {
  const char* what;
  void (*replace)(const std::filesystem::path& file);
  const char* message;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside BadPicture.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadPicture& c, std::ostream* out) { *out << c.what; }

class ItemPicturesRefusedTest : public ItemPicturesTest, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(ItemPicturesRefusedTest, StopsTheGameNamingTheFile) {
  // Has to come before the build, since the pictures are checked while the scene is being built.
  GetParam().replace(Picture(kReplaced));
  Result<GameSceneHandles> built = BuildGameScene(scene, dir());
  ASSERT_FALSE(built);
  EXPECT_NE(built.error().find(kReplaced), std::string::npos) << built.error();
  EXPECT_NE(built.error().find(GetParam().message), std::string::npos) << built.error();
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ItemPicturesRefusedTest,
    ::testing::Values(
        BadPicture{"missing", [](const std::filesystem::path& f) { std::filesystem::remove(f); },
                   "run `hearthsmith bake`"},
        BadPicture{"not_a_png", [](const std::filesystem::path& f) { std::ofstream(f) << "a picture"; },
                   "not a readable image"},
        BadPicture{"a_directory",
                   [](const std::filesystem::path& f) {
                     // The file must go first: create_directory doesn't replace a file that
                     // already has the name.
                     std::filesystem::remove(f);
                     std::filesystem::create_directory(f);
                   },
                   "not a readable image"},
        // A sound header over a body cut short, or damaged in one byte: found whole at start.
        BadPicture{"cut_short",
                   [](const std::filesystem::path& f) {
                     // Read in full before the stream below is opened, because opening it empties
                     // the file.
                     const std::string bytes = FileBytes(f);
                     std::ofstream(f, std::ios::binary | std::ios::trunc)
                         << bytes.substr(0, bytes.size() / 2);
                   },
                   "damaged"},
        BadPicture{"one_byte_changed",
                   [](const std::filesystem::path& f) {
                     std::string bytes = FileBytes(f);
                     // Flips a single bit three quarters of the way in, at byte 750 of a 1000-byte
                     // file. The length stays the same, so a check of size alone would miss it.
                     bytes[bytes.size() * 3 / 4] ^= 0x10;
                     std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
                   },
                   "damaged: its checksum does not match the bake's"},
        BadPicture{"not_in_the_manifest",
                   [](const std::filesystem::path& f) {
                     const std::filesystem::path manifest = f.parent_path() / kPictureManifestFile;
                     std::string text = FileBytes(manifest);
                     // The space before and the newline after the name make it match as a whole
                     // field at the end of a line, not as part of a longer name.
                     const size_t at = text.find(" " + f.filename().string() + "\n");
                     // Goes back to the end of the previous line and one further. On the first
                     // line rfind finds nothing and returns npos, and adding 1 wraps that to 0,
                     // the start of the text.
                     const size_t start = text.rfind('\n', at) + 1;
                     text.erase(start, text.find('\n', at) + 1 - start);
                     std::ofstream(manifest, std::ios::trunc) << text;
                   },
                   "not in"},
        BadPicture{"wrong_size",
                   [](const std::filesystem::path& f) {
                     // A sound image of 65,536 opaque white bytes before packing. The manifest
                     // isn't updated to match, yet the error has to be about the size.
                     ASSERT_TRUE(SavePng(f.string(), 128, 128, std::vector<uint8_t>(128 * 128 * 4, 255)));
                   },
                   "128x128 pixels, item pictures are 256 square"}),
    [](const ::testing::TestParamInfo<BadPicture>& info) { return std::string(info.param.what); });

// The alpha over the item's picture in the atlas, added up.
uint64_t TotalAlpha(const ItemData& item) {
  // Turns the sprite's texture coordinates, fractions of the atlas, into texel ranges with the
  // upper end left out: 0.25 to 0.5 of a 1024-wide atlas covers columns 256 to 511. Four bytes
  // make a texel and the alpha is the last, hence the + 3. Asking for the pixels is what makes the
  // atlas decode its pictures.
  const Sprite& sprite = *item.repSpr;
  const Texture& atlas = *sprite.texture;
  const auto texel = [&](float uv, int extent) { return static_cast<int>(uv * static_cast<float>(extent)); };
  uint64_t total = 0;
  for (int y = texel(sprite.uvMin.y, atlas.height()); y < texel(sprite.uvMax.y, atlas.height()); ++y)
    for (int x = texel(sprite.uvMin.x, atlas.width()); x < texel(sprite.uvMax.x, atlas.width()); ++x)
      total += atlas.pixels()[static_cast<size_t>((y * atlas.width() + x) * 4 + 3)];
  return total;
}

// The pictures are checked whole at start but decoded only when first shown; one that changed on
// disk since the start (and no longer decodes) shows empty, with an error naming it.
TEST_F(ItemPicturesTest, PicturesDecodeWhenFirstReadAndOneBrokenSinceShowsEmptyWithAnError) {
  Result<GameSceneHandles> built = BuildGameScene(scene, dir());
  ASSERT_TRUE(built) << built.error();
  const std::string bytes = FileBytes(Picture(kReplaced));
  // Done only after the build has accepted the picture. The bytes were read beforehand, as opening
  // the stream empties the file.
  std::ofstream(Picture(kReplaced), std::ios::binary | std::ios::trunc) << bytes.substr(0, 64);
  const ResourceManager* resources = scene.FindObjectOfType<ResourceManager>();
  ASSERT_TRUE(resources);
  const ItemData *broken = nullptr, *whole = nullptr;
  for (const ItemData* item : resources->AllItemDatas())
    (ItemPictureFileName(*item) == kReplaced ? broken : whole) = item;
  ASSERT_TRUE(broken && whole);
  ASSERT_EQ(broken->repSpr->texture, whole->repSpr->texture) << "one atlas";
  // This and the check of the log must stay ahead of TotalAlpha, which reads the pixels and so
  // starts the decoding.
  EXPECT_FALSE(broken->repSpr->texture->pixelsMade()) << "nothing decoded before it is shown";
  EXPECT_FALSE(log.Contains(LogLevel::Error, kReplaced));

  EXPECT_EQ(TotalAlpha(*broken), 0u);
  EXPECT_GT(TotalAlpha(*whole), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, kReplaced));
}

}  // namespace
}  // namespace hs::content
