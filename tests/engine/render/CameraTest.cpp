/*
 * Checks how a camera maps between pixels and world points, what size it renders at, how a second
 * camera takes over its view settings, and which camera counts as the main one. The fixture builds
 * a fresh scene with one tilted camera before each test. The screen size and the main camera are
 * reached through static calls, so they depend on state outside the camera object. View settings
 * are matched while the scene steps, so that test sets its inputs first and reads the results
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenMatchedCamera.h"

namespace hs {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    GameObject* o = scene.CreateGameObject("Main Camera");
    // Off the origin and turned about two axes, so a conversion that skipped the position or the
    // rotation would fail the round trip.
    o->transform()->SetPosition({1, 8, -6});
    o->transform()->SetRotation(Euler(50, 10, 0));
    camera = o->AddComponent<Camera>();
    camera->fieldOfView = 40.f;
  }
  Scene scene;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenPointToRayAndWorldToScreenRoundTrip) {
  const Vector2 points[] = {{0, 0}, {540, 960}, {270, 480}, {12.5f, 900}, {500, 40}};
  for (const Vector2& p : points) {
    const Ray ray = camera->ScreenPointToRay({p.x, p.y, 0});
    // Every point on a ray must project back to the pixel the ray came from, whatever its
    // distance.
    for (float distance : {0.5f, 3.f, 40.f}) {
      const Vector3 back = camera->WorldToScreenPoint(ray.GetPoint(distance));
      EXPECT_NEAR(back.x, p.x, 1e-2f) << p.x << "," << p.y << " at " << distance;
      EXPECT_NEAR(back.y, p.y, 1e-2f) << p.x << "," << p.y << " at " << distance;
      EXPECT_GT(back.z, 0.f);
    }
  }
  const Vector3 world{2, 1, 3};
  const Vector3 screen = camera->WorldToScreenPoint(world);
  // The z from WorldToScreenPoint has to be passed on: a pixel alone names a whole ray, and the
  // depth picks the point on it.
  const Vector3 again = camera->ScreenToWorldPoint(screen);
  EXPECT_NEAR(glm::length(again - world), 0.f, 1e-3f);
}

TEST_F(CameraTest, ScreenAxesMatchTheWorldFrame) {
  // With no offset or turn, expected values can be read straight off the axes; (270, 480) is the
  // middle of 540 x 960.
  camera->transform()->SetPositionAndRotation({0, 0, 0}, kIdentityRotation);
  const Ray centre = camera->ScreenPointToRay({270, 480, 0});
  EXPECT_NEAR(centre.direction.z, 1.f, 1e-5f) << "the camera looks along +z";
  // Lower-left origin: screen right is world +x, screen up is world +y.
  EXPECT_GT(camera->WorldToScreenPoint({1, 0, 5}).x, 270.f);
  EXPECT_GT(camera->WorldToScreenPoint({0, 1, 5}).y, 480.f);
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.f) << "behind the camera";
  // The top edge of the screen is half the vertical field of view up.
  const Ray top = camera->ScreenPointToRay({270, 960, 0});
  // atan2 of y over z gives the ray's elevation: half of the fixture's 40 degrees is 20.
  EXPECT_NEAR(std::atan2(top.direction.y, top.direction.z) * kRad2Deg, 20.f, 1e-3f);
}

TEST_F(CameraTest, RenderTargetSetsThePixelSize) {
  EXPECT_EQ(camera->pixelWidth(), 540);
  camera->targetTexture = Texture::CreateRenderTarget(256, 128);
  EXPECT_EQ(camera->pixelWidth(), 256);
  EXPECT_EQ(camera->pixelHeight(), 128);
  // 256 / 128 = 2, where the 540 x 960 screen would give 0.5625, so the aspect follows the target
  // too.
  EXPECT_FLOAT_EQ(camera->aspect(), 2.f);
  EXPECT_TRUE(camera->targetTexture->isRenderTarget());
}

// The water-drop camera's depths are compared with the main camera's, so it takes the main
// camera's clip planes; its target keeps the format asked for, even when asked after the first match.
TEST_F(CameraTest, ScreenMatchedCameraSharesTheClipPlanesAndMakesItsTargetAsAsked) {
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 150.f;
  GameObject* display = scene.CreateGameObject("Display");
  auto* shown = display->AddComponent<MeshRenderer>();
  shown->SetSharedMaterial(Material::Create(ShaderKind::WaterCombine));
  GameObject* o = scene.CreateGameObject("Drop Camera", camera->transform());
  auto* matched = o->AddComponent<Camera>();
  auto* match = o->AddComponent<ScreenMatchedCamera>();
  match->display = shown;
  match->targetFormat = TextureFormat::Rgba16F;
  scene.Step(0.02f);

  // Never set on this camera: the 40 comes from the main camera during the step.
  EXPECT_FLOAT_EQ(matched->fieldOfView, 40.f);
  EXPECT_FLOAT_EQ(matched->nearClipPlane, 0.3f);
  EXPECT_FLOAT_EQ(matched->farClipPlane, 150.f);
  ASSERT_TRUE(match->target());
  EXPECT_EQ(match->target()->format(), TextureFormat::Rgba16F);
  // Half the screen's 540 pixels.
  EXPECT_EQ(match->target()->width(), 270);
  // One texture joins both ends: the second camera draws into it and the display's material reads
  // from it.
  EXPECT_EQ(matched->targetTexture, match->target());
  EXPECT_EQ(shown->sharedMaterial()->GetTexture("_MainTex"), match->target());
}

TEST_F(CameraTest, MainIsTheEnabledCameraNamedMainCamera) {
  scene.CreateGameObject("Preview")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  camera->SetEnabled(false);
  // The camera named "Preview" is still enabled, yet it is no fallback: without a match the answer
  // is null.
  EXPECT_EQ(Camera::main(), nullptr);
}

// The answer is remembered between calls, and must never outlive what made it the main camera.
TEST_F(CameraTest, MainFollowsTheCameraThatIsMainNow) {
  ASSERT_EQ(Camera::main(), camera);
  Camera* spare = scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
  // With two candidates of the same name, the earlier one keeps its place.
  EXPECT_EQ(Camera::main(), camera);

  camera->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), spare);
  camera->gameObject()->SetActive(true);
  spare->gameObject()->SetName("Spare");
  EXPECT_EQ(Camera::main(), camera);
  // The fixture's camera pointer dangles from here on, so the rest of the test uses only spare.
  DestroyImmediate(camera->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  // A remembered "none" has to give way as well: the rename alone makes spare the main camera.
  spare->gameObject()->SetName("Main Camera");
  EXPECT_EQ(Camera::main(), spare);

  {
    Scene other;
    other.MakeActive();
    EXPECT_EQ(Camera::main(), nullptr) << "another scene's camera";
    Camera* own = other.CreateGameObject("Main Camera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), own);
    // Made active again before the block ends and destroys the other scene along with its camera.
    scene.MakeActive();
  }
  EXPECT_EQ(Camera::main(), spare);
}

}  // namespace
}  // namespace hs
