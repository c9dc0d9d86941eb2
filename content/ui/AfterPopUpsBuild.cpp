/*
 * Builds the after-level panels under the HUD and wires their buttons to the pop-up component on
 * each panel's root. The panel builders take the same path: NewPanel makes an inactive root with a
 * page list, the elements and click listeners are added, Page appends the steps' object lists, and
 * the root is set active last. BuildAfterPopUps runs them, hands the resulting components to the
 * AfterPopUpManager and then listens to the AdManager's success events. A video offer therefore
 * has two halves: the button calls an OnClickedBtn method, and the matching WhenSuccess method is
 * called by the event.
 */
#include "content/ui/AfterPopUpsBuild.h"

#include "content/common/SceneBuild.h"
#include "content/ui/HudSprites.h"
#include "content/ui/PopUpKit.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Scene.h"
#include "game/ui/SimpleUISystem.h"
#include "game/ui/AdManager.h"
#include "game/ui/AfterPopUpManager.h"
#include "game/ui/PreviewCameraManager.h"
#include "game/ui/RVButtonLook.h"
#include "game/ui/UIManager.h"

namespace hs::content {
namespace {

constexpr Color kAmber = Color::Hex(0xc8901a);

// A panel root, inactive while its elements are authored; Finish wakes it.
struct PanelBuild {
  GameObject* root;
  // The same component is given to the pop-up as simpleUISystem, so the pop-up works with the
  // pages that Page adds here.
  SimpleUISystem* pages;
  // VideoButton fills its two lists; a panel that has no video button, such as the level-clear
  // one, leaves them empty.
  RVButtonLook* videoLook;

