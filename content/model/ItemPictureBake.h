#pragma once
// Renders the item pictures (ItemPictures.h) from the items' own models: a blade with its paired
// handle, a handle, an ore lump in its colour, each lit by the forge room's warm light on a
// transparent background and written as a PNG. Part of `hearthsmith bake`, which gives it a GL
// backend; the pictures are stored with the content, and `bake --check` leaves them out, since
// software GL may draw slightly different pixels on another machine.
//
//   GlBackend gl;   // with an offscreen window open
//   Result<int> written = BakeItemPictures(contentDir, gl);

#include <filesystem>

#include "engine/core/Result.h"

namespace hs {
class RenderBackend;
}

namespace hs::content {

// The number of pictures written; an error names a bad catalogue, model or file.
Result<int> BakeItemPictures(const std::filesystem::path& contentDir, RenderBackend& backend);

}  // namespace hs::content
