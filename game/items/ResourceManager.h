#pragma once
// The catalogue: the three item lists, the coin item, the wrong-colour ore and the piñata plans,
// with the queries the lists, missions and rewards ask.
//
//   ResourceManager* resources = ResourceManager::Instance();
//   ItemDataList owned = resources->GetItemDatas(ItemType::Ore, ItemGrade::Normal,
//                                                ItemOwnStatus::OnlyOwned);
//   ItemData* coin = resources->ItemData_Coin(30);   // the one coin record, now worth 30
//
// Content fills the lists before the object is activated; Awake then makes the items bought by
// default owned (again at every start, so they stay owned). Queries return new lists in catalogue
// order; the pointers are valid while the catalogue's templates live.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "game/items/ItemList.h"
#include "game/items/PinataPlan.h"

namespace hs {

class ResourceManager final : public ComponentT<ResourceManager> {
 public:
  // Unlike the other managers it reports its absence with its own line.
  static ResourceManager* Instance();

  // Content.
  ItemList itemList_swordSet;
  ItemList itemList_ore;
  ItemList itemList_bladeHandle;
  Ref<ItemData> itemData_coin;
  Ref<GameObject> wrongOreTemplate;
  std::vector<PinataPlan> pinataPlans;
  std::vector<Ref<GameObject>> dummyTemplates;           // the wielding step's training dummies
  Ref<GameObject> bladeAnimFormatTemplate;               // the rig that holds the sword in the wielding steps
  Ref<GameObject> bladeAuraTemplate;                     // the aura a coated blade wears
  std::vector<Ref<GameObject>> dirtyObjectTemplateList;  // lumps on a freshly poured blade
  std::shared_ptr<Material> mat_swordAnswer;             // the answer line on the mold
  std::shared_ptr<Material> mat_swordInside;             // a baked mold's cavity faces
  std::shared_ptr<Material> mat_swordOutside;            // a baked mold's outside and the cutting part
  std::shared_ptr<Material> mat_swordLineForUser;        // the glowing line the laser cuts

  void Awake() override;

  // The list of `type`, its group of `grade`, filtered by ownership. Coin: empty.
  ItemDataList GetItemDatas(ItemType type, ItemGrade grade, ItemOwnStatus ownStatus) const;
  // Every item of every type and grade, in enum order; the coin item is not among them.
  ItemDataList AllItemDatas() const;
  const ItemList* GetItemList(ItemType type) const;

  static ItemData* GetItemData_FirstOfNotOwned(const ItemDataList* list);
  static ItemData* GetItemData_FirstOfNotCleared(const ItemDataList* list);
  static bool GetAllOwned(const ItemDataList& list);
  static bool GetAllCleared(const ItemDataList& list);

  const PinataPlan* GetPinataPlan(NationName nation) const;
  // One shared record: the last call decides the amount.
  ItemData* ItemData_Coin(int coinAmount);

  // A sword set's paired ore and handle, looked up by the unique index its entry names.
  ItemData* PairedOre(const ItemData& swordSet) const;
  ItemData* PairedBladeHandle(const ItemData& swordSet) const;

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("itemData_coin", itemData_coin);
    r("wrongOreTemplate", wrongOreTemplate);
    r.Records("pinataPlans", pinataPlans);
    r.NonEmpty("dummyTemplates", dummyTemplates);
    r("bladeAnimFormatTemplate", bladeAnimFormatTemplate);
    r("bladeAuraTemplate", bladeAuraTemplate);
    r("dirtyObjectTemplateList", dirtyObjectTemplateList);
  }
  void VisitRefs(RefVisitor& v) override {
    v(itemList_swordSet, itemList_ore, itemList_bladeHandle, itemData_coin, wrongOreTemplate, pinataPlans,
      dummyTemplates, bladeAnimFormatTemplate, bladeAuraTemplate, dirtyObjectTemplateList);
  }
};

}  // namespace hs
