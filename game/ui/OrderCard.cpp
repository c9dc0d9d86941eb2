/*
 * Copies the current mission's order onto the card. Each refresh writes all the fields, with empty
 * values for missing parts, so nothing of an earlier order stays on show.
 */
#include "game/ui/OrderCard.h"

#include <string>

#include "engine/canvas/Font.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLayout.h"
#include "game/items/CatalogueEntry.h"
#include "game/items/MissionManager.h"

namespace hs {
namespace {

void ShowPicture(const Ref<Image>& image, const ItemData* item) {
  if (Image* i = image.Get()) {
    i->sprite = item ? item->repSpr : nullptr;
    // White leaves the picture's own colours untouched, and zero alpha hides the image while there
    // is no item.
    i->color = item ? Color::White() : Color(1.f, 1.f, 1.f, 0.f);
  }
}

const CatalogueEntry* EntryOf(const ItemData* item) {
  return item ? item->GetComponent<CatalogueEntry>() : nullptr;
}

}  // namespace

void OrderCard::Refresh() {
  const MissionManager* missions = MissionManager::Instance();
  const MissionTarget* target = missions ? missions->nowMissionTarget() : nullptr;
  const ItemData* sword = target ? target->swordSet.Get() : nullptr;
  const ItemData* ore = target ? target->ore.Get() : nullptr;
  ShowPicture(swordImg, sword);
  ShowPicture(handleImg, target ? target->bladeHandle.Get() : nullptr);
  if (Image* swatch = oreSwatch.Get()) {
    const CatalogueEntry* entry = EntryOf(ore);
    swatch->color = entry ? entry->color : Color(1.f, 1.f, 1.f, 0.f);
  }
  if (Text* name = nameText.Get()) {
    const CatalogueEntry* entry = EntryOf(sword);
    name->text = entry ? entry->displayName : "";
    // Worked out after the text is set, so the size fits the new name within the label's present
    // width.
    name->fontSize = OneLineFontSize(Font::DefaultText(), name->text, name->rectTransform()->rect().width(),
                                     nameMaxFontSize, nameMinFontSize);
  }
}

}  // namespace hs
