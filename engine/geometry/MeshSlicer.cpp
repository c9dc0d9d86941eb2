#include "engine/geometry/MeshSlicer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/geometry/Polygon.h"
#include "engine/geometry/Triangulate.h"

namespace hs::geometry {
namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
// Corners nearer the plane than this fraction of the mesh's diagonal count as lying on it, so a
// cut never leaves a sliver edge that the cap triangulation would choke on.
constexpr double kOnPlaneFraction = 1e-5;
// A piece holding less than this fraction of the whole is not a solid worth a body.
constexpr double kMinVolumeFraction = 1e-5;
// Vertices this close (a fraction of the diagonal) are one corner: round meshes built with
// sin and cos at 0 and 2 pi leave their seams a few float steps apart.
constexpr double kWeldFraction = 1e-6;

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

uint64_t DirectedKey(uint32_t from, uint32_t to) { return (static_cast<uint64_t>(from) << 32) | to; }

// Gives points within the weld distance of an earlier one that earlier point's id; a grid of cells
// as wide as the distance finds the candidates.
class PointWelder {
 public:
  PointWelder(double distance, size_t expectedPoints) : distance_(distance) { grid_.reserve(expectedPoints); }

  // The id of the earlier point nearby, or kNone after taking `p` as point `newId`.
  uint32_t Find(const glm::dvec3& p, uint32_t newId) {
    const Cell cell{static_cast<int64_t>(std::floor(p.x / distance_)),
                    static_cast<int64_t>(std::floor(p.y / distance_)),
                    static_cast<int64_t>(std::floor(p.z / distance_))};
    // Its own cell first: that is where the copies of a flat-shaded corner are.
    if (const uint32_t id = FindIn(cell, p); id != kNone) return id;
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz) {
          if (dx == 0 && dy == 0 && dz == 0) continue;
          if (const uint32_t id = FindIn({cell.x + dx, cell.y + dy, cell.z + dz}, p); id != kNone) return id;
        }
    grid_[cell].push_back({newId, p});
    return kNone;
  }

 private:
  struct Cell {
    int64_t x, y, z;
    bool operator==(const Cell&) const = default;
  };
  struct CellHash {
    size_t operator()(const Cell& c) const noexcept {
      return static_cast<size_t>(c.x * 73856093LL) ^ static_cast<size_t>(c.y * 19349663LL) ^
             static_cast<size_t>(c.z * 83492791LL);
    }
  };
  uint32_t FindIn(const Cell& cell, const glm::dvec3& p) const {
    const auto it = grid_.find(cell);
    if (it != grid_.end())
      for (const auto& [id, q] : it->second)
        if (glm::distance(q, p) <= distance_) return id;
    return kNone;
  }

  double distance_;
  std::unordered_map<Cell, std::vector<std::pair<uint32_t, glm::dvec3>>, CellHash> grid_;
};

// A corner of a clipped triangle: an input vertex (b == kNone) or the point where the plane
// crosses the edge from input vertex a to input vertex b.
struct PolyVertex {
  uint32_t a = kNone, b = kNone;
  bool OnEdge() const { return b != kNone; }
};

// One piece under construction: its vertices, copied or interpolated from the input's.
class PieceBuilder {
 public:
  PieceBuilder(const Mesh& source, int subMeshes)
      : source_(source),
        hasNormals_(source.normals().size() == source.vertices().size()),
        hasUv_(source.uv().size() == source.vertices().size()),
        hasColors_(source.colors().size() == source.vertices().size()),
        copied_(source.vertices().size(), kNone),
        indices_(static_cast<size_t>(subMeshes) + 1) {}

  uint32_t Copy(uint32_t v) {
    if (copied_[v] == kNone)
      copied_[v] =
          Add(source_.vertices()[v], hasNormals_ ? source_.normals()[v] : Vector3(0, 1, 0),
              hasUv_ ? source_.uv()[v] : Vector2(0.f), hasColors_ ? source_.colors()[v] : Color::White());
    return copied_[v];
  }

