/*
 * Turns a TriangleMesh into a Bullet shape: a triangle tree for a surface, or a convex hull when
 * convex_ is set or a solid is asked for. The tree is unscaled, built on first use and shared by
 * copies, and each collider wraps it with its own scale. A hull is made anew for each build with
 * the scale worked into its points. Setters that change the shape end in ShapeChanged, which has a
 * registered collider rebuilt.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletShapes.h"

namespace hs {

namespace {

// The point farthest along each of `count` directions spread evenly over the sphere (a Fibonacci
// lattice), each point once.
std::vector<Vector3> SupportPoints(const std::vector<Vector3>& points, int count) {
  constexpr float kGoldenAngle = 2.39996323f;
  std::vector<size_t> chosen;
  for (int i = 0; i < count; ++i) {
    // Heights lie in the middle of equal bands, which cover equal areas of a sphere. A count of 4
    // gives 0.75, 0.25, -0.25 and -0.75.
    const float y = 1.f - 2.f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    const float r = std::sqrt(std::max(0.f, 1.f - y * y));
    const float phi = kGoldenAngle * static_cast<float>(i);
    const Vector3 direction(r * std::cos(phi), y, r * std::sin(phi));
    // Needs at least one point; BuildHull calls this only with more points than the limit.
    size_t best = 0;
    for (size_t k = 1; k < points.size(); ++k)
      if (glm::dot(points[k], direction) > glm::dot(points[best], direction)) best = k;
    chosen.push_back(best);
  }
  std::sort(chosen.begin(), chosen.end());
  // Several directions may pick the same point, so fewer than `count` points can come back.
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  std::vector<Vector3> out;
  for (size_t k : chosen) out.push_back(points[k]);
  return out;
}

}  // namespace

// Built on first use, so copies that never collide as triangles never pay for it.
class TriangleTree {
 public:
  explicit TriangleTree(std::shared_ptr<const TriangleMesh> mesh) : mesh_(std::move(mesh)) {}

  bool Built() const { return shape_ != nullptr; }
  btBvhTriangleMeshShape* Shape() {
    if (shape_) return shape_.get();
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh_->triangleCount());
    // Bullet keeps these pointers and copies nothing, so the mesh's arrays must not be resized or
    // freed while the tree lives.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(mesh_->positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_->positions.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    triangles_.addIndexedMesh(part, PHY_INTEGER);
    // The flags ask for compressed bounds and for the tree to be built at once. The shape refers
    // to triangles_, which is declared before it and so destroyed after it.
    shape_ = std::make_unique<btBvhTriangleMeshShape>(&triangles_, true, true);
    return shape_.get();
  }

 private:
  std::shared_ptr<const TriangleMesh> mesh_;  // the tree points into it
  btTriangleIndexVertexArray triangles_;
  std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

MeshCollider::MeshCollider() = default;
MeshCollider::MeshCollider(const MeshCollider& other)
    : ComponentT<MeshCollider, Collider>(other),
      mesh_(other.mesh_),
      convex_(other.convex_),
      hullPointLimit_(other.hullPointLimit_),
      tree_(other.tree_) {}
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  if (mesh && !mesh->IsValid()) {
    Log::Error("mesh collider on '", gameObject() ? name() : std::string("?"),
               "': triangle indices out of range or not a multiple of three");
    // A bad mesh is dropped and leaves the collider without a shape, because Bullet would follow
    // its indices past the arrays.
    mesh = nullptr;
  }
  // The old tree outlives the rebuild, which releases the shapes that point into it.
  auto oldTree = std::move(tree_);
  mesh_ = std::move(mesh);
  if (mesh_) tree_ = std::make_shared<TriangleTree>(mesh_);
  ShapeChanged();
}

void MeshCollider::PrepareTriangleTree() {
  // Lets a caller pay for the tree ahead of its first use; a convex collider does not need one.
  if (tree_ && !convex_) tree_->Shape();
}

bool MeshCollider::HasTriangleTree() const { return tree_ && tree_->Built(); }

void MeshCollider::SetConvex(bool value) {
  if (convex_ == value) return;
  convex_ = value;
  ShapeChanged();
}

void MeshCollider::SetHullPointLimit(int limit) {
  // Zero means no limit, and negative values count as zero.
  limit = std::max(limit, 0);
  if (hullPointLimit_ == limit) return;
  hullPointLimit_ = limit;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, bool solid) {
  if (!mesh_ || mesh_->triangleCount() == 0) return nullptr;
  if (solid || convex_) return BuildHull(scale);
  // The wrapper only points to the shared tree, so colliders of different scales can use one tree.
  return std::make_unique<btScaledBvhTriangleMeshShape>(tree_->Shape(), bullet::ToBt(scale));
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildHull(const Vector3& scale) const {
  // Flat-shaded meshes repeat each corner once per face; the hull needs it once, and the hull
  // computations below cost by the points they are given.
  std::vector<Vector3> points = mesh_->positions;
  // Sorting by x, then y, then z brings equal points together for unique. Only exact copies go;
  // nearly equal corners stay.
  std::sort(points.begin(), points.end(), [](const Vector3& a, const Vector3& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
  });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (hullPointLimit_ > 0 && points.size() > static_cast<size_t>(hullPointLimit_))
    points = SupportPoints(points, hullPointLimit_);
  auto hull = std::make_unique<btConvexHullShape>();
  Vector3 lo(0.f), hi(0.f);
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector3 p = points[i] * scale;
    lo = i ? glm::min(lo, p) : p;
    hi = i ? glm::max(hi, p) : p;
    // The false puts off the bounding box, which recalcLocalAabb then works out once for all the
    // points.
    hull->addPoint(bullet::ToBt(p), false);
  }
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  const Vector3 extent = hi - lo;
  // The hull grows by its margin; keep that small next to small pieces.
  hull->setMargin(std::clamp(0.02f * std::min({extent.x, extent.y, extent.z}), 1e-4f, 0.04f));
  // Makes the face planes that StartsInside reads; without them it would answer false for every
  // point.
  hull->initializePolyhedralFeatures();
  return hull;
}

bool MeshCollider::TriangleNormal(int index, Vector3& worldNormal) const {
  // A convex collider collides as a hull, whose faces are not the mesh's triangles, so it has no
  // triangle normal to give.
  if (!mesh_ || index < 0 || static_cast<size_t>(index) >= mesh_->triangleCount() || convex_) return false;
  const uint32_t* tri = &mesh_->indices[static_cast<size_t>(index) * 3];
  const Vector3& a = mesh_->positions[tri[0]];
  const Vector3 local = glm::cross(mesh_->positions[tri[1]] - a, mesh_->positions[tri[2]] - a);
  // Normals map by the inverse transpose, which keeps a mirrored mesh's fronts outside.
  const glm::mat3 toWorld = glm::transpose(glm::inverse(glm::mat3(transform()->localToWorldMatrix())));
  const Vector3 n = toWorld * local;
  // A triangle with no area has a zero cross product, which cannot be normalized.
  if (glm::dot(n, n) <= 0.f) return false;
  worldNormal = glm::normalize(n);
  return true;
}

}  // namespace hs
