list(APPEND HS_GAME_SOURCES
  anim/StaticMethod.cpp
  anim/CurveManager.cpp
  anim/StandardCurves.cpp
  anim/TamsoTransform.cpp
  anim/TransformData.cpp
  anim/BakedTransform.cpp
  anim/SimpleRotating.cpp
  anim/ChildAlign.cpp
  anim/StaticMethodCanvas.cpp
  anim/StaticMethodRender.cpp
  anim/AnimCurvPlan.cpp
  anim/SimpleAnim.cpp
  anim/SimpleAnimParent.cpp
  anim/TamsoAnimPlan.cpp
  anim/TamsoAnim.cpp
  anim/TamsoAnimParent.cpp
  anim/StandardPanel.cpp)
