/*
 * Turns baked PNGs into the sprites that items show. Loading reads and checks a picture per item,
 * packs them under their file names, then looks each one up by the same name to set `repSpr`.
 * Sprites are handed out only after the whole pack succeeds, so a bad file leaves the items as
 * they were.
 */
#include "content/model/ItemPictures.h"

#include "engine/canvas/SpriteAtlas.h"
#include "engine/core/Assert.h"
#include "engine/render/Screenshot.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"

namespace hs::content {
namespace {

// Holds 49 pictures of 256 pixels with their gutters.
constexpr int kAtlasSize = 2048;

}  // namespace

std::string ItemPictureFileName(const ItemData& item) {
  return std::string(ToString(item.itemType)) + "_" + std::to_string(item.uniqueIndex) + ".png";
}

Result<void> LoadItemPictures(const std::filesystem::path& contentDir, ResourceManager& resources) {
  const ItemDataList items = resources.AllItemDatas();
  std::vector<SpriteAtlas::Source> sources;
  for (const ItemData* item : items) {
    const std::filesystem::path file = contentDir / kItemPicturesDir / ItemPictureFileName(*item);
    Result<PngPixels> png = LoadPng(file.string());
    if (!png) return Error{png.error() + " (run `hearthsmith bake` to render the item pictures)"};
    if (png->width != kItemPictureSize || png->height != kItemPictureSize)
      return Error{file.string() + ": " + std::to_string(png->width) + "x" + std::to_string(png->height) +
                   " pixels, item pictures are " + std::to_string(kItemPictureSize) + " square"};
    PixelImage image(png->width, png->height);
    image.rgba = std::move(png->rgba);
    sources.push_back({ItemPictureFileName(*item), std::move(image)});
  }
  // Seven 256-pixel pictures take 1792 of the 2048 pixels across; an eighth would leave no room
  // for gutters.
  Result<SpriteAtlas> atlas = SpriteAtlas::Pack(std::move(sources), kAtlasSize, "item pictures");
  if (!atlas) return Error{atlas.error()};
  // The lookup is dereferenced unchecked because every name asked for here was packed from this
  // same list above.
  for (ItemData* item : items) item->repSpr = *atlas->Get(ItemPictureFileName(*item));
  // Done last, so the shared atlas's sprite replaces anything the loop may have set on the coin.
  if (ItemData* coin = resources.itemData_coin.Get()) coin->repSpr = *SpriteAtlas::Shared().Get("coin");
  return {};
}

Result<void> BuildItemPictures(GameBuild& build) {
  ResourceManager* resources = build.scene.FindObjectOfType<ResourceManager>();
  HS_ASSERT(resources, "the catalogue's builder makes the ResourceManager first");
  return LoadItemPictures(build.contentDir, *resources);
}

}  // namespace hs::content
