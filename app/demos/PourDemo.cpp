#include "app/demos/PourDemo.h"

#include <cmath>
#include <cstdio>

#include "app/Registry.h"
#include "app/WindowedRunner.h"
#include "app/demos/SwordSetDemo.h"
#include "content/forging/PouringBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/forging/WaterDrop.h"
#include "game/model/BladeHandle.h"
#include "game/model/SwordSet.h"

namespace hs {
namespace {

constexpr int kShownSwordSet = 6;

// A lip that sweeps along the blade's length and back, spilling three drops a frame the way the
// tipped bowl does.
class DemoSpout final : public ComponentT<DemoSpout> {
 public:
  Ref<WaterDrop> dropTemplate;
  Ref<Transform> dropParent;
  float elapsed = 0.f;

  void Update() override {
    elapsed += Time::deltaTime();
    const float x = 1.9f - 2.2f * (1.f - std::cos(elapsed * 0.9f));
    transform()->SetPosition({x, 0.75f, -0.05f});
    for (int i = 0; i < 3; ++i) {
      WaterDrop* drop = Instantiate(dropTemplate.Get(), dropParent.Get());
      drop->transform()->SetPosition(transform()->position());
      drop->ThisRb()->AddForce({Random::Range(-0.7f, -1.1f), 0.f, Random::Range(-0.25f, 0.25f)},
                               ForceMode::Impulse);
      drop->InitializeWaterDrop();
    }
  }
  void VisitRefs(RefVisitor& v) override { v(dropTemplate, dropParent); }
};

int RunPourDemo(const Options& options) {
  Scene scene;
  if (Result<void> built = BuildSwordSetDemo(scene, options.contentDir, kShownSwordSet); !built) {
    std::fprintf(stderr, "hearthsmith: %s\n", built.error().c_str());
    return 1;
  }
  // Back in the mold, hidden until the metal is poured.
  for (SwordSet* swordSet : scene.FindObjectsOfType<SwordSet>()) {
    if (!swordSet->gameObject()->activeInHierarchy()) continue;
    Blade* blade = swordSet->blade.Get();
    if (BladeHandle* handle = blade->equippedBladeHandle.Get()) handle->gameObject()->SetActive(false);
    blade->MakeBladeStatus(StepName::Pouring);
  }
  GameObject* bench = scene.CreateGameObject("Bench Collider");
  bench->transform()->SetPosition({0.f, -0.4f, 1.f});
  bench->AddComponent<BoxCollider>()->SetSize({16.f, 0.4f, 12.f});
  Camera* camera = Camera::main();
  camera->transform()->SetPosition({-4.4f, 4.3f, 0.f});
  camera->transform()->LookAt({0.2f, 0.f, 0.f});
  const content::WaterDropCombineSystem combine = content::BuildWaterDropCombineSystem(*camera);
  combine.camera->SetEnabled(true);
  combine.plane->SetEnabled(true);
  GameObject* templates = scene.CreateGameObject("Pour Templates");
  templates->SetActive(false);
  auto* spout = scene.CreateGameObject("Spout")->AddComponent<DemoSpout>();
  spout->dropTemplate = content::BuildWaterDropTemplate(templates->transform());
  spout->dropParent = scene.CreateGameObject("Water Drops")->transform();

  if (!options.headless) return RunWindowed(scene, options);
  const int frames = options.frames.value_or(3);
  for (int i = 0; i < frames; ++i) scene.Step(options.fixedDt.value_or(1.f / 60.f));
  std::printf("pour demo: %d frames headless, %d drops\n", frames, spout->dropParent->childCount());
  return 0;
}

const DemoRegistration kPourDemo("pour", &RunPourDemo);

}  // namespace
}  // namespace hs
