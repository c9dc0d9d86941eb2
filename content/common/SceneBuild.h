#pragma once
// Small helpers the content uses to put meshes, materials, particle effects and UI elements into
// a scene.

#include <memory>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace hs::content {

// 3D.
GameObject* AddMeshObject(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                          Vector3 localPosition, Transform* parent = nullptr);
std::shared_ptr<Material> MetalMaterial(uint32_t hex);
std::shared_ptr<Material> ToonMaterial(uint32_t hex);
std::shared_ptr<Material> GlowingToonMaterial(uint32_t hex, uint32_t emissionHex, float intensity);
// A world-space effect whose cone points up.
ParticleSystem* AddParticleObject(const char* name, Vector3 localPosition, ShaderKind kind,
                                  Transform* parent = nullptr);

// UI. Positions and sizes are canvas units (the reference resolution is 1080 x 1920).
std::shared_ptr<const Sprite> UiSprite(const char* name);
RectTransform* UiElement(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size);
RectTransform* UiStretched(const char* name, Transform* parent);  // fills its parent
Image* UiImage(const char* name, Transform* parent, const char* sprite, Vector2 anchor, Vector2 position,
               Vector2 size, Color color = Color::White());
Text* UiText(const char* name, Transform* parent, std::string text, Vector2 anchor, Vector2 position,
             Vector2 size, float fontSize, TextAnchor alignment = TextAnchor::MiddleCenter,
             Color color = Color::White());

}  // namespace hs::content
