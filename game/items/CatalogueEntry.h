#pragma once
// What the content says about an item beyond its ItemData: the name players see, its colours and,
// for a sword set, its paired ore and handle and its nation. Sits on the item's template next to
// ItemData; the sword, handle and ore models are built from it.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/items/ItemEnums.h"

namespace hs {

class CatalogueEntry final : public ComponentT<CatalogueEntry> {
 public:
  std::string displayName;
  Color color;        // blade metal, handle grip, ore colour
  Color accentColor;  // guard, pommel or vein

  // Sword sets only.
  int pairedOreUniqueIndex = -1;
  int pairedBladeHandleUniqueIndex = -1;
  NationName nationName = NationName::None;
};

}  // namespace hs