  // Puts the pop-up component on the root next to the page list. The builders call it while the
  // root is inactive, so the component's fields can be filled before the panel is active.
  template <class P>
  P* Add() {
    return root->AddComponent<P>();
  }
  // Adds the object list of one step, where `step` is a value of the pop-up's own PopUpStepName. A
  // plan holds just the objects passed here, so shared ones such as the dim and the card must be
  // named again in each page that shows them.
  void Page(int step, std::vector<GameObject*> objects) {
    PopUpPlan plan;
    plan.stepIndex = step;
    for (GameObject* o : objects) plan.sceneObjects.push_back(o);
    pages->popUpPlans.push_back(std::move(plan));
  }
};

// Returns the panel still inactive; the caller must set its root active once pages, fields and
// listeners are in place. The root takes over the black panel's sibling index to get below it.
// Without a UIManager or a black panel it stays where NewPopUpPanel put it.
PanelBuild NewPanel(Transform* hud, const char* name) {
  GameObject* root = NewPopUpPanel(hud, name);
  root->SetActive(false);
  // Under the black fade panel, which covers everything.
  if (const UIManager* ui = hud->gameObject()->scene()->FindObjectOfType<UIManager>())
    if (const Image* black = ui->blackPanel.Get())
      root->transform()->SetSiblingIndex(black->transform()->GetSiblingIndex());
  // Added before the pop-up component, because the builders assign this pointer to the pop-up's
  // simpleUISystem right after Add.
  auto* pages = root->AddComponent<SimpleUISystem>();
  pages->popUpPlans.push_back({});  // step 0 shows nothing
  return {root, pages, root->AddComponent<RVButtonLook>()};
}

// A video button at the primary place, its spinner over the video badge.
Button* VideoButton(PanelBuild& panel, Transform* group, const char* label) {
  Button* button = PillButton(group, label, kPopUpVideo, kPrimaryButtonPosition, {600, 150}, "play");
  // Button and spinner are pushed together, so a button and its spinner have the same index in the
  // two lists. Keep the pushes paired.
  panel.videoLook->rvButtons.push_back(button);
  // 300 is half of the button's width of 600, so the spinner sits 82 units in from the right edge,
  // at x = 218. A different button width needs a different number here.
  panel.videoLook->loadingCircles.push_back(Spinner(button->transform(), {300 - 82, 0}, 64));
  return button;
}

// The group hangs on the panel and not on the card, so a page can list it apart from the card, and
// its buttons can sit below the card's edge.
Transform* CentreGroup(Transform* panel, const char* name) { return Group(panel, name); }

// One card serves both outcomes; what differs is the group of title and buttons beside it. The
// component gets the two badge sprites, one mark image per sword part and the coin label, so it
// can fill them in when the result is known.
AfterPopUp_SwordComparison* BuildComparison(Transform* hud, Camera* preview) {
  PanelBuild panel = NewPanel(hud, "AfterPopUp : SwordComparison");
  auto* comparison = panel.Add<AfterPopUp_SwordComparison>();
  comparison->simpleUISystem = panel.pages;
  comparison->spr_passed = HudSprites::CheckBadge();
  comparison->spr_notPassed = HudSprites::CrossBadge();
  Transform* p = panel.root->transform();

  // Made before the card and the groups, so that it lies behind them.
  GameObject* dim = Dim(p);
  // The elements go on the transform that Card returns, but the pages below list its parent.
  // Listing the returned transform instead would leave the card's outer object out of the page.
  Transform* card = Card(p, "Comparison Card", {0, 20}, {960, 1160});
  PreviewFrame(card, "Swords", {0, 240}, {800, 560}, preview);
  UiText("Yours", card, "YOURS", kPopUpCentre, {-200, -80}, {360, 60}, 40, TextAnchor::MiddleCenter,
         kPopUpMuted);
  UiText("Order", card, "ORDER", kPopUpCentre, {200, -80}, {360, 60}, 40, TextAnchor::MiddleCenter,
         kPopUpMuted);
  const std::pair<SwordComparisonItem, const char*> parts[] = {{SwordComparisonItem::Blade, "BLADE"},
                                                               {SwordComparisonItem::Ore, "ORE"},
                                                               {SwordComparisonItem::BladeHandle, "HANDLE"}};
  // The three columns stand at x = -300, 0 and 300. The labels are 280 wide, which leaves 20 units
  // between neighbours; a fourth part would need a smaller step, as the card ends at x = 480.
  float x = -300.f;
  for (const auto& [item, name] : parts) {
    UiText(name, card, name, kPopUpCentre, {x, -170}, {280, 60}, 42, TextAnchor::MiddleCenter, kPopUpInk);
    // Starts as a plain white square; the pass and fail badges were given to the component above,
    // and the entry below gives it this image to put them on.
    Image* mark = UiImage("Mark", card, "white", kPopUpCentre, {x, -265}, {96, 96});
    mark->raycastTarget = false;
    // Ties the part to its mark. The flag starts false, so no part counts as passed before the
    // component sets it.
    comparison->swordComparisonDatas.push_back({item, false, mark});
    x += 300.f;
  }
  UiImage("Coin", card, "coin", kPopUpCentre, {-120, -420}, {96, 96})->raycastTarget = false;
  comparison->rewardCoinText =
      UiText("Reward", card, "0", kPopUpCentre, {80, -420}, {260, 110}, 88, TextAnchor::MiddleLeft, kAmber);

  // Success and Failed use the same title height and the same button positions, so they would
  // cover each other if shown together. Each page lists one of them.
  Transform* success = CentreGroup(p, "Success");
  Title(success, "ORDER COMPLETE!", {0, 670});
  Button* claim = VideoButton(panel, success, "CLAIM");
  // The click goes to the pop-up and not straight to the reward, which hangs on the AdManager's
  // success event in BuildAfterPopUps.
  claim->onClick.AddListener(comparison, &AfterPopUp_SwordComparison::OnClickedBtn_AcceptRV_ClaimMoreCoin);
  TextButton(success, "No thanks", kNoThanksPosition)
      ->onClick.AddListener(comparison, &AfterPopUp_SwordComparison::OnClickedBtn_NoThanks_ClaimMoreCoin);

  Transform* failed = CentreGroup(p, "Failed");
  Title(failed, "WRONG SWORD!", {0, 670}, 64.f, Color::Hex(0xff8a6a));
  Button* skip = VideoButton(panel, failed, "SKIP LEVEL");
  skip->onClick.AddListener(comparison, &AfterPopUp_SwordComparison::OnClickedBtn_AcceptRV_MissionSkip);
  TextButton(failed, "No thanks", kNoThanksPosition)
      ->onClick.AddListener(comparison, &AfterPopUp_SwordComparison::OnClickedBtn_NoThanks_MissionSkip);

  using Step = AfterPopUp_SwordComparison::PopUpStepName;
  // Both pages share the dim and the card and differ in the last object alone.
  panel.Page(static_cast<int>(Step::SwordComparison_MissionSuccess),
             {dim, card->parent()->gameObject(), success->gameObject()});
  panel.Page(static_cast<int>(Step::SwordComparison_MissionFailed),
             {dim, card->parent()->gameObject(), failed->gameObject()});
  // Comes last, so the components find their pages, images and listeners in place when the panel
  // becomes active.
  panel.root->SetActive(true);
  return comparison;
}

// Makes the green button shared by the level-clear and gauge panels. `bind` is a plain function
// pointer that gets the target as a Component and casts it back, so `target` must be of exactly
// the type the caller's lambda casts to.
Transform* ContinueGroup(Transform* p, Component* target, void (*bind)(Button*, Component*)) {
  Transform* group = CentreGroup(p, "Continue");
  bind(PillButton(group, "CONTINUE", kPopUpGreen, kPrimaryButtonPosition, {600, 150}), target);
  return group;
}

// The simplest panel of the series: one page and one button, with no video offer. The description
// text starts empty and is handed to the component, as is the preview picture.
AfterPopUp_LevelClearReward* BuildLevelClearReward(Transform* hud, Camera* preview) {
  PanelBuild panel = NewPanel(hud, "AfterPopUp : LevelClearReward");
  auto* reward = panel.Add<AfterPopUp_LevelClearReward>();
  reward->simpleUISystem = panel.pages;
  Transform* p = panel.root->transform();
  GameObject* dim = Dim(p);
  // The title is a group of its own outside the card, so the page below has to list it too.
  Transform* title = CentreGroup(p, "Heading");
  Title(title, "LEVEL CLEAR!", {0, 670});
  Transform* card = Card(p, "Reward Card", {0, 20}, {900, 1060});
  reward->rewardTopDescText = UiText("Reward Text", card, "", kPopUpCentre, {0, 390}, {860, 200}, 70,
                                     TextAnchor::MiddleCenter, kPopUpInk);
  reward->rawImg_levelClear = PreviewFrame(card, "Reward", {0, -90}, {640, 620}, preview);
  // The lambda captures nothing, which lets it convert to the function pointer ContinueGroup
  // takes. The cast is valid because `reward` is the target passed beside it.
  Transform* cont = ContinueGroup(p, reward, [](Button* b, Component* c) {
    b->onClick.AddListener(static_cast<AfterPopUp_LevelClearReward*>(c),
                           &AfterPopUp_LevelClearReward::OnClickedBtn_Continue);
  });
  panel.Page(static_cast<int>(AfterPopUp_LevelClearReward::PopUpStepName::UnlockNewBlade),
             {dim, title->gameObject(), card->parent()->gameObject(), cont->gameObject()});
  panel.root->SetActive(true);
  return reward;
}

// The card with the preview and the gauge stays through three steps, while the button group
// changes: none, then Continue or the claim offer. Both groups put their main button at the same
// place, so no page may list both.
AfterPopUp_GaugeGet* BuildGauge(Transform* hud, Camera* preview) {
  PanelBuild panel = NewPanel(hud, "AfterPopUp : GaugeGet");
  auto* gauge = panel.Add<AfterPopUp_GaugeGet>();
  gauge->simpleUISystem = panel.pages;
  Transform* p = panel.root->transform();
  GameObject* dim = Dim(p);
  Transform* card = Card(p, "Gauge Card", {0, 20}, {900, 1160});
  UiText("Heading", card, "RARE REWARD", kPopUpCentre, {0, 480}, {800, 110}, 66, TextAnchor::MiddleCenter,
         kPopUpInk);
  // Square, as the preview camera's picture is: a wider frame cut its top and bottom off.
  gauge->rawImg_preview = PreviewFrame(card, "Preview", {0, 190}, {440, 440}, preview);

  RectTransform* bar = UiElement("Item Gauge", card, kPopUpCentre, {0, -200}, {256, 256});
  auto* gaugeBar = bar->gameObject()->AddComponent<SimpleGaugeBar>();
  // The picture's unfilled part is its dark silhouette; the fill reveals it in colour from below.
  Image* back = UiImage("Background", bar->transform(), "white", kPopUpCentre, {0, 0}, {256, 256},
                        Color::Hex(0x2a1c16, 0.5f));
  // Made after the background, with the same size and position, so that it covers the silhouette
  // exactly as it fills. Change the two sizes together.
  Image* fill = UiImage("Fill", bar->transform(), "white", kPopUpCentre, {0, 0}, {256, 256});
  back->raycastTarget = fill->raycastTarget = false;
  fill->type = Image::Type::Filled;
  fill->fillMethod = FillMethod::Vertical;
  gaugeBar->background = back;
  gaugeBar->fillRect = fill;
  gaugeBar->lerpSpeed = 1.f;  // the pop-up drives the value itself, frame by frame
  gauge->itemGaugeBar = gaugeBar;
  gauge->gaugePeroneText = UiText("Percent", card, "0%", kPopUpCentre, {0, -440}, {400, 110}, 84,
                                  TextAnchor::MiddleCenter, kAmber);

  Transform* cont = ContinueGroup(p, gauge, [](Button* b, Component* c) {
    b->onClick.AddListener(static_cast<AfterPopUp_GaugeGet*>(c), &AfterPopUp_GaugeGet::OnClickedBtn_Continue);
  });
  Transform* claim = CentreGroup(p, "Claim");
  Title(claim, "IT'S YOURS!", {0, 670});
  VideoButton(panel, claim, "CLAIM")->onClick.AddListener(gauge, &AfterPopUp_GaugeGet::OnClickedBtn_AcceptRV);
  TextButton(claim, "No thanks", kNoThanksPosition)
      ->onClick.AddListener(gauge, &AfterPopUp_GaugeGet::OnClickedBtn_NoThanks);

  using Step = AfterPopUp_GaugeGet::PopUpStepName;
  // Taken once because all three pages show the same card.
  GameObject* cardObject = card->parent()->gameObject();
  // Neither button group is listed here, so the player gets no button while the gauge step runs.
  panel.Page(static_cast<int>(Step::ItemGaugeUp), {dim, cardObject});
  panel.Page(static_cast<int>(Step::AwaitContinueBtn), {dim, cardObject, cont->gameObject()});
  panel.Page(static_cast<int>(Step::AwaitSuggestItemRVBtn), {dim, cardObject, claim->gameObject()});
  panel.root->SetActive(true);
  return gauge;
}

// One box: a closed gift, the best reward under a gold lid, or coins. Its looks pop in and out as
// the box opens.
GameObject* BuildGiftBoxTemplate(Transform* templates) {
  // Builds the pattern for one box. Three looks of 250 x 250 lie on the same spot, closed, won and
  // coins, and the GiftBoxBtn gets a pointer to each so that it can switch between them.
  GameObject* root = NewUiObject("Gift Box", templates);
  // Unlike the panel roots, the template is not set active again at the end.
  root->SetActive(false);
  auto* rect = root->GetComponent<RectTransform>();
  rect->SetAnchors(kPopUpCentre, kPopUpCentre);
  rect->SetSizeDelta({264, 264});
  // An image with alpha 0 that takes the clicks for the button. It fills the whole 264 x 264 box,
  // and the looks have their raycasts turned off below, so the clickable area does not change with
  // the look on show.
  auto* hit = root->AddComponent<Image>();
  hit->sprite = UiSprite("white");
  hit->color = Color(1, 1, 1, 0);
  auto* box = root->AddComponent<GiftBoxBtn>();
  auto* button = root->AddComponent<Button>();
  button->targetGraphic = hit;
  button->onClick.AddListener(box, &GiftBoxBtn::OnClickedBtn);
  Transform* t = root->transform();

  Image* closed = UiImage("Closed", t, "rounded", kPopUpCentre, {0, 0}, {250, 250}, Color::Hex(0xb5452f));
  UiImage("Ribbon V", closed->transform(), "white", kPopUpCentre, {0, 0}, {44, 250}, kPopUpGold);
  UiImage("Ribbon H", closed->transform(), "white", kPopUpCentre, {0, 30}, {250, 40}, kPopUpGold);
  UiImage("Bow", closed->transform(), "gift", kPopUpCentre, {0, 40}, {120, 120}, kPopUpCream);
  Image* win = UiImage("Opened Win", t, "rounded", kPopUpCentre, {0, 0}, {250, 250}, Color::Hex(0xffd76a));
  UiImage("Glow", win->transform(), "circle", kPopUpCentre, {0, 0}, {230, 230}, Color::Hex(0xfff3dc, 0.8f));
  Image* item = UiImage("Item", win->transform(), "white", kPopUpCentre, {0, 0}, {200, 200});
  // Keeps the proportions of a reward picture that is not square, instead of stretching it to 200
  // x 200.
  item->preserveAspect = true;
  Image* coins = UiImage("Opened Coins", t, "rounded", kPopUpCentre, {0, 0}, {250, 250}, kPopUpCard);
  UiImage("Coin", coins->transform(), "coin", kPopUpCentre, {0, 36}, {110, 110});
  Text* amount = UiText("Amount", coins->transform(), "0", kPopUpCentre, {0, -70}, {230, 80}, 64,
                        TextAnchor::MiddleCenter, kAmber);
  // Clears raycasts on the three looks and their direct children, so that none of them stands
  // before the hit image. Children without an Image, such as the amount text, are passed over.
  // Images nested deeper would not be reached.
  for (Image* look : {closed, win, coins}) {
    look->raycastTarget = false;
    for (Transform* child : look->transform()->children())
      if (auto* g = child->gameObject()->GetComponent<Image>()) g->raycastTarget = false;
    // The pop is on the look itself, so the ribbons, glow or coin under it scale along.
    AddPop(look->gameObject(), 0.3f);
  }
  box->parent_notOpened = closed;
  box->parent_openedWin = win;
  box->itemImg_openedWin = item;
  box->parent_openedNotWin = coins;
  box->rewardCoinAmountText_openedNotWin = amount;
  return root;
}

// Besides the panel, this makes the box template and the empty grid object in which the pop-up can
// place its boxes. The boxes themselves are not made here.
AfterPopUp_GiftBox* BuildGiftBox(Transform* hud, Transform* templates) {
  PanelBuild panel = NewPanel(hud, "AfterPopUp : GiftBox");
  auto* gift = panel.Add<AfterPopUp_GiftBox>();
  gift->simpleUISystem = panel.pages;
  gift->giftBoxBtnTemplate = BuildGiftBoxTemplate(templates);
  // Must be set before the key loop below, which makes one picture per key. The "+3 KEYS" label
  // further down is fixed text and does not follow this number.
  gift->initialKeyCount = 3;
  Transform* p = panel.root->transform();
  GameObject* dim = Dim(p);
  Transform* card = Card(p, "Gift Card", {0, 20}, {1000, 1240});
  // Clear of the glow below it, which pulses.
  UiText("Heading", card, "BEST PRIZE", kPopUpCentre, {-170, 540}, {420, 70}, 48, TextAnchor::MiddleCenter,
         kPopUpMuted);
  UiImage("Prize Glow", card, "circle", kPopUpCentre, {-170, 410}, {170, 170}, Color::Hex(0xffd76a, 0.6f))
      ->raycastTarget = false;
  // Shares its centre with the glow and is made after it, so it lies on top; at 150 against 170
  // the glow shows around it.
  gift->bestRewardDisplayerImg = UiImage("Best Reward", card, "white", kPopUpCentre, {-170, 410}, {150, 150});
  gift->bestRewardDisplayerImg->preserveAspect = true;
  gift->bestRewardDisplayerImg->raycastTarget = false;
  // The keys stand at x = 150, 260 and 370, each 90 wide with a gap of 20. A fourth would reach x
  // = 525, past the card's edge at 500. The last argument of the pop rises by 0.1 per key, so they
  // do not all pop alike.
  for (int i = 0; i < gift->initialKeyCount; ++i) {
    Image* key = UiImage("Key", card, "key", kPopUpCentre, {150.f + 110.f * static_cast<float>(i), 430},
                         {90, 90}, kAmber);
    key->raycastTarget = false;
    AddPop(key->gameObject(), 0.25f, 0.1f * static_cast<float>(i));
    gift->keyImgs.push_back(key);
  }
  // Spans y = -540 to 320 in the card, which ends just below the prize glow, whose lower edge is
  // at 325.
  gift->giftBoxBtnSpawnTr = UiElement("Grid", card, kPopUpCentre, {0, -110}, {860, 860})->transform();

  Transform* more = CentreGroup(p, "More Keys");
  Title(more, "OUT OF KEYS!", {0, 720});
  VideoButton(panel, more, "+3 KEYS")
      ->onClick.AddListener(gift, &AfterPopUp_GiftBox::OnClickedBtn_SuggestMoreKeyRV);
  TextButton(more, "No thanks", kNoThanksPosition)
      ->onClick.AddListener(gift, &AfterPopUp_GiftBox::OnClickedBtn_NoThanks);
  // Once all boxes are open there is nothing left to offer, so this group has a Continue button in
  // place of the video button and "No thanks".
  Transform* done = CentreGroup(p, "All Open");
  Title(done, "ALL OPENED!", {0, 720});
  PillButton(done, "CONTINUE", kPopUpGreen, kPrimaryButtonPosition, {600, 150})
      ->onClick.AddListener(gift, &AfterPopUp_GiftBox::OnClickedBtn_ContinueBtn);

  using Step = AfterPopUp_GiftBox::PopUpStepName;
  GameObject* cardObject = card->parent()->gameObject();
  // The selecting step shows the card without a button group; the boxes are the buttons there.
  panel.Page(static_cast<int>(Step::SelectGiftBoxBtn), {dim, cardObject});
  panel.Page(static_cast<int>(Step::SuggestAddMoreKey), {dim, cardObject, more->gameObject()});
  panel.Page(static_cast<int>(Step::AfterAllBoxesOpened), {dim, cardObject, done->gameObject()});
  panel.root->SetActive(true);
  return gift;
}

}  // namespace

// Returns an error if a needed part is absent. The HUD and the preview studio are checked before
// anything is made. The AdManager is checked after the panels, so on that error the manager and
// its four panels are already in the scene.
Result<void> BuildAfterPopUps(GameBuild& build) {
  Transform* hud = build.hudRoot ? build.hudRoot->transform() : nullptr;
  PreviewCameraManager* previews = build.scene.FindObjectOfType<PreviewCameraManager>();
  if (!hud || !previews) return Error{"after-level pop-ups: the HUD and the preview studio come first"};
  auto* manager =
      build.scene.CreateGameObject("AfterPopUpManager", build.managers)->AddComponent<AfterPopUpManager>();
  // Shared by the level-clear and gauge panels, so both frames show the same camera's picture. The
  // comparison has a camera of its own, and the gift box uses none.
  Camera* afterCamera = previews->previewCamera_afterPopUp.Get();
  manager->afterPopUp_SwordComparison = BuildComparison(hud, previews->previewCamera_swordComparison.Get());
  manager->afterPopUp_LevelClearReward = BuildLevelClearReward(hud, afterCamera);
  manager->afterPopUp_GaugeGet = BuildGauge(hud, afterCamera);
  manager->afterPopUp_GiftBox = BuildGiftBox(hud, build.templates);

  // What each after-level video grants, reported by the broker.
  AdManager* ads = build.scene.FindObjectOfType<AdManager>();
  if (!ads) return Error{"after-level pop-ups: the advert broker comes with the HUD"};
  // The listeners are bound to the components stored in the manager, so these calls must stay
  // after the four builders. Each video name leads to one method; the comparison panel has two
  // names, one for its coins and one for skipping the level.
  ads->OnVideoSuccess(RVTypeName::AfterPopUp_GaugeGet_Claim)
      .AddListener(manager->afterPopUp_GaugeGet.Get(), &AfterPopUp_GaugeGet::WhenSuccess_AcceptRV);
  ads->OnVideoSuccess(RVTypeName::AfterPopUp_GiftBox_MoreKey)
      .AddListener(manager->afterPopUp_GiftBox.Get(), &AfterPopUp_GiftBox::WhenSuccess_SuggestMoreKeyRV);
  ads->OnVideoSuccess(RVTypeName::AfterPopUp_SwordComparison_ClaimMoreCoin)
      .AddListener(manager->afterPopUp_SwordComparison.Get(),
                   &AfterPopUp_SwordComparison::WhenSuccess_AcceptRV_ClaimMoreCoin);
  ads->OnVideoSuccess(RVTypeName::AfterPopUp_SwordComparison_MissionSkip)
      .AddListener(manager->afterPopUp_SwordComparison.Get(),
                   &AfterPopUp_SwordComparison::WhenSuccess_AcceptRV_MissionSkip);
  return {};
}

}  // namespace hs::content
