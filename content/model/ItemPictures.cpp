#include "content/model/ItemPictures.h"

#include <algorithm>

#include "content/model/PictureManifest.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/render/RenderPreparations.h"
#include "engine/render/Screenshot.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"

namespace hs::content {
namespace {

// Holds 49 pictures of 256 pixels with their gutters.
constexpr int kAtlasSize = 2048;

// A file that was whole at start but does not decode (changed since) is shown transparent, loudly.
PixelImage DecodePicture(const std::filesystem::path& file) {
  PixelImage image(kItemPictureSize, kItemPictureSize);
  Result<PngPixels> png = LoadPng(file.string());
  if (!png)
    Log::Error("item picture ", png.error());
  else if (png->width != kItemPictureSize || png->height != kItemPictureSize)
    Log::Error("item picture ", file.string(), " changed size since the game started");
  else
    image.rgba = std::move(png->rgba);
  return image;
}

// The gauge pop-up shows a coin prize at its native size scaled six times, in a 256-unit place
// on its card: at the coin raster's own 128 pixels it overflowed the card. The picture keeps the
// raster, so it stays sharp at that scale.
constexpr float kGaugeCoinScale = 6.f;
constexpr float kGaugePictureSize = 256.f;

std::shared_ptr<const Sprite> CoinPicture() {
  auto picture = std::make_shared<Sprite>(**SpriteAtlas::Shared().Get("coin"));
  picture->size = Vector2(kGaugePictureSize / kGaugeCoinScale);
  return picture;
}

}  // namespace

std::string ItemPictureFileName(const ItemData& item) {
  return std::string(ToString(item.itemType)) + "_" + std::to_string(item.uniqueIndex) + ".png";
}

Result<void> LoadItemPictures(const std::filesystem::path& contentDir, ResourceManager& resources) {
  const ItemDataList items = resources.AllItemDatas();
  const std::filesystem::path dir = contentDir / kItemPicturesDir;
  Result<PictureManifest> manifest = ReadPictureManifest(dir);
  if (!manifest) return Error{manifest.error()};
  std::vector<SpriteAtlas::Source> sources;
  for (const ItemData* item : items) {
    const std::filesystem::path file = dir / ItemPictureFileName(*item);
    // The header is checked now; the pictures are decoded when the atlas is first drawn.
    Result<std::pair<int, int>> size = PngSize(file.string());
    if (!size) return Error{size.error() + " (run `hearthsmith bake` to render the item pictures)"};
    if (size->first != kItemPictureSize || size->second != kItemPictureSize)
      return Error{file.string() + ": " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                   " pixels, item pictures are " + std::to_string(kItemPictureSize) + " square"};
    // Whole files are checked against the bake's checksums; they are decoded later.
    if (Result<void> whole = CheckPicture(dir, ItemPictureFileName(*item), *manifest); !whole) return whole;
    sources.push_back({ItemPictureFileName(*item), kItemPictureSize, kItemPictureSize,
                       [file] { return DecodePicture(file); }});
  }
  Result<SpriteAtlas> atlas = SpriteAtlas::Pack(std::move(sources), kAtlasSize, "item pictures");
  if (!atlas) return Error{atlas.error()};
  for (ItemData* item : items) item->repSpr = *atlas->Get(ItemPictureFileName(*item));
  if (ItemData* coin = resources.itemData_coin.Get()) coin->repSpr = CoinPicture();
  return {};
}

Result<void> BuildItemPictures(GameBuild& build) {
  ResourceManager* resources = build.scene.FindObjectOfType<ResourceManager>();
  HS_ASSERT(resources, "the catalogue's builder makes the ResourceManager first");
  if (Result<void> loaded = LoadItemPictures(build.contentDir, *resources); !loaded) return loaded;
  // The pictures' atlas is decoded and uploaded in a fade, not in the item lists' first frame.
  std::vector<RenderPreparation> atlases;
  for (const ItemData* item : resources->AllItemDatas())
    if (item->repSpr && item->repSpr->texture &&
        std::none_of(atlases.begin(), atlases.end(),
                     [&](const RenderPreparation& p) { return p.texture == item->repSpr->texture; }))
      atlases.push_back({.texture = item->repSpr->texture});
  build.renderPreparations->Add([atlases] { return atlases; });
  return {};
}

}  // namespace hs::content
