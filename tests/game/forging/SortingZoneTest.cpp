// The sorting step's rules: which side each kind of ore belongs to, what the two displays count,
// when the plate counts as sorted (a piece off the plate, a piece dragged back across the line), and
// the boundary test that keeps a dragged piece on the plate.
#include <gtest/gtest.h>

#include <set>

#include "content/model/OreMarkModels.h"

#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/Accessibility.h"
#include "game/forging/BoundaryExcess.h"
#include "game/forging/SortingZone.h"
#include "game/model/Ore.h"
#include "game/model/OreMark.h"
#include "tests/support/MathExpect.h"
#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

class SortingZoneTest : public testing::SceneFixture {
 protected:
  SortingZoneTest() {
    zone = scene.CreateGameObject("zone")->AddComponent<SortingZone>();
    // A 2.4 x 1.7 plate turned a quarter about y: its local z runs along world -x.
    GameObject* plate = scene.CreateGameObject("plate", zone->transform());
    plate->transform()->SetLocalEulerAngles({0.f, 90.f, 0.f});
    plate->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube({2.4f, 0.08f, 1.7f}));
    plate->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::Toon));
    zone->sortingPlate = plate->transform();
  }

  // A piece on the plate at local z (plate frame).
  Ore* Piece(bool isAnswer, float localZ, float localX = 0.f) {
    GameObject* o = scene.CreateGameObject("piece", zone->sortingPlate.Get());
    o->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Sphere(0.1f, 6, 4));
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::ToonMetal));
    auto* ore = o->AddComponent<Ore>();
    ore->isAnswer = isAnswer;
    o->transform()->SetLocalPosition({localX, 0.1f, localZ});
    zone->nowOres.push_back(ore);
    return ore;
  }

  SortingZone* zone = nullptr;
};

struct SideCase {
  bool isAnswer;
  float localZ;
  bool completed;  // counts as sorted for completion
  float fill;      // its display's fill
};

class SideRulesTest : public SortingZoneTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SideRulesTest, SideDecidesCompletionAndFill) {
  const SideCase c = GetParam();
  Piece(c.isAnswer, c.localZ);
  EXPECT_EQ(zone->IsSortingCompleted(), c.completed);
  const float fill =
      c.isAnswer ? zone->SortingComepletePerone_Answer() : zone->SortingComepletePerone_NotAnswer();
  EXPECT_FLOAT_EQ(fill, c.fill);
}

INSTANTIATE_TEST_SUITE_P(Sides, SideRulesTest,
                         ::testing::Values(SideCase{true, 0.3f, true, 1.f},    // right ore, far half
                                           SideCase{true, -0.3f, false, 0.f},  // right ore, near half
                                           SideCase{true, 0.f, true, 0.f},     // on the line
                                           SideCase{false, -0.3f, true, 1.f},  // wrong ore, near half
                                           SideCase{false, 0.3f, false, 0.f},  // wrong ore, far half
                                           SideCase{false, 0.f, true, 0.f}));

TEST_F(SortingZoneTest, FillsCountEachKindApart) {
  Piece(true, 0.3f);
  Piece(true, 0.3f);
  Piece(true, -0.3f);
  Piece(true, 0.f);
  Piece(false, -0.2f);
  Piece(false, 0.4f);
  EXPECT_FLOAT_EQ(zone->SortingComepletePerone_Answer(), 0.5f);
  EXPECT_FLOAT_EQ(zone->SortingComepletePerone_NotAnswer(), 0.5f);
  EXPECT_FALSE(zone->IsSortingCompleted_Answer());
  EXPECT_FALSE(zone->IsSortingCompleted_NotAnswer());
  EXPECT_EQ(SortingZone::GetOresList(zone->nowOres, true).size(), 4u);
}

TEST_F(SortingZoneTest, APieceOffThePlateOrBackAcrossTheLineHoldsTheStep) {
  Ore* right = Piece(true, 0.4f, 0.5f);
  Ore* wrong = Piece(false, -0.4f, -0.5f);
  EXPECT_TRUE(zone->IsSortingCompleted());
  EXPECT_TRUE(zone->IsAllOresAreInBoundary());

  // Knocked off the plate on its own side: still sorted, but not within the plate.
  right->transform()->SetLocalPosition({0.5f, 0.1f, 1.1f});
  EXPECT_TRUE(zone->IsSortingCompleted());
  EXPECT_FALSE(zone->IsAllOresAreInBoundary());
  right->transform()->SetLocalPosition({0.5f, 0.1f, 0.4f});
  EXPECT_TRUE(zone->IsAllOresAreInBoundary());

  // Dragged back across the line: the plate is unsorted again until it returns.
  wrong->transform()->SetLocalPosition({-0.5f, 0.1f, 0.2f});
  EXPECT_FALSE(zone->IsSortingCompleted());
  wrong->transform()->SetLocalPosition({-0.5f, 0.1f, -0.2f});
  EXPECT_TRUE(zone->IsSortingCompleted());
}

