// The content's procedural sword sets and handles: every outline simple, every mesh closed with its
// fronts outside, the pieces fitting each other in the sword-set frame, and rebuilt bit for bit.

#include <gtest/gtest.h>

#include "content/model/BladeDesigns.h"
#include "content/model/SwordModels.h"
#include "engine/geometry/Polygon.h"
#include "tests/support/MeshChecks.h"

namespace hs::content {
namespace {

using testing::ClosedFault;
using testing::NormalsAgainstFronts;
using testing::SignedVolume;

// The tests run over every sword set index and, further down, over eight handle indices. A blade
// design supplies flat outlines, and building the model gives three meshes, blade, mold and
// cutting part, that must line up without any further transform. The checks go from each mesh
// alone, to the bounds of the three together, to the single edges where mold and cutting part
// meet. The last test covers indices outside both ranges, which must come back as errors.
class SwordSetModel : public ::testing::TestWithParam<int> {};

TEST_P(SwordSetModel, OutlineIsSimpleAndSitsInTheFrame) {
  const std::optional<BladeDesign> d = FindBladeDesign(GetParam());
  ASSERT_TRUE(d);
  EXPECT_TRUE(geometry::IsSimple(d->outline));
  EXPECT_TRUE(geometry::IsSimple(d->cap));
  float minX = 1e9f, maxX = -1e9f;
  for (const Vector2& p : d->outline) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_FLOAT_EQ(minX, kBladeBaseX);
  // With the base fixed at kBladeBaseX, this puts the tip 4.5 to 5 units further along x.
  EXPECT_GE(maxX - minX, 4.5f);
  EXPECT_LE(maxX - minX, 5.f);
}

TEST_P(SwordSetModel, MeshesAreClosedWithFrontsOutside) {
  Result<SwordModel> model = BuildSwordModel(GetParam());
  ASSERT_TRUE(model) << model.error();
  for (const auto& mesh : {model->blade, model->mold, model->cuttingPart}) {
    SCOPED_TRACE(mesh->name());
    EXPECT_EQ(ClosedFault(*mesh), "");
    // The sign follows the winding of the triangles: a closed mesh turned inside out would give a
    // negative volume.
    EXPECT_GT(SignedVolume(*mesh), 0.0);
    EXPECT_EQ(NormalsAgainstFronts(*mesh), 0);
    EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
  }
  EXPECT_EQ(model->mold->subMeshCount(), 2);
}

TEST_P(SwordSetModel, PiecesShareTheSwordSetFrame) {
  Result<SwordModel> model = BuildSwordModel(GetParam());
  ASSERT_TRUE(model) << model.error();
  const Bounds blade = model->blade->bounds(), part = model->cuttingPart->bounds(),
               mold = model->mold->bounds();
  EXPECT_FLOAT_EQ(blade.min().x, kBladeBaseX);
  // The blade is centred on y = 0, so a positive top also means that it has thickness.
  EXPECT_NEAR(blade.center.y, 0.f, 1e-6f);
  EXPECT_GT(blade.max().y, 0.f);
  // The insert is the blade's outline at the blade's height: it fills the cavity exactly.
  EXPECT_FLOAT_EQ(part.min().y, blade.min().y);
  EXPECT_FLOAT_EQ(part.max().y, blade.max().y);
  EXPECT_FLOAT_EQ(mold.max().y, blade.max().y);
  // The mold ends level with the blade at the top but reaches below it, which leaves a floor under
  // the cavity.
  EXPECT_LT(mold.min().y, blade.min().y);
  // Axes 0 and 2 are x and z, the plane of the outline. The mold must reach strictly past the
  // insert on both sides of each, so that walls remain.
  for (int axis : {0, 2}) {
    EXPECT_FLOAT_EQ(part.min()[axis], blade.min()[axis]);
    EXPECT_FLOAT_EQ(part.max()[axis], blade.max()[axis]);
    EXPECT_LT(mold.min()[axis], part.min()[axis]);
    EXPECT_GT(mold.max()[axis], part.max()[axis]);
  }
}

// The cavity submesh and the cutting part are the same surface seen from opposite sides, apart
// from the open top: together they close.
TEST_P(SwordSetModel, CavityMatchesTheCuttingPart) {
  Result<SwordModel> model = BuildSwordModel(GetParam());
  ASSERT_TRUE(model) << model.error();
  // Keys are directed edges between positions, not vertex indices, so vertices duplicated at a
  // seam still match.
  std::map<std::pair<testing::PointKey, testing::PointKey>, int> cavity, part;
  const auto collect = [](const Mesh& m, int s, auto& out) {
    const auto& idx = m.GetTriangles(s);
    // A triangle a, b, c adds the edges a to b, b to c and c to a; the remainder by 3 closes the
    // loop.
    for (size_t k = 0; k + 2 < idx.size(); k += 3)
      for (int e = 0; e < 3; ++e)
        ++out[{testing::KeyOf(m.vertices()[idx[k + e]]), testing::KeyOf(m.vertices()[idx[k + (e + 1) % 3]])}];
  };
  collect(*model->mold, 0, cavity);
  collect(*model->cuttingPart, 0, part);
  const float top = model->cuttingPart->bounds().max().y;
  int unmatched = 0;
  for (const auto& [edge, count] : cavity) {
    // Edges lying wholly in the top plane are left out, because the cavity is open there and the
    // cutting part is not.
    const bool onTop = std::get<1>(edge.first) == top && std::get<1>(edge.second) == top;
    // Opposite facing reverses the winding, so a cavity edge a to b needs b to a in the part.
    if (!onTop && !part.count({edge.second, edge.first})) ++unmatched;
  }
  EXPECT_EQ(unmatched, 0);
}

TEST_P(SwordSetModel, RebuildsBitForBit) {
  Result<SwordModel> a = BuildSwordModel(GetParam()), b = BuildSwordModel(GetParam());
  ASSERT_TRUE(a && b);
  for (auto [x, y] : {std::pair{a->blade, b->blade}, {a->mold, b->mold}, {a->cuttingPart, b->cuttingPart}}) {
    // The comparison is exact, without a tolerance, so any variation between two builds shows up.
    EXPECT_EQ(x->vertices(), y->vertices());
    EXPECT_EQ(x->normals(), y->normals());
    EXPECT_EQ(x->uv(), y->uv());
    for (int s = 0; s < x->subMeshCount(); ++s) EXPECT_EQ(x->GetTriangles(s), y->GetTriangles(s));
  }
}

INSTANTIATE_TEST_SUITE_P(EverySwordSet, SwordSetModel, ::testing::Range(0, kSwordSetCount));

class HandleModel : public ::testing::TestWithParam<int> {};

TEST_P(HandleModel, PartsAreClosedAndSitInTheHandleFrame) {
  Result<std::shared_ptr<Mesh>> handle = BuildHandleModel(GetParam());
  ASSERT_TRUE(handle) << handle.error();
  ASSERT_EQ((*handle)->subMeshCount(), 3);
  for (int part : {kHandleGripSubMesh, kHandleGuardSubMesh, kHandlePommelSubMesh}) {
    SCOPED_TRACE(part);
    // Grip, guard and pommel are each a closed solid, so each submesh is checked alone.
    EXPECT_EQ(ClosedFault(**handle, {part}), "");
    EXPECT_FALSE((*handle)->GetTriangles(part).empty());
  }
  EXPECT_GT(SignedVolume(**handle), 0.0);
  EXPECT_EQ(NormalsAgainstFronts(**handle), 0);
  // The grip hangs below the guard; only a guard's horns reach up along the blade.
  const Bounds b = (*handle)->bounds();
  EXPECT_LT(b.min().y, -1.f);
  EXPECT_LT(b.max().y, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(EveryHandle, HandleModel, ::testing::Range(0, 8));

TEST(SwordModels, UnknownIndicesAreErrors) {
  for (int index : {-1, kSwordSetCount, 1000}) {
    EXPECT_FALSE(BuildSwordModel(index)) << index;
    // Moves the index to the handles' own limit of 8: kSwordSetCount becomes 8, the first index
    // past the handles, while -1 stays -1.
    EXPECT_FALSE(BuildHandleModel(index + (index >= 0 ? 8 - kSwordSetCount : 0))) << index;
  }
}

}  // namespace
}  // namespace hs::content
