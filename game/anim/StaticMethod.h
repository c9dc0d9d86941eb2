#pragma once
// The game's shared stateless helpers: random draws, list shuffles, small vector and colour edits,
// layers, destruction, the pointer position, and CustomSetActive.
//
//   StaticMethod::CustomSetActive(popUp, true);      // plays its show animation where it has one
//   StaticMethod::DestroyAllChildren(stageEnv);      // at the end of the frame
//   int layer = StaticMethod::ToLayer(oreMask);
//
// Random draws go through hs::Random: a float draw is in [0, 1] with both ends, an integer draw
// in [a, b) excludes b. Everything runs on the main thread.

#include <algorithm>
#include <chrono>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace hs {

class TamsoTransform;

namespace StaticMethod {

// The one switch for showing and hiding panels and props. The first of these on the object decides,
// and nothing else is done: a TamsoAnimParent switches every TamsoAnim below it, a TamsoAnim
// blends, a SimpleAnim plays its show or hide curves, an Animator gets its bool "Param_On"; an
// object with none of them is activated or deactivated. An animated object stays active while
// hidden.
void CustomSetActive(GameObject* gameObject, bool b);

// Random draws.
Quaternion RandomRotation();  // Euler angles, each an integer draw in [0, 360)
Vector3 RandomVec();          // each component -1 or 0, never +1
bool RandomBool();
int RandomBoolInt();                   // +1 or -1
bool RandomPossibility(float perone);  // 0 never, 1 always
// The input copied, shuffled and cut to min(countToSelect, size); empty for countToSelect <= 0.
std::vector<int> GetRandomIntList(const std::vector<int>& preliminaryList, int countToSelect);
std::vector<int> MixUpIntList(const std::vector<int>& preliminaryList);

// Numbers.
float SmoothPingPong(float time);  // 0 at whole numbers, 1 at halves
// Maps In from InMinMax (x..y) onto OutMinMax, not clamped.
float RemapFloat(float In, Vector2 InMinMax, Vector2 OutMinMax);
bool IsSimilar(float a, float b, float min);  // |a - b| < min
Vector3 ToAvg(const std::vector<Vector3>& list);
// The lists must not be empty.
float SmallestFloat(const std::vector<float>& list);
float BiggestFloat(const std::vector<float>& list);
float SmallestInteger(const std::vector<int>& list);
float BiggestInteger(const std::vector<int>& list);

// Number of values of an enumeration that ends with a `Count` value, e.g.
//   enum class CurvName : int32_t { None, Linear, ..., StaticZero, Count };
template <class E>
requires std::is_enum_v<E> && requires { E::Count; }
constexpr int EnumCount() { return static_cast<int>(E::Count); }

// Small edits: a copy with one component replaced by n.
inline Vector2 ModifiedX(Vector2 v, float n) { return {n, v.y}; }
inline Vector2 ModifiedY(Vector2 v, float n) { return {v.x, n}; }
inline Vector3 ModifiedZ(Vector2 v, float n) { return {v.x, v.y, n}; }
inline Vector3 ModifiedX(Vector3 v, float n) { return {n, v.y, v.z}; }
inline Vector3 ModifiedY(Vector3 v, float n) { return {v.x, n, v.z}; }
inline Vector3 ModifiedZ(Vector3 v, float n) { return {v.x, v.y, n}; }
inline Color ModifiedAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Layers. A mask names layers by bit; ToLayer gives the highest set bit, and 31 for a mask of 0
// or one with the sign bit set. An absent object is ignored.
int ToLayer(int layerMask);
void SetLayer(GameObject* obj, int layer);
void SetLayerFromMask(GameObject* obj, int layerMask);
void SetLayerRecursively(GameObject* obj, int layer);
void SetLayerRecursivelyFromMask(GameObject* obj, int layerMask);

// Destruction, last child or element first. The non-immediate forms take effect at the end of
// the frame. Empty entries are skipped.
void DestroyAllChildren(Transform* tr);
void DestroyImmediateAllChildren(Transform* tr);
void DestroyObjects(const std::vector<GameObject*>& list);
void DestroyObjects(const std::vector<Ref<GameObject>>& list);
void DestroyImmediateObjects(const std::vector<GameObject*>& list);
void DestroyImmediateObjects(const std::vector<Ref<GameObject>>& list);

// The first touch's position when a touch is down, else the mouse position; screen pixels,
// origin lower-left, z = 0.
Vector3 MousePosition();

// The object's TamsoTransform, added when it has none; nullptr for no transform.
TamsoTransform* TamsoTr(Transform* tr);

// Sets the local scale so that the world scale becomes globalScale.
void SetGlobalScale(Transform* transform, Vector3 globalScale);

// Conversions.
template <std::ranges::input_range Range>
std::vector<std::ranges::range_value_t<Range>> ToList(const Range& items) {
  return {std::ranges::begin(items), std::ranges::end(items)};
}
template <std::ranges::input_range Range, class T>
bool IsContain(const Range& items, const T& target) {
  return std::ranges::find(items, target) != std::ranges::end(items);
}
// Accepts "yyyy/MM/dd" and "yyyy-MM-dd" (month and day with one or two digits); anything else,
// or a day that does not exist, logs a warning and gives nothing.
std::optional<std::chrono::year_month_day> ToDate(std::string_view text);
std::string ToDateString(std::chrono::year_month_day date);  // "yyyy/MM/dd"

}  // namespace StaticMethod
}  // namespace hs
