#include "engine/canvas/Graphic.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"

namespace hs {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace hs
