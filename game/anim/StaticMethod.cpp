/*
 * Supplies free functions that keep no state of their own. The random ones draw from the shared
 * hs::Random, so the number and order of their draws affect what later callers get for a seed. The
 * mask functions turn the mask into a layer with ToLayer and then call the plain setters. The
 * destroy functions share two backward walks and differ in the destroyer handed in, delayed or
 * immediate. Date text is read field by field and then checked against the calendar.
 */
#include "game/anim/StaticMethod.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/animation/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "game/anim/SimpleAnim.h"
#include "game/anim/TamsoAnim.h"
#include "game/anim/TamsoAnimParent.h"
#include "game/anim/TamsoTransform.h"

namespace hs::StaticMethod {

void CustomSetActive(GameObject* gameObject, bool b) {
  if (!gameObject) return;
  if (auto* parent = gameObject->GetComponent<TamsoAnimParent>()) {
    parent->SetAnimAllChildren(b);
  } else if (auto* tamso = gameObject->GetComponent<TamsoAnim>()) {
    // A blend needs an object that is active in the hierarchy: TamsoAnim::SetAnim drops the
    // request otherwise, so this branch does not wake a deactivated object.
    tamso->SetAnim(b, true);
  } else if (auto* simple = gameObject->GetComponent<SimpleAnim>()) {
    simple->SetAnim(b, false);
  } else if (auto* animator = gameObject->GetComponent<Animator>()) {
    animator->SetBool("Param_On", b);
  } else {
    gameObject->SetActive(b);
  }
}

Quaternion RandomRotation() {
  // Named locals fix the draw order as x, y, z. Written as arguments of Euler, the draws could run
  // in whichever order the compiler picks, and one seed could give different rotations.
  const float x = static_cast<float>(Random::Range(0, 360));
  const float y = static_cast<float>(Random::Range(0, 360));
  const float z = static_cast<float>(Random::Range(0, 360));
  return Euler(x, y, z);
}

Vector3 RandomVec() {
  const float x = static_cast<float>(Random::Range(-1, 1));
  const float y = static_cast<float>(Random::Range(-1, 1));
  const float z = static_cast<float>(Random::Range(-1, 1));
  return {x, y, z};
}

bool RandomBool() { return Random::Value() < 0.5f; }

int RandomBoolInt() { return Random::Value() < 0.5f ? 1 : -1; }

// The draw can come out as exactly 1, so certainty needs its own test.
bool RandomPossibility(float perone) { return perone >= 1.f || Random::Value() < perone; }

namespace {
// For each i, swap with an integer draw in [i, n): the order the game's seeds were tuned with.
void Shuffle(std::vector<int>& list) {
  const int n = static_cast<int>(list.size());
  // The last pass can only swap the last element with itself, but it still calls Random. Ending
  // the loop earlier could shift the later draws of a seed.
  for (int i = 0; i < n; ++i) {
    const int j = Random::Range(i, n);
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
}
}  // namespace

std::vector<int> GetRandomIntList(const std::vector<int>& preliminaryList, int countToSelect) {
  if (countToSelect <= 0) return {};
  std::vector<int> list = preliminaryList;
  // The whole list is shuffled before the cut, so the number of draws follows the list size and
  // not countToSelect: picking 3 of 10 still makes 10 draws.
  Shuffle(list);
  if (static_cast<size_t>(countToSelect) < list.size()) list.resize(static_cast<size_t>(countToSelect));
  return list;
}

std::vector<int> MixUpIntList(const std::vector<int>& preliminaryList) {
  std::vector<int> list = preliminaryList;
  Shuffle(list);
  return list;
}

// One cosine period per unit of time: 0.25 gives 0.5 - 0.5 * 0 = 0.5, and 0.75 gives 0.5 again on
// the way down.
float SmoothPingPong(float time) { return 0.5f - 0.5f * std::cos(time * 6.2831855f); }

// In = 5 from (0, 10) onto (100, 200) gives 100 + 5 * 100 / 10 = 150, and In = 12 gives 220. The
// two ends of InMinMax must differ, because their distance is the divisor.
float RemapFloat(float In, Vector2 InMinMax, Vector2 OutMinMax) {
  return OutMinMax.x + (In - InMinMax.x) * (OutMinMax.y - OutMinMax.x) / (InMinMax.y - InMinMax.x);
}

// The comparison is strict, so with min = 0 even equal values do not count as similar.
bool IsSimilar(float a, float b, float min) { return std::fabs(a - b) < min; }

Vector3 ToAvg(const std::vector<Vector3>& list) {
  // An empty list gives the origin; the division below would otherwise be by zero.
  if (list.empty()) return Vector3(0.f);
  return std::accumulate(list.begin(), list.end(), Vector3(0.f)) / static_cast<float>(list.size());
}

float SmallestFloat(const std::vector<float>& list) {
  HS_ASSERT(!list.empty(), "SmallestFloat of an empty list");
  return *std::ranges::min_element(list);
}

float BiggestFloat(const std::vector<float>& list) {
  HS_ASSERT(!list.empty(), "BiggestFloat of an empty list");
  return *std::ranges::max_element(list);
}

float SmallestInteger(const std::vector<int>& list) {
  HS_ASSERT(!list.empty(), "SmallestInteger of an empty list");
  return static_cast<float>(*std::ranges::min_element(list));
}

float BiggestInteger(const std::vector<int>& list) {
  HS_ASSERT(!list.empty(), "BiggestInteger of an empty list");
  return static_cast<float>(*std::ranges::max_element(list));
}

int ToLayer(int layerMask) {
  // Without this test 0 and negative masks would skip the loop and come out as layer 0.
  if (layerMask <= 0) return 31;
  int layer = 0;
  // Counts the shifts until one bit is left: mask 10 (bits 1 and 3) goes 10, 5, 2, 1, which is
  // three shifts and so layer 3.
  for (int bits = layerMask; bits > 1; bits >>= 1) ++layer;
  return layer;
}

void SetLayer(GameObject* obj, int layer) {
  if (obj) obj->SetLayer(layer);
}

void SetLayerFromMask(GameObject* obj, int layerMask) { SetLayer(obj, ToLayer(layerMask)); }

void SetLayerRecursively(GameObject* obj, int layer) {
  if (!obj) return;
  obj->SetLayer(layer);
  for (Transform* child : obj->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

void SetLayerRecursivelyFromMask(GameObject* obj, int layerMask) {
  SetLayerRecursively(obj, ToLayer(layerMask));
}

namespace {
template <class Destroyer>
void ForEachChildFromLast(Transform* tr, Destroyer destroy) {
  if (!tr) return;
  // Indexing from the end stays valid while immediate destruction shrinks the child list.
  for (int i = tr->childCount() - 1; i >= 0; --i) destroy(tr->GetChild(i)->gameObject());
}

// The two overloads let ForEachFromLast walk lists of raw pointers and lists of Ref with the same
// code.
GameObject* Resolve(GameObject* object) { return object; }
GameObject* Resolve(const Ref<GameObject>& object) { return object.Get(); }

template <class List, class Destroyer>
void ForEachFromLast(const List& list, Destroyer destroy) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (GameObject* object = Resolve(*it)) destroy(object);
}

void DestroyLater(GameObject* object) { Destroy(object); }
void DestroyNow(GameObject* object) { DestroyImmediate(object); }
}  // namespace

void DestroyAllChildren(Transform* tr) { ForEachChildFromLast(tr, DestroyLater); }
void DestroyImmediateAllChildren(Transform* tr) { ForEachChildFromLast(tr, DestroyNow); }
void DestroyObjects(const std::vector<GameObject*>& list) { ForEachFromLast(list, DestroyLater); }
void DestroyObjects(const std::vector<Ref<GameObject>>& list) { ForEachFromLast(list, DestroyLater); }
void DestroyImmediateObjects(const std::vector<GameObject*>& list) { ForEachFromLast(list, DestroyNow); }
void DestroyImmediateObjects(const std::vector<Ref<GameObject>>& list) { ForEachFromLast(list, DestroyNow); }

Vector3 MousePosition() {
  if (Input::touchCount() > 0) {
    const Vector2 p = Input::GetTouch(0).position;
    return {p.x, p.y, 0.f};
  }
  return Input::mousePosition();
}

TamsoTransform* TamsoTr(Transform* tr) {
  if (!tr) return nullptr;
  if (auto* existing = tr->GetComponent<TamsoTransform>()) return existing;
  return tr->gameObject()->AddComponent<TamsoTransform>();
}

void SetGlobalScale(Transform* transform, Vector3 globalScale) {
  if (!transform) return;
  // With the local scale at 1, lossyScale holds the parents' share alone. Under a parent of scale
  // 2, a wanted world scale of 3 gives a local scale of 3 / 2 = 1.5. The parents' scale must not
  // be 0 on an axis, as it is the divisor.
  transform->SetLocalScale(Vector3(1.f));
  const Vector3 lossy = transform->lossyScale();
  transform->SetLocalScale(globalScale / lossy);
}

namespace {
// Digits only, between one and maxDigits of them.
bool ParseField(std::string_view text, size_t maxDigits, int& out) {
  // std::from_chars accepts a leading minus for an int, so it is refused here; a plus or a space
  // it refuses by itself. The end test below turns down text such as "3a", where reading stops
  // after the 3.
  if (text.empty() || text.size() > maxDigits || text.front() == '-') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::optional<std::chrono::year_month_day> ToDate(std::string_view text) {
  // yyyy, a separator, the month, the same separator, the day.
  int year = 0, month = 0, day = 0;
  bool parsed = false;
  if (text.size() > 4 && (text[4] == '/' || text[4] == '-')) {
    // For "2024/3/7" the second separator is at 6, so the month is the one character from 5 and
    // the day is what follows 6. Mixed separators as in "2024/3-7" find no second one and fail.
    const size_t second = text.find(text[4], 5);
    parsed = second != std::string_view::npos && ParseField(text.substr(0, 4), 4, year) &&
             ParseField(text.substr(5, second - 5), 2, month) && ParseField(text.substr(second + 1), 2, day);
  }
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // The digits can be well formed and still name no day: 2023/02/30 and month 0 are caught by
  // ok().
  if (!parsed || !date.ok()) {
    Log::Warning("날짜를 읽을 수 없습니다: ", text);
    return std::nullopt;
  }
  return date;
}

std::string ToDateString(std::chrono::year_month_day date) {
  // The longest text std::chrono::year allows is "-32767/12/31", 12 characters and the terminator,
  // so 16 bytes are enough.
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02u/%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace hs::StaticMethod