  // `t` runs from vertex a (0) to vertex b (1); the position is the one shared by every triangle
  // on that edge.
  uint32_t Split(uint32_t a, uint32_t b, float t, const Vector3& position) {
    auto [it, added] = split_.try_emplace(PairKey(a, b), kNone);
    if (!added) return it->second;
    Vector3 normal(0, 1, 0);
    if (hasNormals_) {
      const Vector3 n = glm::mix(source_.normals()[a], source_.normals()[b], t);
      const float length = glm::length(n);
      normal = length > 0.f ? n / length : source_.normals()[a];
    }
    const Vector2 uv = hasUv_ ? glm::mix(source_.uv()[a], source_.uv()[b], t) : Vector2(0.f);
    const Color color =
        hasColors_ ? Color::Lerp(source_.colors()[a], source_.colors()[b], t) : Color::White();
    it->second = Add(position, normal, uv, color);
    return it->second;
  }

  uint32_t AddCapVertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
    return Add(position, normal, uv, Color::White());
  }

  // A triangle with two corners at one point (what is left of a zero-area one across the cut)
  // covers nothing and is dropped.
  void AddTriangle(int subMesh, uint32_t a, uint32_t b, uint32_t c) {
    if (positions_[a] == positions_[b] || positions_[b] == positions_[c] || positions_[c] == positions_[a])
      return;
    indices_[static_cast<size_t>(subMesh)].insert(indices_[static_cast<size_t>(subMesh)].end(), {a, b, c});
    ++triangles_;
  }
  size_t triangleCount() const { return triangles_; }

  std::shared_ptr<Mesh> Build(std::string name) {
    auto mesh = Mesh::Create(std::move(name));
    mesh->SetVertices(std::move(positions_));
    mesh->SetNormals(std::move(normals_));
    mesh->SetUV(std::move(uv_));
    if (hasColors_) mesh->SetColors(std::move(colors_));
    for (size_t s = 0; s < indices_.size(); ++s)
      mesh->SetTriangles(std::move(indices_[s]), static_cast<int>(s));
    return mesh;
  }

 private:
  uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv, const Color& c) {
    positions_.push_back(p);
    normals_.push_back(n);
    uv_.push_back(uv);
    if (hasColors_) colors_.push_back(c);
    return static_cast<uint32_t>(positions_.size() - 1);
  }

  const Mesh& source_;
  bool hasNormals_, hasUv_, hasColors_;
  std::vector<uint32_t> copied_;
  std::unordered_map<uint64_t, uint32_t> split_;
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<std::vector<uint32_t>> indices_;
  size_t triangles_ = 0;
};

class Slicer {
 public:
  Slicer(const Mesh& mesh, const glm::dvec3& point, const glm::dvec3& normal)
      : mesh_(mesh),
        origin_(point),
        normal_(normal),
        size_(std::max(static_cast<double>(glm::length(mesh.bounds().size())), 1e-9)),
        positive_(mesh, mesh.subMeshCount()),
        negative_(mesh, mesh.subMeshCount()),
        planePointWelder_(kWeldFraction * size_, 64) {}

  Result<SlicedMesh> Run() {
    ClassifyCorners();
    for (int s = 0; s < mesh_.subMeshCount(); ++s) {
      const std::vector<uint32_t>& indices = mesh_.GetTriangles(s);
      for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        if (!ClipTriangle(s, {indices[k], indices[k + 1], indices[k + 2]}))
          return Error{"the plane runs along a face of the mesh"};
      }
    }
    if (positive_.triangleCount() == 0 || negative_.triangleCount() == 0)
      return Error{touchesPlane_ ? "the plane only touches the mesh" : "the plane misses the mesh"};

    // A plane that passes between separate solids of one mesh (an earlier cut through a U leaves
    // two in one piece) parts them without a cap.
    const bool partsSolids = !touchesPlane_ && !crossesAFace_;
    Result<std::vector<std::vector<uint32_t>>> loops =
        partsSolids ? std::vector<std::vector<uint32_t>>{} : CapLoops();
    if (!loops) return Error{loops.error()};
    if (Result<void> capped = AddCaps(*loops); !capped) return Error{capped.error()};

