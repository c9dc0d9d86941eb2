#pragma once
// Clips the element's descendants to its rectangle (on screen, the rectangle's bounding box):
// they are neither drawn nor hit outside it. A scroll view's viewport carries one.

#include "engine/core/Component.h"

namespace hs {

class RectMask2D final : public ComponentT<RectMask2D> {};

}  // namespace hs
