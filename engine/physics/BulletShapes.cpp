/*
 * Builds Bullet boxes whose margin fits their size, and tests whether a point is strictly inside a
 * box, sphere or convex hull by first moving it into the shape's local space.
 */
#include "engine/physics/BulletShapes.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>

#include <algorithm>

namespace hs::bullet {

std::unique_ptr<btBoxShape> MakeBoxShape(const Vector3& halfExtents) {
  // The floor keeps a box with a zero size or scale on some axis from having no thickness and no
  // margin.
  const Vector3 h = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
  auto box = std::make_unique<btBoxShape>(ToBt(h));
  // btBoxShape keeps its outer size and rounds the corners by the margin.
  box->setMargin(std::min(0.04f, 0.1f * std::min({h.x, h.y, h.z})));
  return box;
}

bool StartsInside(const btCollisionShape& shape, const btTransform& pose, const btVector3& point) {
  const btVector3 local = pose.invXform(point);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return btFabs(local.x()) < h.x() && btFabs(local.y()) < h.y() && btFabs(local.z()) < h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
      return local.length2() < r * r;
    }
    case CONVEX_HULL_SHAPE_PROXYTYPE: {
      const btConvexPolyhedron* hull = static_cast<const btConvexHullShape&>(shape).getConvexPolyhedron();
      // Null until initializePolyhedralFeatures has run on the hull, as MeshCollider::BuildHull
      // does.
      if (!hull) return false;
      for (int i = 0; i < hull->m_faces.size(); ++i) {
        const btScalar* plane = hull->m_faces[i].m_plane;
        // The planes face outward, so one distance of zero or more puts the point outside or on
        // the surface.
        if (btVector3(plane[0], plane[1], plane[2]).dot(local) + plane[3] >= 0) return false;
      }
      return hull->m_faces.size() > 0;
    }
    default: return false;
  }
}

}  // namespace hs::bullet