    SlicedMesh out;
    out.capSubMesh = mesh_.subMeshCount();
    out.positive = positive_.Build(mesh_.name() + " +");
    out.negative = negative_.Build(mesh_.name() + " -");
    const double above = MeshVolume(*out.positive), below = MeshVolume(*out.negative);
    const double whole = above + below;
    if (!(whole > 0.0)) return Error{"the mesh encloses no volume (open, or its faces point inward)"};
    if (std::min(above, below) < kMinVolumeFraction * whole) return Error{"a piece would have no volume"};
    return out;
  }

 private:
  // Vertices at (nearly) one position become one corner, with one distance to the plane.
  void ClassifyCorners() {
    const std::vector<Vector3>& vertices = mesh_.vertices();
    const double epsilon = kOnPlaneFraction * size_;
    PointWelder corners(kWeldFraction * size_, vertices.size());
    corner_.resize(vertices.size());
    for (size_t v = 0; v < vertices.size(); ++v) {
      const glm::dvec3 p(vertices[v]);
      uint32_t found = corners.Find(p, static_cast<uint32_t>(distance_.size()));
      if (found == kNone) {
        found = static_cast<uint32_t>(distance_.size());
        const double d = glm::dot(p - origin_, normal_);
        distance_.push_back(d);
        side_.push_back(std::abs(d) <= epsilon ? 0 : (d > 0.0 ? 1 : -1));
      }
      corner_[v] = found;
    }
  }

  int Side(uint32_t v) const { return side_[corner_[v]]; }

  // False for a triangle lying in the plane.
  bool ClipTriangle(int subMesh, std::array<uint32_t, 3> v) {
    const int s[3] = {Side(v[0]), Side(v[1]), Side(v[2])};
    if (s[0] == 0 && s[1] == 0 && s[2] == 0) return false;
    if (s[0] == 0 || s[1] == 0 || s[2] == 0) touchesPlane_ = true;
    if (std::min({s[0], s[1], s[2]}) < 0 && std::max({s[0], s[1], s[2]}) > 0) crossesAFace_ = true;
    PolyVertex above[4], below[4];
    int na = 0, nb = 0;
    for (int k = 0; k < 3; ++k) {
      const int next = (k + 1) % 3;
      if (s[k] >= 0) above[na++] = {v[static_cast<size_t>(k)]};
      if (s[k] <= 0) below[nb++] = {v[static_cast<size_t>(k)]};
      if (s[k] * s[next] < 0) {
        const PolyVertex crossing{v[static_cast<size_t>(k)], v[static_cast<size_t>(next)]};
        above[na++] = crossing;
        below[nb++] = crossing;
      }
    }
    if (na >= 3) {
      Emit(positive_, subMesh, above, na);
      // The positive side's edges on the plane, in its winding, outline the cap.
      for (int k = 0; k < na; ++k) {
        const PolyVertex &p = above[k], &q = above[(k + 1) % na];
        if (!OnPlane(p) || !OnPlane(q)) continue;
        const uint32_t from = PlanePoint(p), to = PlanePoint(q);
        if (from != to) capEdges_.push_back({from, to});
      }
    }
    if (nb >= 3) Emit(negative_, subMesh, below, nb);
    return true;
  }

  bool OnPlane(const PolyVertex& p) const { return p.OnEdge() || Side(p.a) == 0; }

  void Emit(PieceBuilder& piece, int subMesh, const PolyVertex* polygon, int count) {
    uint32_t out[4];
    for (int k = 0; k < count; ++k) out[k] = Vertex(piece, polygon[k]);
    for (int k = 1; k + 1 < count; ++k) piece.AddTriangle(subMesh, out[0], out[k], out[k + 1]);
  }

  uint32_t Vertex(PieceBuilder& piece, const PolyVertex& p) {
    if (!p.OnEdge()) return piece.Copy(p.a);
    const Crossing& c = CrossingOf(p.a, p.b);
    const float t = corner_[p.a] == c.from ? c.t : 1.f - c.t;
    return piece.Split(p.a, p.b, t, planePoints_[c.planePoint]);
  }

  struct Crossing {
    uint32_t from;  // the corner t runs from
    float t;
    uint32_t planePoint;
  };

  // Computed once per pair of corners, from the lower corner id, so every triangle on the edge
  // gets the same point to the last bit.
  const Crossing& CrossingOf(uint32_t a, uint32_t b) {
    const uint32_t ca = std::min(corner_[a], corner_[b]), cb = std::max(corner_[a], corner_[b]);
    auto [it, added] = crossings_.try_emplace(PairKey(ca, cb));
    if (added) {
      const double da = distance_[ca], db = distance_[cb];
      const double t = da / (da - db);
      const glm::dvec3 pa(CornerPosition(ca, a, b)), pb(CornerPosition(cb, a, b));
      it->second = {ca, static_cast<float>(t), AddPlanePoint(Vector3(pa + t * (pb - pa)))};
    }
    return it->second;
  }

  const Vector3& CornerPosition(uint32_t corner, uint32_t a, uint32_t b) const {
    return mesh_.vertices()[corner_[a] == corner ? a : b];
  }

  uint32_t PlanePoint(const PolyVertex& p) {
    if (p.OnEdge()) return CrossingOf(p.a, p.b).planePoint;
    auto [it, added] = cornerPlanePoint_.try_emplace(corner_[p.a], kNone);
    if (added) it->second = AddPlanePoint(mesh_.vertices()[p.a]);
    return it->second;
  }

  // A degenerate triangle (three corners on one line, as a cap left by an earlier cut may hold) has
  // two of its edges crossed at one spot; one point there keeps the cap's outline free of
  // zero-length edges.
  uint32_t AddPlanePoint(const Vector3& p) {
    const auto id = static_cast<uint32_t>(planePoints_.size());
    if (const uint32_t same = planePointWelder_.Find(glm::dvec3(p), id); same != kNone) return same;
    planePoints_.push_back(p);
    return id;
  }

  // Chains the cap edges into closed loops. An edge the positive side has in both directions is
  // one the plane only grazes, and drops out.
  Result<std::vector<std::vector<uint32_t>>> CapLoops() const {
    std::unordered_map<uint64_t, int> open;
    for (const auto& [from, to] : capEdges_) {
      auto back = open.find(DirectedKey(to, from));
      if (back != open.end() && back->second > 0)
        --back->second;
      else
        ++open[DirectedKey(from, to)];
    }
    std::unordered_map<uint32_t, uint32_t> next;
    std::vector<uint32_t> starts;
    for (const auto& [from, to] : capEdges_) {
      const auto it = open.find(DirectedKey(from, to));
      if (it == open.end() || it->second == 0) continue;
      if (it->second > 1 || next.contains(from)) return Error{"the cut's outline touches itself"};
      next[from] = to;
      starts.push_back(from);
      it->second = 0;
    }
    if (next.empty()) return Error{"the mesh is not closed where the plane cuts it"};
    std::vector<std::vector<uint32_t>> loops;
    std::unordered_map<uint32_t, bool> used;
    for (uint32_t start : starts) {
      if (used[start]) continue;
      std::vector<uint32_t> loop;
      uint32_t at = start;
      do {
        if (used[at]) return Error{"the cut's outline touches itself"};
        used[at] = true;
        loop.push_back(at);
        const auto it = next.find(at);
        if (it == next.end()) return Error{"the mesh is not closed where the plane cuts it"};
        at = it->second;
      } while (at != start);
      loops.push_back(std::move(loop));
    }
    return loops;
  }

  // Triangulates the loops in the plane, each outer loop with the holes directly inside it, and
  // gives both pieces the cap: the negative piece's faces +normal, the positive piece's -normal.
  Result<void> AddCaps(const std::vector<std::vector<uint32_t>>& loops) {
    // u x v = normal, so a counter-clockwise triangle in (u, v) faces +normal.
    const glm::dvec3 helper = std::abs(normal_.x) < 0.9 ? glm::dvec3(1, 0, 0) : glm::dvec3(0, 1, 0);
    const glm::dvec3 u = glm::normalize(glm::cross(normal_, helper)), v = glm::cross(normal_, u);
    std::vector<Polygon2> flat(loops.size());
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (size_t i = 0; i < loops.size(); ++i) {
      for (uint32_t id : loops[i]) {
        const glm::dvec3 d = glm::dvec3(planePoints_[id]) - origin_;
        const Vector2 p(static_cast<float>(glm::dot(d, u)), static_cast<float>(glm::dot(d, v)));
        flat[i].push_back(p);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    }
    std::vector<int> depth(loops.size(), 0);
    for (size_t i = 0; i < loops.size(); ++i)
      for (size_t j = 0; j < loops.size(); ++j)
        if (i != j && ContainsPoint(flat[j], flat[i][0])) ++depth[i];

    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-9f});
    const Vector3 up(normal_), down = -up;
    std::vector<uint32_t> abovePoint(planePoints_.size(), kNone), belowPoint(planePoints_.size(), kNone);
    const int cap = mesh_.subMeshCount();
    for (size_t outer = 0; outer < loops.size(); ++outer) {
      if (depth[outer] % 2 != 0) continue;
      std::vector<Polygon2> holes;
      std::vector<size_t> order{outer};
      for (size_t h = 0; h < loops.size(); ++h) {
        if (depth[h] != depth[outer] + 1 || !ContainsPoint(flat[outer], flat[h][0])) continue;
        holes.push_back(flat[h]);
        order.push_back(h);
      }
      Result<std::vector<uint32_t>> triangles = Triangulate(flat[outer], holes);
      if (!triangles) return Error{"the cut face cannot be filled: " + triangles.error()};
      std::vector<uint32_t> ids;
      std::vector<Vector2> uvs;
      for (size_t l : order)
        for (size_t k = 0; k < loops[l].size(); ++k) {
          ids.push_back(loops[l][k]);
          uvs.push_back((flat[l][k] - lo) / extent);
        }
      const auto capVertex = [&](std::vector<uint32_t>& made, PieceBuilder& piece, size_t corner,
                                 const Vector3& normal, bool mirrored) {
        uint32_t& index = made[ids[corner]];
        if (index == kNone) {
          const Vector2 uv = mirrored ? Vector2(1.f - uvs[corner].x, uvs[corner].y) : uvs[corner];
          index = piece.AddCapVertex(planePoints_[ids[corner]], normal, uv);
        }
        return index;
      };
      const std::vector<uint32_t>& t = *triangles;
      for (size_t k = 0; k + 2 < t.size(); k += 3) {
        negative_.AddTriangle(cap, capVertex(belowPoint, negative_, t[k], up, false),
                              capVertex(belowPoint, negative_, t[k + 1], up, false),
                              capVertex(belowPoint, negative_, t[k + 2], up, false));
        positive_.AddTriangle(cap, capVertex(abovePoint, positive_, t[k], down, true),
                              capVertex(abovePoint, positive_, t[k + 2], down, true),
                              capVertex(abovePoint, positive_, t[k + 1], down, true));
      }
    }
    return {};
  }

  const Mesh& mesh_;
  glm::dvec3 origin_, normal_;
  double size_;  // the mesh's diagonal, which the tolerances scale with
  PieceBuilder positive_, negative_;
  std::vector<uint32_t> corner_;  // per input vertex
  std::vector<double> distance_;  // per corner
  std::vector<int> side_;         // per corner: -1, 0 (on the plane) or +1
  bool touchesPlane_ = false;
  bool crossesAFace_ = false;
  std::unordered_map<uint64_t, Crossing> crossings_;
  std::unordered_map<uint32_t, uint32_t> cornerPlanePoint_;
  std::vector<Vector3> planePoints_;
  PointWelder planePointWelder_;
  std::vector<std::pair<uint32_t, uint32_t>> capEdges_;
};

}  // namespace

Result<SlicedMesh> SliceMesh(const Mesh& mesh, const SlicePlane& plane) {
  const glm::dvec3 normal(plane.normal);
  const double length = glm::length(normal);
  if (!(length > 0.0) || !std::isfinite(length)) return Error{"the cutting plane has no direction"};
  if (!std::isfinite(plane.point.x) || !std::isfinite(plane.point.y) || !std::isfinite(plane.point.z))
    return Error{"the cutting plane's point is not finite"};
  if (mesh.triangleCount() == 0) return Error{"the mesh has no triangles"};
  return Slicer(mesh, glm::dvec3(plane.point), normal / length).Run();
}

double MeshVolume(const Mesh& mesh) {
  double volume = 0.0;
  const std::vector<Vector3>& v = mesh.vertices();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const std::vector<uint32_t>& indices = mesh.GetTriangles(s);
    for (size_t k = 0; k + 2 < indices.size(); k += 3)
      volume += glm::dot(glm::dvec3(v[indices[k]]),
                         glm::cross(glm::dvec3(v[indices[k + 1]]), glm::dvec3(v[indices[k + 2]])));
  }
  return volume / 6.0;
}

}  // namespace hs::geometry