TEST_F(SortingZoneTest, APieceFallenOffTheBenchFliesBackOnItsSideAndOneBesideTheBoardStays) {
  Ore* fallen = Piece(true, 2.5f, 0.4f);  // off the bench, on the floor: out of reach
  fallen->transform()->SetLocalPosition({0.4f, -2.5f, 2.5f});
  Ore* beside = Piece(false, -1.f, -0.3f);  // just past the edge: the player drags it back
  const Vector3 fallenAt = fallen->transform()->position(), besideAt = beside->transform()->position();
  const Bounds plate = zone->sortingPlate->gameObject()->GetComponent<Renderer>()->bounds();
  EXPECT_FALSE(zone->IsWithinReach(*fallen, plate));
  EXPECT_TRUE(zone->IsWithinReach(*beside, plate));
  zone->ReturnStrayOres(plate);
  Frames(1);
  // On its way, not jumped there.
  EXPECT_LT(glm::length(fallen->transform()->position() - fallenAt), 1.f);
  Frames(static_cast<int>(SortingZone::kReturnSeconds / kDt) + 1);
  EXPECT_TRUE(SortingZone::IsInsideBoundary(fallen->transform()->position(), plate, -0.49f));
  EXPECT_GT(zone->SideOf(*fallen), 0.f);
  EXPECT_GT(fallen->transform()->position().y, plate.max().y);
  testing::ExpectVec(beside->transform()->position(), besideAt);
}

TEST_F(SortingZoneTest, AMeltedPieceLeavesTheMeasures) {
  Piece(true, 0.3f);
  Ore* gone = Piece(true, -0.3f);
  EXPECT_FALSE(zone->IsSortingCompleted());
  DestroyImmediate(gone->gameObject());
  EXPECT_TRUE(zone->IsSortingCompleted());
  EXPECT_FLOAT_EQ(zone->SortingComepletePerone_Answer(), 1.f);
}

TEST(SortingBoundaryTest, InsideIsStrict) {
  const Bounds b = Bounds::FromMinMax({-1.f, 0.f, -1.f}, {1.f, 1.f, 1.f});
  EXPECT_TRUE(SortingZone::IsInsideBoundary({0.99f, 5.f, -0.99f}, b, 0.f));
  EXPECT_FALSE(SortingZone::IsInsideBoundary({1.f, 0.f, 0.f}, b, 0.f));
  EXPECT_TRUE(SortingZone::IsInsideBoundary({1.2f, 0.f, 0.f}, b, 0.3f));
  EXPECT_FALSE(SortingZone::IsInsideBoundary({0.6f, 0.f, 0.f}, b, -0.5f));
}

struct ExcessCase {
  Vector3 p;
  float margin;
  Vector3 excess;
};

class ExcessTest : public ::testing::TestWithParam<ExcessCase> {};

