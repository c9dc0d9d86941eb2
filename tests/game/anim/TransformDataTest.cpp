/*
 * Checks that a captured transform pose can be blended, put back and stored per status. The
 * fixture builds a Child under a Parent, and the tests move the child between capture and restore
 * so that the compared position has to come from the stored data. Cases that lack a transform or a
 * stored pose are judged by their logged warnings.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "game/anim/BakedTransform.h"
#include "game/anim/TransformData.h"
#include "tests/game/anim/AnimFixture.h"

namespace hs {
namespace {

using Status = BakedTransform::BakedTrStatusName;

class TransformDataTest : public testing::AnimTest {
 protected:
  TransformDataTest() {
    parent = scene.CreateGameObject("Parent")->transform();
    tr = scene.CreateGameObject("Child", parent)->transform();
  }
  Transform* parent = nullptr;
  Transform* tr = nullptr;
};

struct LerpCase {
  float perone;
  float expectedX;
  float expectedYaw;
};

class TransformDataLerp : public TransformDataTest, public ::testing::WithParamInterface<LerpCase> {};

TEST_P(TransformDataLerp, ClampsTheFraction) {
  const TransformData a(tr, parent, {0, 0, 0}, Euler(0, 0, 0), Vector3(1));
  // b carries neither transform nor parent, so the checks on mix.tr and mix.parent show that a
  // blend takes both from its first argument.
  const TransformData b(nullptr, nullptr, {4, 0, 0}, Euler(0, 90, 0), Vector3(3));
  const TransformData mix = TransformData::Lerp(a, b, GetParam().perone);
  EXPECT_FLOAT_EQ(mix.localPos.x, GetParam().expectedX);
  EXPECT_LT(Angle(mix.localRot, Euler(0, GetParam().expectedYaw, 0)), 1e-2f);
  // Scale runs from 1 to 3 while x runs from 0 to 4, so scale is 1 + x / 2: at 0.5, x is 2 and
  // scale is 2; at 1.5 the fraction stops at 1, giving 4 and 3.
  EXPECT_FLOAT_EQ(mix.localScale.x, 1.f + GetParam().expectedX / 2.f);
  EXPECT_EQ(mix.tr.Get(), tr);
  EXPECT_EQ(mix.parent.Get(), parent);
}

INSTANTIATE_TEST_SUITE_P(Fractions, TransformDataLerp,
                         ::testing::Values(LerpCase{-1.f, 0.f, 0.f}, LerpCase{0.5f, 2.f, 45.f},
                                           LerpCase{1.5f, 4.f, 90.f}));

TEST_F(TransformDataTest, SnapshotRestoresPoseAndParent) {
  tr->SetLocalPosition({1, 2, 3});
  tr->SetLocalRotation(Euler(10, 20, 30));
  tr->SetLocalScale({2, 2, 2});
  TransformData snapshot(tr);

  // The child is detached as well as moved, so the restore has to bring back the parent too.
  tr->SetParent(nullptr);
  tr->SetLocalPosition({9, 9, 9});
  tr->SetLocalScale({1, 1, 1});
  snapshot.SetWithThisData(tr);
  EXPECT_EQ(tr->parent(), parent);
  EXPECT_EQ(tr->localPosition(), Vector3(1, 2, 3));
  EXPECT_LT(Angle(tr->localRotation(), Euler(10, 20, 30)), 1e-3f);
  EXPECT_EQ(tr->localScale(), Vector3(2.f));
}

TEST_F(TransformDataTest, MissingTransformWarnsAndChangesNothing) {
  LogCapture log;
  TransformData empty(nullptr);
  EXPECT_FALSE(empty.tr);
  TransformData data(tr, parent, {5, 0, 0}, kIdentityRotation, Vector3(1));
  data.SetWithThisData(nullptr);
  EXPECT_EQ(data.tr.Get(), tr);
  // One warning comes from building with null and one from restoring onto null; the log has to
  // exist before both.
  EXPECT_EQ(log.Matching("tr is null").size(), 2u);
}

TEST_F(TransformDataTest, BakedStatusesRestoreAndMissingOneWarns) {
  auto* baked = tr->gameObject()->AddComponent<BakedTransform>();
  tr->SetLocalPosition({1, 0, 0});
  baked->BakeTransform(Status::On);
  tr->SetLocalPosition({2, 0, 0});
  baked->BakeTransform(Status::On);  // replaces the first
  tr->SetLocalPosition({3, 0, 0});
  baked->BakeTransform(Status::Off);
  ASSERT_EQ(baked->bakedTrDatas.size(), 2u);

  baked->SetTransform(Status::On);
  EXPECT_EQ(tr->localPosition(), Vector3(2, 0, 0));

  LogCapture log;
  // No pose was baked for this status, so the child must stay where the On pose put it.
  baked->SetTransform(Status::B);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "해당 bakedTr 존재하지 않습니다 ^^ "));
  EXPECT_EQ(tr->localPosition(), Vector3(2, 0, 0));
  EXPECT_EQ(baked->GetBakedTrData(Status::B), nullptr);

  baked->Clear();
  EXPECT_EQ(baked->GetBakedTrData(Status::On), nullptr);
}

}  // namespace
}  // namespace hs
