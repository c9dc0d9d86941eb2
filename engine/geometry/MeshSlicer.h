#pragma once
// Cuts a closed mesh by a plane into two closed pieces, each capped where the plane crossed it.
//
//   Result<SlicedMesh> cut = SliceMesh(*dummy, {{0, 1, 0}, {0.3f, 1, 0}});
//   if (!cut) Log::Warning("left whole: ", cut.error());
//   cut->positive;   // the piece on the normal's side; cut->negative the other one
//
// Both pieces keep the input's submeshes (triangles of submesh s stay in submesh s, split where
// the plane crosses them, with normals, uv and colours interpolated along the cut edges) and get
// one more submesh, `capSubMesh`, holding the cap, so a renderer can give the cut face a material
// of its own. Cap vertices carry the plane's normal facing out of their piece, white colour and a
// planar uv spanning 0..1 over the cap's larger side. Cap loops are triangulated by the same ear
// clipping as the content's outlines; a cut through a torus or a U gives several loops or a hole.
//
// Vertices at (nearly) one position are treated as one corner (flat-shaded meshes own a vertex per
// face; round ones leave seams a few float steps apart), and every point made on a cut edge is
// computed once from that edge's corners, so the pieces are as watertight as the input was.
// Separate solids may share one mesh as long as they neither touch nor overlap.
//
// A cut that would not give two solid pieces is refused with the reason and nothing is made: the
// plane misses the mesh or only touches it at a corner or along an edge, runs along one of its
// faces, meets a mesh that is not closed where it cuts, leaves cap loops that touch or cross, or
// leaves a piece with (almost) no volume.

#include <memory>

#include "engine/core/Result.h"
#include "engine/render/Mesh.h"

namespace hs::geometry {

// A plane through `point`; `normal` need not be unit length but must not be zero.
struct SlicePlane {
  Vector3 point{0.f};
  Vector3 normal{0.f, 1.f, 0.f};
};

struct SlicedMesh {
  std::shared_ptr<Mesh> positive;  // the side the plane's normal points to
  std::shared_ptr<Mesh> negative;
  int capSubMesh = 0;  // the input's submesh count
};

Result<SlicedMesh> SliceMesh(const Mesh& mesh, const SlicePlane& plane);

// Enclosed volume by the divergence theorem; positive for a closed mesh whose fronts face out.
double MeshVolume(const Mesh& mesh);

}  // namespace hs::geometry
