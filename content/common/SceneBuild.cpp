/*
 * Builds scene objects in one call: an object is made under the given parent, gets its component
 * and basic settings, and comes back as a raw pointer that the caller can go on tuning. The
 * material helpers make a new material on each call, so recolouring one result leaves the others
 * alone, while one material passed to several meshes is shared by them. Images and labels both go
 * through UiElement for their placement, and images also look their sprite up in the shared atlas.
 */
#include "content/common/SceneBuild.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"

namespace hs::content {

GameObject* AddMeshObject(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                          Vector3 localPosition, Transform* parent) {
  GameObject* o = NewGameObject(name, parent);
  o->transform()->SetLocalPosition(localPosition);
  o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
  o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
  return o;
}

std::shared_ptr<Material> MetalMaterial(uint32_t hex) {
  auto m = Material::Create(ShaderKind::ToonMetal);
  m->SetColor(Color::Hex(hex));
  return m;
}

std::shared_ptr<Material> ToonMaterial(uint32_t hex) {
  auto m = Material::Create(ShaderKind::Toon);
  m->SetColor("_MainColor", Color::Hex(hex));
  return m;
}

std::shared_ptr<Material> GlowingToonMaterial(uint32_t hex, uint32_t emissionHex, float intensity) {
  auto m = ToonMaterial(hex);
  // ToonMaterial has already set the base colour from hex; the emission colour and intensity are
  // set on top of it and leave it unchanged.
  m->SetInt("_Emission", 1);
  m->SetFloat("_EmissionPerone", 1.f);
  m->SetFloat("_EmissionIntensity", intensity);
  m->SetColor("_EmissionColor", Color::Hex(emissionHex));
  return m;
}

ParticleSystem* AddParticleObject(const char* name, Vector3 localPosition, ShaderKind kind,
                                  Transform* parent) {
  GameObject* o = NewGameObject(name, parent);
  o->transform()->SetLocalPosition(localPosition);
  o->transform()->SetRotation(LookRotation({0, 1, 0}, {0, 0, 1}));  // the emitter's +z points up
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->SetSharedMaterial(Material::Create(kind));
  ps->castShadows = false;
  // Particles already in the air stay behind when the object moves. An effect that must travel
  // with its object sets this back to Local, as the ore flight's core does.
  ps->main.simulationSpace = ParticleSpace::World;
  return ps;
}

std::shared_ptr<const Sprite> UiSprite(const char* name) {
  Result<std::shared_ptr<const Sprite>> sprite = SpriteAtlas::Shared().Get(name);
  // A missing sprite is treated as a programming error, not as a Result passed to the caller; the
  // dereference below relies on the lookup having succeeded.
  HS_ASSERT(sprite, "the content names a sprite the atlas lacks");
  return *sprite;
}

RectTransform* UiElement(const char* name, Transform* parent, Vector2 anchor, Vector2 position,
                         Vector2 size) {
  auto* rt = NewUiObject(name, parent)->GetComponent<RectTransform>();
  // With both anchors on one point, the size delta is the element's own size, whatever the parent
  // measures.
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

RectTransform* UiStretched(const char* name, Transform* parent) {
  auto* rt = NewUiObject(name, parent)->GetComponent<RectTransform>();
  // Anchors on opposite corners make the size delta an amount added to the parent's size, so zero
  // fills it exactly: a parent 1080 wide gives an element 1080 wide.
  rt->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  rt->SetSizeDelta({0.f, 0.f});
  rt->SetAnchoredPosition({0.f, 0.f});
  return rt;
}

Image* UiImage(const char* name, Transform* parent, const char* sprite, Vector2 anchor, Vector2 position,
               Vector2 size, Color color) {
  auto* image = UiElement(name, parent, anchor, position, size)->gameObject()->AddComponent<Image>();
  image->sprite = UiSprite(sprite);
  image->color = color;
  // A border on any side switches to nine-slice drawing, which keeps the corners unstretched at
  // any size; a sprite without one keeps the default type.
  if (image->sprite->border != Vector4(0.f)) image->type = Image::Type::Sliced;
  return image;
}

Text* UiText(const char* name, Transform* parent, std::string text, Vector2 anchor, Vector2 position,
             Vector2 size, float fontSize, TextAnchor alignment, Color color) {
  auto* label = UiElement(name, parent, anchor, position, size)->gameObject()->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = color;
  // Labels let pointer hits through, so text laid over a button does not block it.
  label->raycastTarget = false;
  return label;
}

}  // namespace hs::content
