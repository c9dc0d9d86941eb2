/*
 * Takes the current mission from the MissionManager and passes its three items through one helper,
 * which fills a label and a swatch for each.
 */
#include "game/ui/MissionPopUpView.h"

#include "engine/core/GameObject.h"
#include "game/items/CatalogueEntry.h"
#include "game/items/MissionManager.h"

namespace hs {
namespace {

void Show(const ItemData* item, Text* label, Image* swatch) {
  // A null item and an item without a CatalogueEntry look alike: "Any" on a grey-brown swatch.
  // With no mission, all three rows read so.
  const CatalogueEntry* entry = item ? item->GetComponent<CatalogueEntry>() : nullptr;
  if (label) label->text = entry ? entry->displayName : "Any";
  if (swatch) {
    swatch->color = entry ? entry->color : Color::Hex(0x8a7a6a);
    swatch->color.a = 1.f;
  }
}

}  // namespace

void MissionPopUpView::Refresh() {
  const MissionManager* missions = MissionManager::Instance();
  const MissionTarget* target = missions ? missions->nowMissionTarget() : nullptr;
  Show(target ? target->swordSet.Get() : nullptr, swordSetText.Get(), swordSetSwatch.Get());
  Show(target ? target->ore.Get() : nullptr, oreText.Get(), oreSwatch.Get());
  Show(target ? target->bladeHandle.Get() : nullptr, bladeHandleText.Get(), bladeHandleSwatch.Get());
}

}  // namespace hs
