#pragma once
// The pieces every pop-up of the game is made of, in the warm forge palette: a panel root holding
// the pages, the dim over the game, cards that pop in, pill buttons, spinners. Build them under an
// inactive parent and activate it once done: their show/hide looks are authored before they wake,
// and they wake hidden.
//
//   GameObject* panel = NewPopUpPanel(hud, "AfterPopUp : Gauge");   // TamsoAnimParent on it
//   Transform* card = Card(panel->transform(), "Card", {0, 80}, {900, 1100});
//   Button* claim = PillButton(group, "CLAIM", kVideoOrange, {0, -700}, {560, 150}, "play");
//
// Everything a page lists carries a TamsoAnim (it pops or fades) or a TamsoAnimParent (a group of
// such elements), so StaticMethod::CustomSetActive animates it and buttons take presses only while
// shown.

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/anim/SimpleRotating.h"
#include "game/anim/TamsoAnim.h"

namespace hs::content {

inline constexpr Color kPopUpCream = Color::Hex(0xfff3dc);
inline constexpr Color kPopUpCard = Color::Hex(0xf6e7cf);
inline constexpr Color kPopUpInk = Color::Hex(0x3a2a20);
inline constexpr Color kPopUpMuted = Color::Hex(0x8a6a50);
inline constexpr Color kPopUpGold = Color::Hex(0xffc93c);
inline constexpr Color kPopUpGreen = Color::Hex(0x59b36b);
inline constexpr Color kPopUpVideo = Color::Hex(0xf0a030);
inline constexpr Color kPopUpRed = Color::Hex(0xc8503c);
inline constexpr Vector2 kPopUpCentre(0.5f, 0.5f);

// Pops in from nothing with the plan's ease over `seconds` after `delay`; shrinks away faster.
TamsoAnim* AddPop(GameObject* element, float seconds = 0.35f, float delay = 0.f);
// Fades in and out at its own size.
TamsoAnim* AddFade(GameObject* element, float seconds = 0.3f);

// A full-screen root under the HUD with a TamsoAnimParent; its pages are the objects below it.
GameObject* NewPopUpPanel(Transform* hud, const char* name);
// A full-screen group of elements shown and hidden together (a TamsoAnimParent).
Transform* Group(Transform* panel, const char* name);
// The dark veil over the game while a pop-up is up. It takes no touches.
GameObject* Dim(Transform* panel);
// A cream card with a soft shadow that pops in; the returned transform is the card's face.
Transform* Card(Transform* panel, const char* name, Vector2 position, Vector2 size);
// A rounded button with a label (and an icon on its right) that pops in after `delay`.
Button* PillButton(Transform* parent, const char* label, Color color, Vector2 position, Vector2 size,
                   const char* icon = nullptr, float delay = 0.15f);
// A quiet text button ("No thanks") that fades in late, so the offer is seen first.
Button* TextButton(Transform* parent, const char* label, Vector2 position);
// A turning cog where a video badge would be, shown while no video is ready.
SimpleRotating* Spinner(Transform* parent, Vector2 position, float size);
// A raw image framed on the card, showing what the preview camera renders; the camera renders
// while the frame is on screen.
RawImage* PreviewFrame(Transform* card, const char* name, Vector2 position, Vector2 size, Camera* camera);
// A heading that pops in just after its card, at the step bar's height (the bar is hidden while
// the after-level series is up).
Text* Title(Transform* parent, std::string text, Vector2 position, float size = 64.f,
            Color color = kPopUpGold);

}  // namespace hs::content