TEST_P(ExcessTest, ExcessBeyondTheWidenedRectangle) {
  const Bounds b = Bounds::FromMinMax({-1.f, 0.f, -1.f}, {1.f, 1.f, 1.f});
  testing::ExpectVec(GetExtrudeDeltaVec(GetParam().p, b, GetParam().margin), GetParam().excess, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Quadrants, ExcessTest,
                         ::testing::Values(ExcessCase{{0.5f, 0.f, 0.5f}, 0.f, {0.f, 0.f, 0.f}},   // inside
                                           ExcessCase{{1.3f, 2.f, 0.5f}, 0.f, {0.3f, 0.f, 0.f}},  // +x only
                                           ExcessCase{{-1.4f, 0.f, -1.2f}, 0.f, {-0.4f, 0.f, -0.2f}},
                                           ExcessCase{
                                               {0.7f, 0.f, -0.2f}, -0.5f, {0.2f, 0.f, 0.f}},      // narrowed
                                           ExcessCase{{1.4f, 0.f, 0.9f}, 0.5f, {0.f, 0.f, 0.f}},  // widened
                                           ExcessCase{{0.f, 0.f, 3.f}, 0.f, {0.f, 0.f, 0.f}}));  // level in x

// Ore marks: each side of the board shows the shape its ore's pieces carry, and a piece shows its
// mark, level above it however it lies, while the setting is on.
class OreMarkTest : public SortingZoneTest {
 protected:
  ~OreMarkTest() override { Accessibility::SetOreMarks(true); }

  Renderer* SideMark(const char* name, float z) {
    GameObject* disc = scene.CreateGameObject(name, zone->sortingPlate.Get());
    disc->transform()->SetLocalPosition({-0.9f, 0.05f, z});
    auto* renderer = disc->AddComponent<MeshRenderer>();
    GameObject* shape = scene.CreateGameObject("Shape", disc->transform());
    shape->AddComponent<MeshFilter>();
    shape->AddComponent<MeshRenderer>();
    return renderer;
  }
  Ore* Marked(bool isAnswer, const std::shared_ptr<Mesh>& shape) {
    Ore* ore = Piece(isAnswer, isAnswer ? 0.4f : -0.4f);
    GameObject* mark = scene.CreateGameObject("Shape Mark", ore->transform());
    mark->AddComponent<MeshFilter>()->SetSharedMesh(shape);
    ore->shapeMark = mark->AddComponent<MeshRenderer>();
    mark->AddComponent<OreMark>()->lift = 0.2f;
    mark->SetActive(false);
    return ore;
  }
  static const std::shared_ptr<Mesh>& ShapeOn(const Renderer* side) {
    return side->transform()->Find("Shape")->GetComponent<MeshFilter>()->sharedMesh();
  }
};

TEST_F(OreMarkTest, EachSideShowsItsOresShapeWhileMarksAreOn) {
  Renderer* right = SideMark("right", 0.6f);
  Renderer* wrong = SideMark("wrong", -0.6f);
  zone->sideMark_Answer = right;
  zone->sideMark_notAnswer = wrong;
  const auto star = content::BuildOreMarkModel(content::OreMarkShape::Star);
  const auto cross = content::BuildOreMarkModel(content::OreMarkShape::Cross);
  Ore* answer = Marked(true, star);
  Ore* other = Marked(false, cross);
  for (bool on : {true, false}) {
    Accessibility::SetOreMarks(on);
    zone->SettingForSortingZone(answer, other);
    EXPECT_EQ(ShapeOn(right), star);
    EXPECT_EQ(ShapeOn(wrong), cross);
    EXPECT_EQ(right->transform()->Find("Shape")->gameObject()->activeSelf(), on);
    EXPECT_EQ(wrong->transform()->Find("Shape")->gameObject()->activeSelf(), on);
    answer->InitializeOre(true, Vector3(1.f));
    EXPECT_EQ(answer->shapeMark->gameObject()->activeSelf(), on);
  }
}

TEST_F(OreMarkTest, APiecesMarkStaysLevelAboveItAsItTumbles) {
  Accessibility::SetOreMarks(true);
  Ore* piece = Marked(true, content::BuildOreMarkModel(content::OreMarkShape::Triangle));
  piece->InitializeOre(true, Vector3(1.f));
  piece->transform()->SetRotation(Quaternion(glm::radians(Vector3(70.f, 20.f, 130.f))));
  Frames(1);
  const Transform* mark = piece->shapeMark->transform();
  EXPECT_NEAR(glm::length(mark->position() - (piece->transform()->position() + Vector3(0.f, 0.2f, 0.f))), 0.f,
              1e-4f);
  EXPECT_NEAR(glm::dot(mark->rotation() * Vector3(0.f, 1.f, 0.f), Vector3(0.f, 1.f, 0.f)), 1.f, 1e-4f);
}

// Every catalogue kind next to the wrong ore differs in shape, and no two shapes share an outline.
TEST(OreMarkShapes, TheWrongOreTakesAShapeNoCatalogueOreTakes) {
  for (int index = 0; index < 40; ++index)
    EXPECT_NE(content::OreMarkShapeFor(index, false), content::OreMarkShape::Cross) << index;
  EXPECT_EQ(content::OreMarkShapeFor(1000, true), content::OreMarkShape::Cross);
  EXPECT_NE(content::OreMarkShapeFor(0, false), content::OreMarkShapeFor(1, false));
  std::set<size_t> vertexCounts;
  for (auto shape :
       {content::OreMarkShape::Circle, content::OreMarkShape::Triangle, content::OreMarkShape::Square,
        content::OreMarkShape::Star, content::OreMarkShape::Hexagon, content::OreMarkShape::Cross}) {
    const auto mesh = content::BuildOreMarkModel(shape);
    ASSERT_NE(mesh, nullptr);
    vertexCounts.insert(mesh->vertices().size());
  }
  EXPECT_EQ(vertexCounts.size(), 6u) << "square and diamond share a count; the rest must differ";
}

}  // namespace
}  // namespace hs
