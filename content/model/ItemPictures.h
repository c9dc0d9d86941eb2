#pragma once
// The item pictures: one PNG per catalogue item under content/baked/pictures, rendered from the
// item's own model by `hearthsmith bake` (ItemPictureBake.h) and shown on the item buttons. The game
// packs them into one atlas texture and gives each item its sprite (`ItemData.repSpr`); this needs
// no GL, so headless runs show the same pictures. Only the headers are read at start; the pictures
// are decoded when the atlas is first drawn (or its pixels read), so a run that never shows them
// never decodes them.
//
//   if (Result<void> r = LoadItemPictures(contentDir, *resources); !r) return r;   // names the file

#include <filesystem>
#include <string>

#include "content/common/GameBuild.h"
#include "engine/core/Result.h"

namespace hs {
class ItemData;
class ResourceManager;
}  // namespace hs

namespace hs::content {

inline constexpr int kItemPictureSize = 256;  // pixels, square
inline constexpr const char* kItemPicturesDir = "baked/pictures";

// "SwordSet_3.png": the item's type and unique index.
std::string ItemPictureFileName(const ItemData& item);

// Every sword set, handle and ore of the catalogue gets its picture; the coin item shows the coin
// sprite. A missing picture, one whose size or checksum is not the one in the bake's manifest
// (PictureManifest.h), one that is not a PNG or one of the wrong size is an error naming its file.
Result<void> LoadItemPictures(const std::filesystem::path& contentDir, ResourceManager& resources);
// As a content builder (see content/common/GameBuild.h); needs the catalogue.
Result<void> BuildItemPictures(GameBuild& build);

}  // namespace hs::content
