#include "engine/canvas/Graphic.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"

namespace hs {

RectTransform* Graphic::rectTransform() const {
  // A copy of the graphic starts with the original's cached one, hence the owner check.
  RectTransform* cached = cachedRect_.Get();
  if (!cached || cached->gameObject() != gameObject()) {
    cached = GetComponent<RectTransform>();
    cachedRect_ = cached;
  }
  return cached;
}

}  // namespace hs
